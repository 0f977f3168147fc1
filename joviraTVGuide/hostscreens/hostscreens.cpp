// Extensions of the host's own screens: the event view gets a yellow
// "Single EPG" and a blue "Search" key; the EPG selection, when its
// replacement constructor is put in force, a blue "Search" key.
#include "commands/searchterm.h"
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
        // Nothing here may keep the host from starting; only the interpreter's
        // own Exception kinds are swallowed, KeyboardInterrupt and SystemExit pass.
        try {
            G("changeEventView")();
        } catch (py::error_already_set &e) {
            if (!e.matches(PyExc_Exception))
                throw;
        }
    }
    return py::none();
}

// The search module may offer no search screen (its EPGSearch is None): then
// the key does nothing, as the guide's own searches do. Opening None would
// fail only after the host had already put the screen below aside.
void open_search(py::handle self, py::object text, py::object service) {
    py::object screen = G("EPGSearch");
    if (screen.is_none())
        return;
    self.attr("session").attr("open")(screen, text, service, false);
}

// The text a search starts from: the event's name, "" without an event.
py::object event_name(py::handle event) {
    if (event.is_none())
        return py::str("");
    return event.attr("getEventName")();
}

// A zero-argument action handler bound to one screen: functools.partial holds
// the screen, so that the cycle screen -> action map -> handler -> screen is
// one the garbage collector sees (a C++ capture would hide it, and a screen
// whose constructor failed after making its handler would never be freed).
template <typename F> py::object handler(const char *name, py::object self, F &&f) {
    return py::module_::import("functools")
        .attr("partial")(py::cpp_function(std::forward<F>(f), py::name(name)), self);
}

py::object EventViewEPGSelectZEB_init(py::object self, py::object session, py::object Event,
                                      py::object Ref, py::object callback, py::object singleEPGCB,
                                      py::object multiEPGCB, py::object similarEPGCB) {
    G("Screen").attr("__init__")(self, session);
    self.attr("skinName") = py::str("EventView");
    G("EventViewBase").attr("__init__")(self, Event, Ref, callback, similarEPGCB);
    screen_item(self, "key_yellow").attr("setText")(tr("Single EPG"));
    screen_item(self, "key_blue").attr("setText")(tr("Search"));

    py::object yellowPressed = handler("yellowPressed", self, [](py::object self) {
        py::object serviceref = self.attr("currentService").attr("ref");
        if (truth(serviceref))
            self.attr("session").attr("open")(G("zebEPGSelection"), serviceref);
    });
    py::object bluePressed = handler("bluePressed", self, [](py::object self) {
        py::object event = self.attr("event");
        py::object serviceref = self.attr("currentService");
        py::object name = event_name(event);
        py::object text = commands::searchTermForEvent(name);
        open_search(self, text, serviceref);
    });
    py::dict actions;
    actions["openSingleServiceEPG"] = yellowPressed;
    actions["openMultiServiceEPG"] = bluePressed;
    py::list contexts;
    contexts.append("EventViewEPGActions");
    self.attr("__setitem__")("epgactions", G("ActionMap")(contexts, actions));
    return py::none();
}

py::object EPGSelection_init(py::object self, py::object session, py::object service,
                             py::object zapFunc, py::object eventid, py::object bouquetChangeCB,
                             py::object serviceChangeCB) {
    G("baseEPGSelection__init__")(self, session, service, zapFunc, eventid, bouquetChangeCB,
                                  serviceChangeCB);
    py::object type = self.attr("type");
    if (eq(type, G("EPG_TYPE_MULTI")))
        return py::none(); // a multi-service EPG keeps the host's own blue key
    py::object bluePressed = handler("bluePressed", self, [](py::object self) {
        py::object cur = screen_item(self, "list").attr("getCurrent")();
        py::object event = item(cur, 0);
        py::object name = event_name(event);
        py::object href = item(cur, 1);
        py::object text = commands::searchTermForEvent(name);
        open_search(self, text, href);
    });
    py::dict actions;
    actions["blue"] = bluePressed;
    py::list contexts;
    contexts.append("EPGSelectActions");
    // Asked before the host's own map of the screen, which also takes "blue" at
    // the default priority and, bound first, would keep the key from this one.
    self.attr("__setitem__")("epgsearch_actions", G("ActionMap")(contexts, actions, -1));
    screen_item(self, "key_blue").attr("text") = tr("Search");
    return py::none();
}

} // namespace

void define_changeEventView() { def("changeEventView", &changeEventView); }

void define_screen_constructors() {
    set_global("baseEPGSelection__init__", py::none());
    set_global("EPGSelection__init__",
               function("EPGSelection_init", &EPGSelection_init, py::arg("self"),
                        py::arg("session"), py::arg("service"), py::arg("zapFunc") = py::none(),
                        py::arg("eventid") = py::none(), py::arg("bouquetChangeCB") = py::none(),
                        py::arg("serviceChangeCB") = py::none()));
    set_global("EventViewEPGSelectZEB__init__",
               function("EventViewEPGSelectZEB_init", &EventViewEPGSelectZEB_init,
                        py::arg("self"), py::arg("session"), py::arg("Event"), py::arg("Ref"),
                        py::arg("callback") = py::none(), py::arg("singleEPGCB") = py::none(),
                        py::arg("multiEPGCB") = py::none(), py::arg("similarEPGCB") = py::none()));
}

void define_autostart() { def("autostart", &autostart, py::arg("reason")); }

} // namespace jtv::hostscreens
