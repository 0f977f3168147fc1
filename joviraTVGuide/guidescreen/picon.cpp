// The picon of the selected row: looked up once the selection has rested on a
// row for 700 ms, decoded in the background by the screen's picture loader.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;

void hide_picon(py::handle self) {
    screen_item(self, "img_picon").attr(JN("hide"))();
    screen_item(self, "tapa_picon").attr(JN("hide"))();
}

py::object actualizapiconT(py::object self) {
    display::restart_single(self.attr(JN("picontimer")), 700);
    return py::none();
}

py::object actualizapicon(py::object self) {
    self.attr(JN("picontimer")).attr(JN("stop"))();
    py::object lst = grid(self);
    py::object row = lst.attr(JN("cur_service"));
    // No rows: nothing is selected, nothing changes.
    if (row.is_none())
        return py::none();
    py::object service = item(row, 0);
    if (!truth(service))
        return py::none();
    py::object picon = G(JN("rutapiconS"))(lst.attr(JN("getmejor"))(service));
    bool usable = truth(G(JN("fileExists"))(picon));
    if (usable) {
        // The search module's fallback picon counts as none.
        usable = !contains(picon, py::str("picon_default.png"));
    }
    if (usable)
        self.attr(JN("picloadpicon")).attr(JN("startDecode"))(picon);
    else
        hide_picon(self);
    return py::none();
}

py::object pintaPicon(py::object self, py::object picInfo) {
    py::object ptr = self.attr(JN("picloadpicon")).attr(JN("getData"))();
    if (!ptr.is_none()) {
        py::object widget = screen_item(self, "img_picon").attr(JN("instance"));
        widget.attr(JN("setPixmap"))(ptr.attr(JN("__deref__"))());
        screen_item(self, "img_picon").attr(JN("show"))();
        screen_item(self, "tapa_picon").attr(JN("show"))();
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
