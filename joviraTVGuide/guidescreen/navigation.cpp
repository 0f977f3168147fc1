// Navigation keys: events, rows and pages of rows, the time window by four and
// by twenty-four hours, and the jumps to now and to prime time. The handlers
// only move the grid's selection or window; what the screen shows follows from
// the grid's selection callback, and the ruler is redrawn where the window moved.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;
using display::same_text;
using display::swallow_exception;

bool full_window() { return G(JN("prev_time_period")).equal(py::int_(240)); }

// The selected event's index, None when it cannot be read.
py::object cur_event_or_none(py::handle self) {
    try {
        return grid(self).attr(JN("cur_event"));
    } catch (py::error_already_set &e) {
        swallow_exception(e);
        return py::none();
    }
}

py::object updEvent(py::object self, py::object dir, py::object visible) {
    if (truth(grid(self).attr(JN("selEntry"))(dir, visible)))
        self.attr(JN("moveTimeLines"))(true);
    return py::none();
}

py::object rightPressed(py::object self) {
    self.attr(JN("updEvent"))(1);
    return py::none();
}

py::object leftPressed(py::object self) {
    py::object before = cur_event_or_none(self);
    self.attr(JN("updEvent"))(-1);
    // Nothing selected after the step: back to the current time.
    try {
        if (item(grid(self).attr(JN("getCurrent"))(), 0).is_none())
            self.attr(JN("key5"))(false);
    } catch (py::error_already_set &e) {
        swallow_exception(e);
        self.attr(JN("key5"))(false);
    }
    // The same index as before: the step could not go further back.
    try {
        if (same_text(before, grid(self).attr(JN("cur_event"))))
            self.attr(JN("key5"))(false);
    } catch (py::error_already_set &e) {
        swallow_exception(e);
    }
    return py::none();
}

py::object nextPressed2(py::object self) {
    if (full_window())
        self.attr(JN("updEvent"))(2);
    return py::none();
}

py::object nextPressed(py::object self) {
    if (full_window())
        for (int i = 0; i < 6; ++i)
            self.attr(JN("updEvent"))(2);
    return py::none();
}

// Pages back `pages` windows; when the selected index did not change, the
// window goes to the current time, else the row's first event is selected.
void page_back(py::handle self, int pages) {
    py::object before = cur_event_or_none(self);
    if (full_window())
        for (int i = 0; i < pages; ++i)
            self.attr(JN("updEvent"))(-2);
    try {
        if (same_text(before, grid(self).attr(JN("cur_event")))) {
            self.attr(JN("key5"))(false);
            return;
        }
    } catch (py::error_already_set &e) {
        swallow_exception(e);
    }
    py::object keep = grid(self).attr(JN("cur_event"));
    try {
        py::object lst = grid(self);
        lst.attr(JN("cur_event")) = py::int_(0);
        lst.attr(JN("selEntry"))(0, true);
    } catch (py::error_already_set &e) {
        swallow_exception(e);
        try {
            py::object lst = grid(self);
            lst.attr(JN("cur_event")) = keep;
            lst.attr(JN("selEntry"))(0, true);
        } catch (py::error_already_set &e2) {
            swallow_exception(e2);
        }
    }
}

py::object prevPressed2(py::object self) {
    page_back(self, 1);
    return py::none();
}

py::object prevPressed(py::object self) {
    page_back(self, 6);
    return py::none();
}

// Re-anchors the window at `anchor` with the offset back to 0, then the ruler.
void reanchor(py::handle self, py::handle anchor) {
    py::object lst = grid(self);
    lst.attr(JN("resetOffset"))();
    lst.attr(JN("fillZebTVGuide"))(self.attr(JN("services")), anchor);
    self.attr(JN("moveTimeLines"))(true);
}

py::object key5(py::object self, py::object ira1) {
    if (truth(ira1))
        grid(self).attr(JN("instance")).attr(JN("moveSelectionTo"))(0);
    py::object now = G(JN("time"))();
    reanchor(self, now - mod(now, py::int_(900)));
    return py::none();
}

// Prime time of the day the window shows. Before the first fill there is no
// window yet, and the fill 100 ms later starts at the requested time anyway:
// the key does nothing then.
py::object key9(py::object self) {
    if (grid(self).attr(JN("time_base")).is_none())
        return py::none();
    py::object t = G(JN("localtime"))(grid(self).attr(JN("getTimeBase"))());
    py::object year = item(t, 0);
    py::object month = item(t, 1);
    py::object mday = item(t, 2);
    py::object hour = G(JN("ZebPrimetime1")) - py::int_(1);
    py::object minute = G(JN("ZebPrimetime2"));
    py::object wday = item(t, 6);
    py::object yday = item(t, 7);
    py::object isdst = item(t, 8);
    py::tuple prime = py::make_tuple(year, month, mday, hour, minute, 0, wday, yday, isdst);
    reanchor(self, G(JN("mktime"))(prime));
    return py::none();
}

py::object key2(py::object self) {
    py::object inst = grid(self).attr(JN("instance"));
    inst.attr(JN("moveSelection"))(inst.attr(JN("pageUp")));
    return py::none();
}

py::object key8(py::object self) {
    py::object inst = grid(self).attr(JN("instance"));
    inst.attr(JN("moveSelection"))(inst.attr(JN("pageDown")));
    return py::none();
}

// The row keys wrap around and ignore every failure (an empty grid included).
py::object kup(py::object self) {
    try {
        py::object lst = grid(self);
        py::object inst = lst.attr(JN("instance"));
        py::object idx = inst.attr(JN("getCurrentIndex"))();
        if (idx > py::int_(0))
            inst.attr(JN("moveSelectionTo"))(idx - py::int_(1));
        else
            inst.attr(JN("moveSelectionTo"))(py::int_(length(lst.attr(JN("list"))) - 1));
    } catch (py::error_already_set &) {
    }
    return py::none();
}

py::object kdown(py::object self) {
    try {
        py::object lst = grid(self);
        py::object inst = lst.attr(JN("instance"));
        py::object idx = inst.attr(JN("getCurrentIndex"))();
        if (idx >= py::int_(length(lst.attr(JN("list"))) - 1))
            inst.attr(JN("moveSelectionTo"))(0);
        else
            inst.attr(JN("moveSelectionTo"))(idx + py::int_(1));
    } catch (py::error_already_set &) {
    }
    return py::none();
}

} // namespace

void navigation_methods(Methods &m) {
    m["updEvent"] = function("updEvent", &updEvent, py::arg("self"), py::arg("dir"),
                             py::arg("visible") = true);
    m["rightPressed"] = function("rightPressed", &rightPressed, py::arg("self"));
    m["leftPressed"] = function("leftPressed", &leftPressed, py::arg("self"));
    m["nextPressed2"] = function("nextPressed2", &nextPressed2, py::arg("self"));
    m["prevPressed2"] = function("prevPressed2", &prevPressed2, py::arg("self"));
    m["nextPressed"] = function("nextPressed", &nextPressed, py::arg("self"));
    m["prevPressed"] = function("prevPressed", &prevPressed, py::arg("self"));
    m["key5"] = function("key5", &key5, py::arg("self"), py::arg("ira1") = true);
    m["key9"] = function("key9", &key9, py::arg("self"));
    m["key2"] = function("key2", &key2, py::arg("self"));
    m["key8"] = function("key8", &key8, py::arg("self"));
    m["kup"] = function("kup", &kup, py::arg("self"));
    m["kdown"] = function("kdown", &kdown, py::arg("self"));
}

} // namespace jtv::guidescreen
