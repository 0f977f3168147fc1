// The picon of the selected row: looked up once the selection has rested on a
// row for 700 ms, decoded in the background by the screen's picture loader.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;

void hide_picon(py::handle self) {
    screen_item(self, "img_picon").attr("hide")();
    screen_item(self, "tapa_picon").attr("hide")();
}

py::object actualizapiconT(py::object self) {
    display::restart_single(self.attr("picontimer"), 700);
    return py::none();
}

py::object actualizapicon(py::object self) {
    self.attr("picontimer").attr("stop")();
    py::object lst = grid(self);
    py::object row = lst.attr("cur_service");
    // No rows: nothing is selected, nothing changes.
    if (row.is_none())
        return py::none();
    py::object service = item(row, 0);
    if (!truth(service))
        return py::none();
    py::object picon = G("rutapiconS")(lst.attr("getmejor")(service));
    bool usable = truth(G("fileExists")(picon));
    if (usable) {
        // The search module's fallback picon counts as none.
        usable = !contains(picon, py::str("picon_default.png"));
    }
    if (usable)
        self.attr("picloadpicon").attr("startDecode")(picon);
    else
        hide_picon(self);
    return py::none();
}

py::object pintaPicon(py::object self, py::object picInfo) {
    py::object ptr = self.attr("picloadpicon").attr("getData")();
    if (!ptr.is_none()) {
        screen_item(self, "img_picon").attr("instance").attr("setPixmap")(ptr.attr("__deref__")());
        screen_item(self, "img_picon").attr("show")();
        screen_item(self, "tapa_picon").attr("show")();
    } else {
        hide_picon(self);
    }
    return py::none();
}

} // namespace

void picon_methods(Methods &m) {
    m["actualizapiconT"] = function("actualizapiconT", &actualizapiconT, py::arg("self"));
    m["actualizapicon"] = function("actualizapicon", &actualizapicon, py::arg("self"));
    m["pintaPicon"] = function("pintaPicon", &pintaPicon, py::arg("self"),
                               py::arg("picInfo") = py::none());
}

} // namespace jtv::guidescreen
