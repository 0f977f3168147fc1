// The grid list component: class body in the order of its operations, and the
// helpers its pieces share.
#include "gridlist.h"
#include "subsystems.h"

#include <stdexcept>
#include <string>

namespace jtv::gridlist {

namespace {

// Owned for the life of the process, like the module dict: a static py::object
// would be released after the interpreter has gone.
PyObject *g_own[static_cast<int>(Own::Count)] = {};

// The class body, in source order; GUI_WIDGET stands between selectionChanged
// and setItemsPerPage.
const char *const kBody[] = {
    "__init__", "applySkin", "isSelectable", "setOverjump_Empty", "setEpoch", "setEpoch2",
    "getEventFromId", "moveToService", "getIndexFromService", "setCurrentIndex",
    "getCurrentEventId", "getCurrent", "connectSelectionChanged", "disconnectSelectionChanged",
    "serviceChanged", "findBestEvent", "selectionChanged", "GUI_WIDGET", "setItemsPerPage",
    "setServiceFontsize", "setEventFontsize", "postWidgetCreate", "preWidgetRemove",
    "recalcEntrySize", "calcEntryPosAndWidthHelper", "calcEntryPosAndWidth", "getmejor",
    "buildEntry", "selEntry", "queryEPG", "fillZebTVGuide", "getEventRect", "getTimeEpoch",
    "getTimeBase", "resetOffset", "ZebPiconsdef", "ZebPiconsSelectdef", "ZebNowSdef",
    "ZebBackSdef", "ZebBackSdef2", "ZebRecSdef", "ZebRecRed",
};

} // namespace

void register_own(Own which, const py::object &method) {
    // `function` wraps the C++ function in an instance method; a bound method
    // fetched through an instance carries the inner function.
    PyObject *fn = PyInstanceMethod_Check(method.ptr()) ? PyInstanceMethod_GET_FUNCTION(method.ptr())
                                                       : method.ptr();
    Py_INCREF(fn);
    PyObject *&slot = g_own[static_cast<int>(which)];
    Py_XDECREF(slot);
    slot = fn;
}

bool is_own(Own which, py::handle bound, py::handle self) {
    PyObject *b = bound.ptr();
    return PyMethod_Check(b) && PyMethod_GET_FUNCTION(b) == g_own[static_cast<int>(which)] &&
           PyMethod_GET_SELF(b) == self.ptr();
}

std::pair<py::object, py::object> unpack2(py::handle o) {
    if (PyTuple_CheckExact(o.ptr()) && PyTuple_GET_SIZE(o.ptr()) == 2)
        return {py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(o.ptr(), 0)),
                py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(o.ptr(), 1))};
    PyObject *it = PyObject_GetIter(o.ptr());
    if (!it) {
        PyErr_Format(PyExc_TypeError, "cannot unpack non-iterable %.200s object",
                     Py_TYPE(o.ptr())->tp_name);
        throw py::error_already_set();
    }
    py::object iter = py::reinterpret_steal<py::object>(it);
    py::object got[2];
    for (int i = 0; i < 2; ++i) {
        PyObject *v = PyIter_Next(it);
        if (!v) {
            if (PyErr_Occurred())
                throw py::error_already_set();
            PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected 2, got %d)", i);
            throw py::error_already_set();
        }
        got[i] = py::reinterpret_steal<py::object>(v);
    }
    PyObject *extra = PyIter_Next(it);
    if (extra) {
        Py_DECREF(extra);
        PyErr_SetString(PyExc_ValueError, "too many values to unpack (expected 2)");
        throw py::error_already_set();
    }
    if (PyErr_Occurred())
        throw py::error_already_set();
    return {got[0], got[1]};
}

py::object window_start(py::handle self) {
    py::object base = self.attr(JN("time_base"));
    py::object offs = self.attr(JN("offs"));
    py::object epoch = self.attr(JN("time_epoch"));
    return base + offs * epoch * py::int_(60);
}

std::pair<py::object, py::object> call_helper(py::handle self, py::handle stime,
                                              py::handle duration, py::handle start,
                                              py::handle end, py::handle width) {
    py::object fn = self.attr(JN("calcEntryPosAndWidthHelper"));
    if (!is_own(Own::Helper, fn, self))
        return unpack2(call(fn, {stime, duration, start, end, width}));
    auto [x, w] = entry_pos_width(Int(stime), Int(duration), Int(start), Int(end), Int(width));
    return {x.obj(), w.obj()};
}

void define_ZebEPGList() {
    Methods m;
    shell_methods(m);
    fill_methods(m);
    selection_methods(m);
    current_methods(m);
    geometry_methods(m);
    rowbuilder_methods(m);
    lookup_methods(m);
    m["GUI_WIDGET"] = G(JN("eListbox"));

    py::dict ns;
    // A class statement's namespace starts with these two (make_class would
    // add them after the body).
    ns["__module__"] = G(JN("__name__"));
    ns["__qualname__"] = "ZebEPGList";
    for (const char *name : kBody) {
        auto it = m.find(name);
        if (it == m.end())
            throw std::logic_error(std::string("ZebEPGList: no body for ") + name);
        ns[name] = it->second;
    }
    set_global("ZebEPGList", make_class("ZebEPGList", py::make_tuple(G(JN("EPGList"))), ns));
}

} // namespace jtv::gridlist
