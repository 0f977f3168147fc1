// The rows of the grid: one EPG-cache query for the visible window of every
// service, grouped into one row per service; and the time window itself.
#include "gridlist.h"

namespace jtv::gridlist {

namespace {

// Element i of an answer tuple, borrowed straight from exact tuples; anything
// else goes through the interpreter's indexing and its errors.
inline py::object field(PyObject *t, Py_ssize_t i) {
    if (PyTuple_CheckExact(t) && i < PyTuple_GET_SIZE(t))
        return py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(t, i));
    return item(t, i);
}

// ref != the open row's reference. References are str, compared here without
// the call machinery; the identity shortcut never contradicts a str's own !=.
inline bool differs(PyObject *a, PyObject *b) {
    if (a == b)
        return false;
    if (PyUnicode_CheckExact(a) && PyUnicode_CheckExact(b))
        return PyUnicode_Compare(a, b) != 0;
    int r = PyObject_RichCompareBool(a, b, Py_NE);
    if (r < 0)
        throw py::error_already_set();
    return r == 1;
}

py::object setEpoch(py::object self, py::object epoch) {
    self.attr(JN("offs")) = py::int_(0);
    self.attr(JN("time_epoch")) = epoch;
    self.attr(JN("fillZebTVGuide"))(py::none());
    return py::none();
}

py::object setEpoch2(py::object self, py::object epoch) {
    self.attr(JN("offs")) = py::int_(0);
    self.attr(JN("time_epoch")) = epoch;
    return py::none();
}

py::object queryEPG(py::object self, py::object list, py::object buildFunc) {
    py::object cache = self.attr(JN("epgcache"));
    if (cache.is_none())
        return py::list();
    if (buildFunc.is_none())
        return cache.attr(JN("lookupEvent"))(list);
    return cache.attr(JN("lookupEvent"))(list, buildFunc);
}

// Groups the answer into rows, appending each row to `rows` as soon as it is
// complete, so a malformed tuple leaves the rows before it in place.
void group_rows(py::handle answer, py::list &rows) {
    py::object ref, name, events;
    bool open = false;
    auto complete = [&]() {
        PyObject *first = PyList_GET_ITEM(events.ptr(), 0);
        bool placeholder = PyTuple_GET_ITEM(first, 0) == Py_None;
        rows.append(py::make_tuple(ref, name, placeholder ? py::object(py::none()) : events));
    };
    PyObject *it = PyObject_GetIter(answer.ptr());
    if (!it)
        throw py::error_already_set();
    py::object iter = py::reinterpret_steal<py::object>(it);
    while (PyObject *raw = PyIter_Next(it)) {
        py::object t = py::reinterpret_steal<py::object>(raw);
        py::object r = field(t.ptr(), 0);
        if (!open || differs(r.ptr(), ref.ptr())) {
            if (open)
                complete();
            ref = r;
            name = field(t.ptr(), 1);
            events = py::list();
            open = true;
        }
        py::tuple ev(5);
        for (Py_ssize_t i = 0; i < 5; ++i) {
            py::object v = field(t.ptr(), i + 2);
            PyTuple_SET_ITEM(ev.ptr(), i, v.release().ptr());
        }
        if (PyList_Append(events.ptr(), ev.ptr()) != 0)
            throw py::error_already_set();
    }
    if (PyErr_Occurred())
        throw py::error_already_set();
    if (open)
        complete();
}

py::object fillZebTVGuide(py::object self, py::object services, py::object stime) {
    py::list request;
    request.append(py::str("XRnITBDW"));
    py::object zero = py::int_(0);
    if (services.is_none()) {
        py::object start = window_start(self);
        py::object epoch = self.attr(JN("time_epoch"));
        for (py::handle row : self.attr(JN("list")))
            request.append(py::make_tuple(item(row, 0), zero, start, epoch));
    } else {
        self.attr(JN("cur_event")) = py::none();
        self.attr(JN("cur_service")) = py::none();
        self.attr(JN("time_base")) = to_int(stime);
        py::object base = self.attr(JN("time_base"));
        py::object epoch = self.attr(JN("time_epoch"));
        for (py::handle service : services)
            request.append(
                py::make_tuple(service.attr(JN("ref")).attr(JN("toString"))(), zero, base, epoch));
    }
    py::object answer = self.attr(JN("queryEPG"))(request);
    py::list rows;
    self.attr(JN("list")) = rows;
    group_rows(answer, rows);
    self.attr(JN("l")).attr(JN("setList"))(rows);
    self.attr(JN("findBestEvent"))();
    return py::none();
}

py::object getTimeEpoch(py::object self) { return self.attr(JN("time_epoch")); }

py::object getTimeBase(py::object self) { return window_start(self); }

py::object resetOffset(py::object self) {
    self.attr(JN("offs")) = py::int_(0);
    return py::none();
}

} // namespace

void fill_methods(Methods &m) {
    m["setEpoch"] = function("setEpoch", &setEpoch, py::arg("self"), py::arg("epoch"));
    m["setEpoch2"] = function("setEpoch2", &setEpoch2, py::arg("self"), py::arg("epoch"));
    m["queryEPG"] = fast("queryEPG", &queryEPG, {"self", "list", "buildFunc"}, {py::none()});
    m["fillZebTVGuide"] = fast("fillZebTVGuide", &fillZebTVGuide, {"self", "services", "stime"},
                               {py::int_(-1)});
    m["getTimeEpoch"] = function("getTimeEpoch", &getTimeEpoch, py::arg("self"));
    m["getTimeBase"] = fast("getTimeBase", &getTimeBase, {"self"});
    m["resetOffset"] = function("resetOffset", &resetOffset, py::arg("self"));
}

} // namespace jtv::gridlist
