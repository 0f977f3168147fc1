// Where an event's box lies on the time axis, how the record timers cover the
// event, and the preloaded box pixmaps.
#include "gridlist.h"

#include <climits>

namespace jtv::gridlist {

namespace {

// An exact int that fits in 64 bits; anything else (bools and other numbers
// included) takes the interpreter's own arithmetic.
bool int64_arg(PyObject *o, long long &v) {
    if (!PyLong_CheckExact(o))
        return false;
    int overflow = 0;
    v = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (overflow || (v == -1 && PyErr_Occurred())) {
        PyErr_Clear();
        return false;
    }
    return true;
}

// 64-bit arithmetic that reports overflow instead of wrapping: the caller then
// redoes the whole computation with Python ints, so results never depend on
// the machine's word size (32-bit boxes have no 128-bit type).
struct Exact64 {
    bool ok = true;
    long long add(long long a, long long b) {
        long long r = 0;
        ok = ok && !__builtin_add_overflow(a, b, &r);
        return r;
    }
    long long sub(long long a, long long b) {
        long long r = 0;
        ok = ok && !__builtin_sub_overflow(a, b, &r);
        return r;
    }
    long long mul(long long a, long long b) {
        long long r = 0;
        ok = ok && !__builtin_mul_overflow(a, b, &r);
        return r;
    }
    // Python's a // b (rounds towards minus infinity); b != 0.
    long long floor_div(long long a, long long b) {
        if (!ok || (a == LLONG_MIN && b == -1)) {
            ok = false;
            return 0;
        }
        long long q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0)))
            --q;
        return q;
    }
};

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
    if (int64_arg(stime.ptr(), st) && int64_arg(duration.ptr(), du) &&
        int64_arg(start.ptr(), sa) && int64_arg(end.ptr(), en) && int64_arg(width.ptr(), wi)) {
        Exact64 m;
        long long span = m.sub(en, sa);
        if (m.ok && span != 0) {
            long long xpos = m.floor_div(m.mul(m.sub(st, sa), wi), span);
            long long ewidth = m.add(m.floor_div(m.mul(m.sub(m.add(st, du), sa), wi), span), 1);
            ewidth = m.sub(ewidth, xpos);
            if (xpos < 0) {
                ewidth = m.add(ewidth, xpos);
                xpos = 0;
            }
            if (m.add(xpos, ewidth) > wi)
                ewidth = m.sub(wi, xpos);
            if (m.ok)
                return {py::int_(xpos), py::int_(ewidth)};
        }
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
