// Where an event's box lies on the time axis, how the record timers cover the
// event, and the preloaded box pixmaps.
#include "gridlist.h"

namespace jtv::gridlist {

namespace {

// Python face of entry_pos_width, the same body the row builder runs directly. While nobody
// overrides this method, both ways give the same box.
py::object calcEntryPosAndWidthHelper(py::object self, py::object stime, py::object duration,
                                      py::object start, py::object end, py::object width) {
    auto [x, w] = entry_pos_width(Int(stime), Int(duration), Int(start), Int(end), Int(width));
    return py::make_tuple(x.obj(), w.obj());
}

// time_epoch is in minutes and the times are in seconds, hence the 60: an epoch of 120 makes a
// window of 7200 seconds. call_helper honours an overridden helper. The helper counts x from the
// edge of the event column, so event_rect's left is added here and callers must not add it again.
py::object calcEntryPosAndWidth(py::object self, py::object event_rect, py::object time_base,
                                py::object time_epoch, py::object ev_start,
                                py::object ev_duration) {
    py::object end = time_base + time_epoch * py::int_(60);
    py::object width = callm(event_rect, JN("width"));
    auto [xpos, w] = call_helper(self, ev_start, ev_duration, time_base, end, width);
    return py::make_tuple(xpos + callm(event_rect, JN("left")), w);
}

py::object ZebRecRed(py::object self, py::object refstr, py::object beginTime,
                     py::object duration, py::object eventId) {
    return rec_red(self, refstr, beginTime, duration, eventId);
}

py::object pixmap(py::handle self, const char *name) { return self.attr(name); }

py::object ZebPiconsdef(py::object self) { return pixmap(self, "ZebPicons"); }
py::object ZebPiconsSelectdef(py::object self) { return pixmap(self, "ZebPiconsSelect"); }
// This getter and the three below ignore the event arguments, but the row builder passes service,
// begin, duration and id, so an override can choose a pixmap per event.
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

// Scales both ends of the event to pixels, then clips to 0..width. With a window of 0 to 7200 and
// a width of 720, an event at 1800 lasting 1800 gives xpos 180 and ewidth 181. start and end must
// differ, as their difference is the divisor.
std::pair<Int, Int> entry_pos_width(const Int &stime, const Int &duration, const Int &start,
                                    const Int &end, const Int &width) {
    Int xpos = floordiv((stime - start) * width, end - start);
    // Holds the right edge plus one pixel until xpos is subtracted. The row builder takes that
    // pixel off again for boxes wider than 1.
    Int ewidth = floordiv((stime + duration - start) * width, end - start) + 1;
    ewidth = ewidth - xpos;
    // The event began before the window. In the same window, a begin of -1800 lasting 3600 gives
    // xpos -180 and ewidth 361; adding the negative xpos leaves 181, the visible part.
    if (xpos < 0) {
        ewidth = ewidth + xpos;
        xpos = 0;
    }
    // Also trims the extra pixel of an event that ends exactly with the window.
    if (xpos + ewidth > width)
        ewidth = width - xpos;
    return {xpos, ewidth};
}

// Walks the timers of this service. A timer with the event's own id settles the answer at once;
// the others only collect partial overlaps as bits, judged after the loop.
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
        // With a timer from 100 to 200, an event from 150 to 250 sets the pre bit and one from 50
        // to 150 the post bit. The comparisons are strict, so an event that shares the timer's
        // begin sets neither.
        if (gt(b, beg) && lt(b, end) && gt(endTime, end))
            clock_type |= pre_clock;
        else if (lt(b, beg) && gt(endTime, beg) && lt(endTime, end))
            clock_type |= post_clock;
    }
    // No partial overlap counts as a full record. buildEntry asks only after isInTimer gave a true
    // answer.
    if (clock_type == 0)
        return py::str("record");
    if (clock_type == pre_clock)
        return py::str("pre");
    if (clock_type == post_clock)
        return py::str("post");
    // Both bits are set: an event from 150 to 350 with timers 100 to 200 and 300 to 400.
    return py::str("nichts");
}

void geometry_methods(Methods &m) {
    m["calcEntryPosAndWidthHelper"] =
        function("calcEntryPosAndWidthHelper", &calcEntryPosAndWidthHelper, py::arg("self"),
                 py::arg("stime"), py::arg("duration"), py::arg("start"), py::arg("end"),
                 py::arg("width"));
    // Must be the very object put in the map, because is_own compares what it finds on self with
    // the registered method.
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
