// How the guide ends and reaches other bouquets. The guide closes with
// closeRecursive, which the entry flow's close callback reads to unwind the
// whole dialog stack.
#include "guidescreen/guidescreen.h"
#include "startup/entryflow.h"

namespace jtv::guidescreen {

namespace {

py::object ZebClose(py::object self) {
    self.attr("closeRecursive") = py::bool_(true);
    self.attr("closeScreen")();
    return py::none();
}

py::object closeScreen(py::object self) {
    // Cleared first: no grid is published once the guide is on its way out,
    // even when the host close fails.
    set_global("ZebList", py::none());
    self.attr("close")(self.attr("closeRecursive"));
    return py::none();
}

py::object apagar(py::object self) {
    py::module_ standby = py::module_::import("Screens.Standby");
    G("Notifications").attr("AddNotification")(standby.attr("Standby"));
    self.attr("ZebClose")();
    return py::none();
}

// Without bouquets (the channel list's list of bouquets could not be read,
// or it holds none) there is nothing to choose: the host's selector cannot be
// built on None, and an empty one would hand None back on OK.
py::object ZebBouquetlist(py::object self) {
    if (!truth(G("bouquets")))
        return py::none();
    startup::open_bouquet_selector();
    return py::none();
}

void step(py::object self, int direction) {
    py::object cb = self.attr("bouquetChangeCB");
    if (truth(cb))
        cb(direction, self);
}

py::object nextBouquet(py::object self) {
    step(self, 1);
    return py::none();
}

py::object prevBouquet(py::object self) {
    step(self, -1);
    return py::none();
}

} // namespace

void closekeys_methods(Methods &m) {
    m["ZebClose"] = function("ZebClose", &ZebClose, py::arg("self"));
    m["closeScreen"] = function("closeScreen", &closeScreen, py::arg("self"));
    m["apagar"] = function("apagar", &apagar, py::arg("self"));
    m["ZebBouquetlist"] = function("ZebBouquetlist", &ZebBouquetlist, py::arg("self"));
    m["nextBouquet"] = function("nextBouquet", &nextBouquet, py::arg("self"));
    m["prevBouquet"] = function("prevBouquet", &prevBouquet, py::arg("self"));
}

} // namespace jtv::guidescreen
