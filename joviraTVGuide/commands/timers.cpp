// Record timers from the guide: the green key adds a timer for the selected
// event or offers to delete the one that covers it; the added entry goes
// through the host's conflict handling; the record key opens the timer list.
// No command here refills the grid: only the selected event's clock icon and
// red frame are refreshed (actualizaclock); the rows follow at their next repaint.
#include "commands/commands.h"
#include "commands/guarded.h"

namespace jtv::commands {

namespace {

// The host's record timer (its timers are its timer_list).
py::object record_timer(py::handle self) {
    return self.attr("session").attr("nav").attr("RecordTimer");
}

// The reference string the search module matches timers by: for an
// alternatives group, its best playable member's. Resolution is optional;
// whatever goes wrong leaves the group's own string.
py::object lookup_reference(py::object ref) {
    py::object refstr = ref.attr("toString")();
    try {
        if (is_group(ref))
            refstr = best_playable_member(ref).attr("toString")();
    } catch (py::error_already_set &) {
    }
    return refstr;
}

py::object removeTimer(py::object self, py::object timer) {
    timer.attr("afterEvent") = G("AFTEREVENT").attr("NONE");
    record_timer(self).attr("removeEntry")(timer);
    screen_item(self, "key_green").attr("setText")(tr("Timer"));
    self.attr("key_green_choice") = self.attr("ADD_TIMER");
    self.attr("actualizaclock")();
    return py::none();
}

py::object timerAdd(py::object self) {
    py::object current = selected_cell(self);
    py::object event = item(current, 0);
    py::object service = item(current, 1);
    if (event.is_none())
        return py::none();
    py::object eventid = event.attr("getEventId")();
    py::object refstr = lookup_reference(service.attr("ref"));

    py::object is_in_timer = G("isInTimer");
    py::object timers = record_timer(self);
    py::object begin = event.attr("getBeginTime")();
    py::object duration = event.attr("getDuration")();
    py::object found = is_in_timer(timers, eventid, begin, duration, refstr);
    py::object name;
    try {
        name = found.attr("name");
    } catch (py::error_already_set &e) {
        if (!e.matches(PyExc_Exception))
            throw;
        name = tr("Record");
    }

    if (!found.is_none()) {
        // The answer's callback keeps the timer until the question is answered.
        py::object ask = function(
            "removeTimerAnswer",
            [self, found](py::object answer) -> py::object {
                if (!truth(answer))
                    return py::bool_(true);
                return self.attr("removeTimer")(found);
            },
            py::arg("answer"));
        // The name is the one value formatted, whatever it is (a tuple included).
        py::object question = mod(tr("Do you really want to delete %s?"), py::make_tuple(name));
        self.attr("session").attr("openWithCallback")(ask, G("MessageBox"), question);
        return py::none();
    }

    // The timer records the row's own service, a group included.
    py::tuple args = py::tuple(G("parseEvent")(event));
    py::object entry =
        G("RecordTimerEntry")(service, *args, py::arg("checkOldTimers") = true);
    self.attr("session").attr("openWithCallback")(self.attr("finishedAdd"), G("TimerEntry"),
                                                  entry);
    return py::none();
}

py::object finishedAdd(py::object self, py::object answer) {
    if (!truth(item(answer, 0))) {
        self.attr("key_green_choice") = self.attr("ADD_TIMER");
        return py::none();
    }
    py::object entry = item(answer, 1);
    py::object timers = record_timer(self);
    py::object conflicts = timers.attr("record")(entry);
    if (!conflicts.is_none()) {
        // Timers that may end early make room for the new one first.
        for (auto x : conflicts) {
            if (truth(x.attr("setAutoincreaseEnd")(entry)))
                timers.attr("timeChanged")(x);
        }
        conflicts = timers.attr("record")(entry);
        if (!conflicts.is_none())
            self.attr("session").attr("openWithCallback")(
                self.attr("finishSanityCorrection"), G("TimerSanityConflict"), conflicts);
    }
    self.attr("key_green_choice") = self.attr("REMOVE_TIMER");
    self.attr("actualizaclock")();
    return py::none();
}

py::object finishSanityCorrection(py::object self, py::object answer) {
    self.attr("finishedAdd")(answer);
    return py::none();
}

// A timer list that cannot be found (imported when the key is pressed) opens
// nothing; one that fails while the host opens it takes the host's own path.
py::object record_manager(py::object self) {
    py::object TimerEditList = found_or_none(
        [] { return py::module_::import("Screens.TimerEdit").attr("TimerEditList"); });
    if (!TimerEditList.is_none())
        self.attr("session").attr("open")(TimerEditList);
    return py::none();
}

} // namespace

void timers_methods(Methods &m) {
    m["timerAdd"] = function("timerAdd", &timerAdd, py::arg("self"));
    m["removeTimer"] = function("removeTimer", &removeTimer, py::arg("self"), py::arg("timer"));
    m["finishedAdd"] = function("finishedAdd", &finishedAdd, py::arg("self"), py::arg("answer"));
    m["finishSanityCorrection"] = function("finishSanityCorrection", &finishSanityCorrection,
                                           py::arg("self"), py::arg("answer"));
    m["record_manager"] = function("record_manager", &record_manager, py::arg("self"));
}

} // namespace jtv::commands
