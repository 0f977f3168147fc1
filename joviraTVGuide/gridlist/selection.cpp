// The event selection: one navigation step, the re-pick after a row change or a
// refill, and the announcement of every settled selection.
#include "gridlist.h"

namespace jtv::gridlist {

namespace {

// None and an empty event list both make the row unselectable; the answer is a real bool.
py::object isSelectable(py::object self, py::object service, py::object sname,
                        py::object event_list) {
    if (event_list.is_none())
        return py::bool_(false);
    return py::bool_(truth(event_list));
}

// A false argument leaves the list's selectable function as it is; it does not take an earlier one
// away.
py::object setOverjump_Empty(py::object self, py::object overjump_empty) {
    if (truth(overjump_empty))
        self.attr(JN("l")).attr(JN("setSelectableFunc"))(self.attr(JN("isSelectable")));
    return py::none();
}

// A callback already in the list is not added again, so it runs once per announcement.
py::object connectSelectionChanged(py::object self, py::object func) {
    py::object cbs = self.attr(JN("onSelChanged"));
    if (!contains(cbs, func))
        cbs.attr(JN("append"))(func);
    return py::none();
}

py::object disconnectSelectionChanged(py::object self, py::object func) {
    self.attr(JN("onSelChanged")).attr(JN("remove"))(func);
    return py::none();
}

py::object serviceChanged(py::object self) {
    py::object cur = callm(self.attr(JN("l")), JN("getCurrentSelection"));
    if (truth(cur))
        callm(self, JN("findBestEvent"));
    return py::none();
}

// Carries the time position over to the new row: takes the begin of the event selected in the old
// row, then picks the event nearest to it in the new one.
py::object findBestEvent(py::object self) {
    // Read before cur_service is overwritten, since cur_event is still an index into the old row's
    // events.
    py::object old_service = self.attr(JN("cur_service"));
    py::object cur_service = callm(self.attr(JN("l")), JN("getCurrentSelection"));
    self.attr(JN("cur_service")) = cur_service;
    py::object last_time = py::int_(0);
    py::object start = callm(self, JN("getTimeBase"));
    if (truth(old_service)) {
        py::object cur_event = self.attr(JN("cur_event"));
        if (!cur_event.is_none()) {
            last_time = item(old_service, 2)[cur_event][py::int_(2)];
            // An event already running at the window start counts as beginning there, so that its
            // hidden part does not distort the distance.
            if (lt(last_time, start))
                last_time = start;
        }
    }
    if (truth(cur_service)) {
        // The first event stays selected when last_time is 0, that is when there was no earlier
        // selection to follow.
        self.attr(JN("cur_event")) = py::int_(0);
        py::object events = item(cur_service, 2);
        if (events.is_none() || !truth(events)) {
            self.attr(JN("cur_event")) = py::none();
        } else if (!eq(last_time, py::int_(0))) {
            // Nearest begin to the previous selection, both clamped to the
            // window start; the first of equally near events wins.
            py::ssize_t n = length(events);
            // n means nothing picked yet, as idx never reaches it. With start 1000, last_time 1600
            // and begins 700, 1500 and 1700, the distances are 600, 100 and 100, so index 1 wins.
            py::ssize_t best = n;
            py::object best_diff = py::int_(0);
            py::ssize_t idx = 0;
            for (py::handle ev : events) {
                py::object ev_time = item(ev, 2);
                if (lt(ev_time, start))
                    ev_time = start;
                py::object d = ev_time - last_time;
                py::object diff = checked(PyNumber_Absolute(d.ptr()));
                if (best == n || lt(diff, best_diff)) {
                    best = idx;
                    best_diff = diff;
                }
                ++idx;
            }
            self.attr(JN("cur_event")) = py::int_(best);
        }
    }
    // Direction 0 moves nothing but sets the clip for the new cur_event and announces the
    // selection.
    callm(self, JN("selEntry"), {py::int_(0)});
    return py::none();
}

py::object selectionChanged(py::object self) {
    // A live walk over the list, as a for loop does: callbacks that add or
    // remove entries change the rest of the walk.
    for (py::handle cb : self.attr(JN("onSelChanged")))
        if (!cb.is_none())
            call(cb, {});
    return py::none();
}

// One navigation step: 1 and -1 move by an event, 2 and -2 by a whole window, 0 stays. Returns
// True when the window was paged and refilled; that path leaves early, without setting the clip or
// announcing here. Otherwise it returns False, even when nothing could move.
py::object selEntry(py::object self, py::object dir, py::object visible) {
    py::object row = self.attr(JN("cur_service"));
    callm(self, JN("recalcEntrySize"));
    // Stays right to the end although cur_event may change below: a step inside the row needs a
    // valid event and leaves a valid one, and paging returns.
    bool valid_event = !self.attr(JN("cur_event")).is_none();
    bool has_row = truth(row);
    bool update = true;
    py::object entries;
    py::object one = py::int_(1);
    if (has_row) {
        entries = item(row, 2);
        // offs counts whole windows from time_base, so with an epoch of 120 one step shifts
        // window_start by 7200 seconds. It is changed before the refill is called.
        auto page = [&](long step) {
            self.attr(JN("offs")) = get(self, JN("offs")) + py::int_(step);
            callm(self, JN("fillZebTVGuide"), {py::none()});
        };
        if (eq(dir, py::int_(0))) {
            update = false;
        } else if (eq(dir, py::int_(1))) {
            // With three events and cur_event 2, next is 3, which is past the end, so the window
            // pages forward. Without a valid event it pages too, and length is not asked, as
            // entries may be None then.
            bool inside = false;
            if (valid_event) {
                py::object next = get(self, JN("cur_event")) + one;
                inside = lt(next, py::int_(length(entries)));
            }
            if (inside) {
                self.attr(JN("cur_event")) = get(self, JN("cur_event")) + one;
            } else {
                page(1);
                return py::bool_(true);
            }
        } else if (eq(dir, py::int_(-1))) {
            // At the first event the step goes back a window, but not below offs 0. There nothing
            // moves, and the code falls through to the clip and the announcement.
            if (valid_event && ge(get(self, JN("cur_event")) - one, py::int_(0))) {
                self.attr(JN("cur_event")) = get(self, JN("cur_event")) - one;
            } else if (gt(self.attr(JN("offs")), py::int_(0))) {
                page(-1);
                return py::bool_(true);
            }
        } else if (eq(dir, py::int_(2))) {
            page(1);
            return py::bool_(true);
        } else if (eq(dir, py::int_(-2))) {
            if (gt(self.attr(JN("offs")), py::int_(0))) {
                page(-1);
                return py::bool_(true);
            }
        }
    }
    py::object l = self.attr(JN("l"));
    py::object eRect = G(JN("eRect"));
    py::object srect = self.attr(JN("service_rect"));
    py::object zero = py::int_(0);
    py::object row_x = callm(srect, JN("left"));
    py::object row_y = callm(srect, JN("top"));
    callm(l, JN("setSelectionClip"), {call(eRect, {row_x, row_y, zero, zero}), Py_False});
    if (has_row && valid_event) {
        // cur_event is read afresh here, so a step made above is already in it.
        py::object entry = entries[self.attr(JN("cur_event"))];
        py::object start = window_start(self);
        // Fetched from self, so an override decides the position. Its x already includes the left
        // edge of the event area, and the width it returns is not used.
        py::object calc = self.attr(JN("calcEntryPosAndWidth"));
        py::object event_rect = self.attr(JN("event_rect"));
        py::object time_epoch = self.attr(JN("time_epoch"));
        py::object ev_start = item(entry, 2);
        py::object ev_duration = item(entry, 3);
        py::object pair = call(calc, {event_rect, start, time_epoch, ev_start, ev_duration});
        py::object x = item(pair, 0);
        // `visible and update` as a real bool: the host's flag takes True or
        // False only, so a false visible such as 0 is not passed on as it is.
        bool flag = truth(visible) && update;
        callm(l, JN("setSelectionClip"),
              {call(eRect, {x, zero, zero, zero}), flag ? Py_True : Py_False});
    } else {
        py::object erect = self.attr(JN("event_rect"));
        py::object clip_x = callm(erect, JN("left"));
        py::object clip_y = callm(erect, JN("top"));
        callm(l, JN("setSelectionClip"), {call(eRect, {clip_x, clip_y, zero, zero}), Py_False});
    }
    // Comes last, so that callbacks find cur_event and the clip already settled.
    callm(self, JN("selectionChanged"));
    return py::bool_(false);
}

} // namespace

// None of these is registered as an own method, so calls among them go through self and reach
// overrides. The default for visible lets findBestEvent call selEntry with a direction alone.
void selection_methods(Methods &m) {
    m["isSelectable"] = function("isSelectable", &isSelectable, py::arg("self"),
                                 py::arg("service"), py::arg("sname"), py::arg("event_list"));
    m["setOverjump_Empty"] = function("setOverjump_Empty", &setOverjump_Empty, py::arg("self"),
                                      py::arg("overjump_empty"));
    m["connectSelectionChanged"] = function("connectSelectionChanged", &connectSelectionChanged,
                                            py::arg("self"), py::arg("func"));
    m["disconnectSelectionChanged"] = function(
        "disconnectSelectionChanged", &disconnectSelectionChanged, py::arg("self"), py::arg("func"));
    m["serviceChanged"] = fast("serviceChanged", &serviceChanged, {"self"});
    m["findBestEvent"] = fast("findBestEvent", &findBestEvent, {"self"});
    m["selectionChanged"] = fast("selectionChanged", &selectionChanged, {"self"});
    m["selEntry"] = fast("selEntry", &selEntry, {"self", "dir", "visible"}, {py::bool_(true)});
}

} // namespace jtv::gridlist
