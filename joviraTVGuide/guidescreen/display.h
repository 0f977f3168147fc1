// Private helpers of the guide's selection display, picon, navigation, date
// jump, event details and time ruler: the grid, swallowed failures, timers and
// the few Python operations those files share.
#pragma once

#include "pyglue.h"

namespace jtv::guidescreen::display {

// The grid list of the guide.
inline py::object grid(py::handle self) { return screen_item(self, "list"); }

// Rethrows what is not an Exception (KeyboardInterrupt, SystemExit, ...).
inline void swallow_exception(py::error_already_set &e) {
    if (!e.matches(PyExc_Exception))
        throw;
}

// Restarts a host timer as a single shot.
inline void restart_single(py::handle timer, int ms) {
    timer.attr("stop")();
    timer.attr("start")(ms, true);
}

// str(o) == str(p): the texts of two values compared.
inline bool same_text(py::handle a, py::handle b) { return py::str(a).equal(py::str(b)); }

// a / b with Python's true division.
inline py::object truediv(py::handle a, py::handle b) {
    return checked(PyNumber_TrueDivide(a.ptr(), b.ptr()));
}

} // namespace jtv::guidescreen::display
