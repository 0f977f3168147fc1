// The date and time jump: the host's date-and-time input, pre-filled four
// hours after the selected event (or now), and the refill from the chosen moment.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;

py::object enterDateTime(py::object self) {
    py::object t = G("localtime")(G("time")());
    try {
        py::object event = item(grid(self).attr("getCurrent")(), 0);
        if (!event.is_none())
            t = G("localtime")(event.attr("getBeginTime")() + py::int_(14400));
    } catch (py::error_already_set &e) {
        display::swallow_exception(e);
    }
    py::object strftime = G("strftime");
    py::object day = py::str(to_int(strftime(py::str("%d"), t)));
    py::object month = strftime(py::str("%m"), t);
    py::object year = strftime(py::str("%Y"), t);
    py::object text = day + py::str(" ") + month + py::str(" ") + year;
    py::object midnight = G("mktime")(G("strptime")(text, py::str("%d %m %Y")));

    set_global("prev_fecha",
               G("ConfigDateTime")(py::arg("default") = midnight,
                                   py::arg("formatstring") = tr("%d.%B %Y"),
                                   py::arg("increment") = 86400));
    set_global("prev_time", G("ConfigClock")(py::arg("default") = G("mktime")(t)));
    py::object open = self.attr("session").attr("openWithCallback");
    py::object on_close = self.attr("onDateTimeInputClosed");
    py::object input = G("TimeDateInput");
    py::object clock = G("prev_time");
    py::object date = G("prev_fecha");
    py::object dlg = open(on_close, input, clock, date);
    dlg.attr("setTitle")(tr("Enter Date Time") + py::str(" "));
    return py::none();
}

py::object onDateTimeInputClosed(py::object self, py::object ret) {
    // A long EXIT closes the input with a bare truth value instead of a
    // tuple; like every answer without a chosen moment it changes nothing.
    py::ssize_t n;
    try {
        n = length(ret);
    } catch (py::error_already_set &e) {
        if (!e.matches(PyExc_TypeError))
            throw;
        return py::none();
    }
    if (n > 1 && truth(item(ret, 0))) {
        py::object moment = item(ret, 1);
        self.attr("ask_time") = moment;
        py::object lst = grid(self);
        lst.attr("resetOffset")();
        lst.attr("fillZebTVGuide")(self.attr("services"), moment);
        self.attr("moveTimeLines")(true);
    }
    return py::none();
}

} // namespace

void datejump_methods(Methods &m) {
    m["enterDateTime"] = function("enterDateTime", &enterDateTime, py::arg("self"));
    m["onDateTimeInputClosed"] = function("onDateTimeInputClosed", &onDateTimeInputClosed,
                                          py::arg("self"), py::arg("ret"));
}

} // namespace jtv::guidescreen
