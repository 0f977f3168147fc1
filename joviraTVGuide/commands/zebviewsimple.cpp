// The guide's own event view: the host's event view (skin, details, next and
// previous steps through the guide's callback) with a blue Search key that
// searches the event under the guide's grid cursor.
#include "commands/guarded.h"
#include "commands/searchterm.h"
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::commands {

namespace {

py::object init(py::object self, py::object session, py::object Event, py::object Ref,
                py::object callback, py::object similarEPGCB) {
    G("Screen").attr("__init__")(self, session);
    self.attr("skinName") = py::str("EventView");
    G("EventViewBase").attr("__init__")(self, Event, Ref, callback, similarEPGCB);
    screen_item(self, "key_blue").attr("setText")(tr("Search"));
    py::dict actions;
    actions["CBlue"] = py::make_tuple(self.attr("ZebSearch"), tr("Search"));
    self.attr("__setitem__")(py::str("Zebman"),
                             G("HelpableActionMap")(self, py::str("CTVGuideActions"), actions));
    return py::none();
}

// The search follows the guide's cursor, which every step of the view has
// moved to the event shown; without an open guide, a selected row or an
// event there it searches "xNAx" on no service.
py::object ZebSearch(py::object self) {
    py::object href = py::none();
    py::object name = py::str("");
    guarded([&] {
        py::object cur = G("ZebList").attr("getCurrent")();
        py::object n = item(cur, 0).attr("getEventName")();
        py::object s = item(cur, 1);
        name = n;
        href = s;
    });
    py::object text = searchTermForEvent(name);
    py::object screen = G("EPGSearch");
    if (screen.is_none())
        return py::none();
    self.attr("session").attr("open")(screen, text, href, false);
    return py::none();
}

} // namespace

void define_ZebViewSimple() {
    py::dict ns;
    // pybind11 treats a function named "__init__" as a constructor of its own
    // classes; the method keeps its class-dict name only.
    ns["__init__"] = function("ZebViewSimple_init", &init, py::arg("self"), py::arg("session"),
                              py::arg("Event"), py::arg("Ref"), py::arg("callback") = py::none(),
                              py::arg("similarEPGCB") = py::none());
    ns["ZebSearch"] = function("ZebSearch", &ZebSearch, py::arg("self"));
    py::object screen = G("Screen");
    py::object view = G("EventViewBase");
    set_global("ZebViewSimple", make_class("ZebViewSimple", py::make_tuple(screen, view), ns));
}

} // namespace jtv::commands
