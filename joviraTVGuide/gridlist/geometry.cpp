// Where an event's box lies on the time axis, how the record timers cover the
// event, and the preloaded box pixmaps.
#include "gridlist.h"

#include <cstdint>

namespace jtv::gridlist {

namespace {

using i128 = __int128;

// Inputs up to 2^60 keep every intermediate below 2^127; larger ones (and any
// non-int) take the interpreter's own arithmetic.
constexpr long long kFastLimit = 1LL << 60;

bool small_int(PyObject *o, long long &v) {
    if (!PyLong_CheckExact(o))
        return false;
    int overflow = 0;
    v = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (overflow || (v == -1 && PyErr_Occurred())) {
        PyErr_Clear();
        return false;
    }
    return v < kFastLimit && v > -kFastLimit;
}

i128 floor_div(i128 a, i128 b) {
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

py::object from_i128(i128 v) {
    if (v >= INT64_MIN && v <= INT64_MAX)
        return py::int_(static_cast<long long>(v));
    // hi * 2^64 + lo, exact.
    long long hi = static_cast<long long>(v >> 64);
    unsigned long long lo = static_cast<unsigned long long>(v);
    PyObject *h = PyLong_FromLongLong(hi);
    if (!h)
        throw py::error_already_set();
    py::object H = py::reinterpret_steal<py::object>(h);
    PyObject *l = PyLong_FromUnsignedLongLong(lo);
    if (!l)
        throw py::error_already_set();
    py::object L = py::reinterpret_steal<py::object>(l);
    py::object shift = py::int_(64);
    PyObject *s = PyNumber_Lshift(H.ptr(), shift.ptr());
    if (!s)
        throw py::error_already_set();
    py::object S = py::reinterpret_steal<py::object>(s);
    return S + L;
}

py::object calcEntryPosAndWidthHelper(py::object self, py::object stime, py::object duration,
                                      py::object start, py::object end, py::object width) {
    auto [x, w] = entry_pos_width(stime, duration, start, end, width);
    return py::make_tuple(x, w);
}

py::object calcEntryPosAndWidth(py::object self, py::object event_rect, py::object time_base,
                                py::object time_epoch, py::object ev_start,
                                py::object ev_duration) {
    py::object end = time_base + time_epoch * py::int_(60);
    py::object width = event_rect.attr(JN("width"))();
    auto [xpos, w] = call_helper(self, ev_start, ev_duration, time_base, end, width);
    return py::make_tuple(xpos + event_rect.attr(JN("left"))(), w);
}

py::object ZebRecRed(py::object self, py::object refstr, py::object beginTime,
                     py::object duration, py::object eventId) {
    return rec_red(self, refstr, beginTime, duration, eventId);
}

py::object pixmap(py::handle self, const char *name) { return self.attr(name); }

py::object ZebPiconsdef(py::object self) { return pixmap(self, "ZebPicons"); }
py::object ZebPiconsSelectdef(py::object self) { return pixmap(self, "ZebPiconsSelect"); }
py::object ZebNowSdef(py::object self, py::object, py::object, py::object, py::object) {
    return pixmap(self, "ZebNowS");
}
py::object ZebBackSdef(py::object self, py::object, py::object, py::object, py::object) {
    return pixmap(self, "ZebBackS");
}
py::object ZebBackSdef2(py::object self, py::object, py::object, py::object, py::object) {
    return pixmap(self, "ZebBackS2");
}
py::object ZebRecSdef(py::object self, py::object, py::object, py::object, py::object) {
    return pixmap(self, "ZebRecS");
}

} // namespace

std::pair<py::object, py::object> entry_pos_width(py::handle stime, py::handle duration,
                                                  py::handle start, py::handle end,
                                                  py::handle width) {
    long long st, du, sa, en, wi;
    if (small_int(stime.ptr(), st) && small_int(duration.ptr(), du) &&
        small_int(start.ptr(), sa) && small_int(end.ptr(), en) && small_int(width.ptr(), wi) &&
        en != sa) {
        i128 span = static_cast<i128>(en) - sa;
        i128 xpos = floor_div((static_cast<i128>(st) - sa) * wi, span);
        i128 ewidth = floor_div((static_cast<i128>(st) + du - sa) * wi, span) + 1;
        ewidth -= xpos;
        if (xpos < 0) {
            ewidth += xpos;
            xpos = 0;
        }
        if (xpos + ewidth > wi)
            ewidth = wi - xpos;
        return {from_i128(xpos), from_i128(ewidth)};
    }
    // The interpreter's arithmetic: exact for any size, floor division, and
    // its own errors (a zero-length window divides by zero).
    py::object span = py::reinterpret_borrow<py::object>(end) - start;
    py::object s = py::reinterpret_borrow<py::object>(stime);
    py::object xpos = floordiv((s - start) * width, span);
    py::object ewidth = floordiv((s + duration - start) * width, span) + py::int_(1);
    ewidth = ewidth - xpos;
    py::object zero = py::int_(0);
    if (lt(xpos, zero)) {
        ewidth = ewidth + xpos;
        xpos = zero;
    }
    if (gt(xpos + ewidth, width))
        ewidth = py::reinterpret_borrow<py::object>(width) - xpos;
    return {xpos, ewidth};
}

py::object rec_red(py::handle self, py::handle refstr, py::handle beginTime, py::handle duration,
                   py::handle eventId) {
    const int pre_clock = 1, post_clock = 2;
    int clock_type = 0;
    py::object b = py::reinterpret_borrow<py::object>(beginTime);
    py::object endTime = b + duration;
    py::object timers = self.attr(JN("timer")).attr(JN("timer_list"));
    for (py::handle x : timers) {
        py::object ref = x.attr(JN("service_ref")).attr(JN("ref")).attr(JN("toString"))();
        if (ref.not_equal(refstr))
            continue;
        if (eq(x.attr(JN("eit")), eventId))
            return py::str("record");
        py::object beg = x.attr(JN("begin"));
        py::object end = x.attr(JN("end"));
        if (gt(b, beg) && lt(b, end) && gt(endTime, end))
            clock_type |= pre_clock;
        else if (lt(b, beg) && gt(endTime, beg) && lt(endTime, end))
            clock_type |= post_clock;
    }
    if (clock_type == 0)
        return py::str("record");
    if (clock_type == pre_clock)
        return py::str("pre");
    if (clock_type == post_clock)
        return py::str("post");
    return py::str("nichts");
}

void geometry_methods(Methods &m) {
    m["calcEntryPosAndWidthHelper"] =
        function("calcEntryPosAndWidthHelper", &calcEntryPosAndWidthHelper, py::arg("self"),
                 py::arg("stime"), py::arg("duration"), py::arg("start"), py::arg("end"),
                 py::arg("width"));
    register_own(Own::Helper, m["calcEntryPosAndWidthHelper"]);
    m["calcEntryPosAndWidth"] =
        fast("calcEntryPosAndWidth", &calcEntryPosAndWidth,
             {"self", "event_rect", "time_base", "time_epoch", "ev_start", "ev_duration"});
    m["ZebRecRed"] = function("ZebRecRed", &ZebRecRed, py::arg("self"), py::arg("refstr"),
                              py::arg("beginTime"), py::arg("duration"), py::arg("eventId"));
    register_own(Own::RecRed, m["ZebRecRed"]);
    m["ZebPiconsdef"] = function("ZebPiconsdef", &ZebPiconsdef, py::arg("self"));
    register_own(Own::Picons, m["ZebPiconsdef"]);
    m["ZebPiconsSelectdef"] = function("ZebPiconsSelectdef", &ZebPiconsSelectdef, py::arg("self"));
    register_own(Own::PiconsSelect, m["ZebPiconsSelectdef"]);
    const struct {
        const char *name;
        py::object (*fn)(py::object, py::object, py::object, py::object, py::object);
        Own own;
    } boxes[] = {{"ZebNowSdef", &ZebNowSdef, Own::NowS},
                 {"ZebBackSdef", &ZebBackSdef, Own::BackS},
                 {"ZebBackSdef2", &ZebBackSdef2, Own::BackS2},
                 {"ZebRecSdef", &ZebRecSdef, Own::RecS}};
    for (const auto &b : boxes) {
        m[b.name] = function(b.name, b.fn, py::arg("self"), py::arg("refstr"),
                             py::arg("beginTime"), py::arg("duration"), py::arg("eventId"));
        register_own(b.own, m[b.name]);
    }
}

} // namespace jtv::gridlist
