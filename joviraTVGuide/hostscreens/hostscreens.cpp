// Extensions of the host's own event view and EPG selection screens.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::hostscreens {

namespace {

py::object changeEventView() {
    G("EventViewEPGSelect").attr("__init__") = G("EventViewEPGSelectZEB__init__");
    return py::none();
}

py::object autostart(py::object reason, py::kwargs) {
    if (eq(reason, py::int_(0))) {
        // A failure here must not keep the host from starting.
        try {
            G("changeEventView")();
        } catch (py::error_already_set &e) {
            if (!e.matches(PyExc_Exception))
                throw;
        }
    }
    return py::none();
}

py::object not_built(const char *what) {
    PyErr_Format(PyExc_NotImplementedError, "%s is not available in this build", what);
    throw py::error_already_set();
}

} // namespace

void define_changeEventView() { def("changeEventView", &changeEventView); }

void define_screen_constructors() {
    set_global("baseEPGSelection__init__", py::none());
    def("EPGSelection__init__",
        [](py::object self, py::object session, py::object service, py::object zapFunc,
           py::object eventid, py::object bouquetChangeCB, py::object serviceChangeCB) {
            return not_built("EPGSelection__init__");
        },
        py::arg("self"), py::arg("session"), py::arg("service"), py::arg("zapFunc") = py::none(),
        py::arg("eventid") = py::none(), py::arg("bouquetChangeCB") = py::none(),
        py::arg("serviceChangeCB") = py::none());
    def("EventViewEPGSelectZEB__init__",
        [](py::object self, py::object session, py::object Event, py::object Ref,
           py::object callback, py::object singleEPGCB, py::object multiEPGCB,
           py::object similarEPGCB) { return not_built("EventViewEPGSelectZEB__init__"); },
        py::arg("self"), py::arg("session"), py::arg("Event"), py::arg("Ref"),
        py::arg("callback") = py::none(), py::arg("singleEPGCB") = py::none(),
        py::arg("multiEPGCB") = py::none(), py::arg("similarEPGCB") = py::none());
}

void define_autostart() { def("autostart", &autostart, py::arg("reason")); }

} // namespace jtv::hostscreens
