// The rows of the grid: one EPG-cache query for the visible window of every
// service, grouped into one row per service; and the time window itself.
#include "gridlist.h"

#include <cstring>

namespace jtv::gridlist {

namespace {

// ref != the open row's reference. References are str, compared here without
// the call machinery; the identity shortcut never contradicts a str's own !=.
inline bool ready(PyObject *s) {
#if PY_VERSION_HEX < 0x030C0000
    return PyUnicode_READY(s) == 0;
#else
    (void)s;
    return true; // every str is ready from 3.12 on
#endif
}

inline bool differs(PyObject *a, PyObject *b) {
    if (a == b)
        return false;
    if (PyUnicode_CheckExact(a) && PyUnicode_CheckExact(b) && ready(a) && ready(b)) {
        // equal strings have one length and one kind (the narrowest that fits)
        Py_ssize_t n = PyUnicode_GET_LENGTH(a);
        int kind = PyUnicode_KIND(a);
        return n != PyUnicode_GET_LENGTH(b) || kind != PyUnicode_KIND(b) ||
               std::memcmp(PyUnicode_DATA(a), PyUnicode_DATA(b), n * kind) != 0;
    }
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
        return callm(cache, JN("lookupEvent"), {list});
    return callm(cache, JN("lookupEvent"), {list, buildFunc});
}

// The containers a fill makes by the thousand (request tuples, event tuples,
// event lists, rows) leave the collector as they are made: the list box keeps
// a whole bouquet's rows, which tracked would pile into the oldest generation
// and bring on full passes over the box's whole heap. No cycle can run through
// them: tuples cannot change, an event list is the module's own and is never
// changed after it is filled, and what they hold is the host's (strings, ints,
// the answer's descriptor lists, which stay tracked), made before the rows and
// referring to nothing of the grid; their reference counts alone free them.
// Code that put a row or an event list into an event list would make a cycle
// that is never collected; nothing does (nothing changes a row after its fill).
inline py::object untracked(py::object o) {
    PyObject_GC_UnTrack(o.ptr());
    return o;
}

// (t[2], t[3], t[4], t[5], t[6]) of one answer tuple.
py::object event_of(py::handle t) {
    PyObject *src = t.ptr();
    if (PyTuple_CheckExact(src) && PyTuple_GET_SIZE(src) >= 7) {
        return untracked(checked(PyTuple_GetSlice(src, 2, 7))); // filled as it is made
    }
    py::object event = checked(PyTuple_New(5));
    for (Py_ssize_t i = 0; i < 5; ++i)
        PyTuple_SET_ITEM(event.ptr(), i, item(t, i + 2).release().ptr());
    return untracked(std::move(event));
}

// Groups the answer into rows, appending each row to `rows` as soon as it is
// complete, so a malformed tuple leaves the rows before it in place.
void group_rows(py::handle answer, py::list &rows) {
    py::object ref, name;
    ListBuilder events; // the open row's event tuples
    bool open = false;
    auto complete = [&]() {
        if (PyTuple_GET_ITEM(events.first(), 0) == Py_None) {
            events.clear();
            append(rows, untracked(tuple_of({ref, name, py::handle(Py_None)})));
        } else {
            append(rows, untracked(tuple_of({ref, name, untracked(events.take())})));
        }
    };
    for_each(answer, [&](py::handle t) {
        // an answer tuple as the cache makes it is read in place
        bool plain = PyTuple_CheckExact(t.ptr()) && PyTuple_GET_SIZE(t.ptr()) >= 7;
        py::object r = plain ? py::object() : item(t, 0);
        PyObject *rp = plain ? PyTuple_GET_ITEM(t.ptr(), 0) : r.ptr();
        if (!open || differs(rp, ref.ptr())) {
            if (open)
                complete();
            ref = py::reinterpret_borrow<py::object>(rp);
            name = item(t, 1);
            open = true;
        }
        events.push(event_of(t));
    });
    if (open)
        complete();
}

py::object fillZebTVGuide(py::object self, py::object services, py::object stime) {
    ListBuilder request;
    request.push(py::reinterpret_borrow<py::object>(JN("XRnITBDW")));
    py::int_ zero(0);
    // The cache takes ints only: a bad window is refused before the query.
    if (services.is_none()) {
        py::object start = host_int(window_start(self), "the window start");
        py::object epoch = host_int(self.attr(JN("time_epoch")), "time_epoch");
        for_each(self.attr(JN("list")), [&](py::handle row) {
            request.push(untracked(tuple_of({item(row, 0), zero, start, epoch})));
        });
    } else {
        self.attr(JN("cur_event")) = py::none();
        self.attr(JN("cur_service")) = py::none();
        self.attr(JN("time_base")) = to_int(stime);
        py::object base = self.attr(JN("time_base"));
        py::object epoch = host_int(self.attr(JN("time_epoch")), "time_epoch");
        for_each(services, [&](py::handle service) {
            request.push(untracked(
                tuple_of({callm(service.attr(JN("ref")), JN("toString")), zero, base, epoch})));
        });
    }
    py::object answer = callm(self, JN("queryEPG"), {request.take()});
    py::list rows;
    self.attr(JN("list")) = rows;
    group_rows(answer, rows);
    callm(self.attr(JN("l")), JN("setList"), {rows});
    callm(self, JN("findBestEvent"));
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
