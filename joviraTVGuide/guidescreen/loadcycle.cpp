// The load cycle: the first show puts up the loading text and fills the grid
// 100 ms later, so the screen appears before the EPG query runs; later shows
// only refresh the selected event's details. Also the layout that follows the
// module's layout values and the two view toggles.
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

py::object almostrar(py::object self) {
    if (truth(self.attr("iniciadoLista"))) {
        self.attr("iniciadoLista") = py::bool_(false);
        self.attr("alInicio")();
    } else {
        self.attr("actualizaclock")();
    }
    return py::none();
}

py::object alInicio(py::object self) {
    screen_item(self, "espera").attr("setText")(tr("Loading epg data..."));
    for (const char *name :
         {"list", "timeline_now", "selector", "selectorservice", "selectorpixmap", "selector_r"})
        screen_item(self, name).attr("hide")();
    self.attr("cargaguia").attr("start")(100, true);
    return py::none();
}

py::object setServices(py::object self, py::object services) {
    self.attr("services") = services;
    self.attr("alInicio")();
    return py::none();
}

py::object reajusta(py::object self) {
    py::object list = screen_item(self, "list");
    py::object alto = G("ZebEPGheight");
    py::object ancho = list.attr("instance").attr("size")().attr("width")();
    list.attr("instance").attr("resize")(G("eSize")(ancho, alto));
    // The bouquet name stands over the service column (zeb_left16 wide); the
    // loading text covers the event columns beside it.
    py::object nom = screen_item(self, "nom_lista").attr("instance");
    py::object nom_w = G("zeb_left16") - py::int_(2);
    py::object nom_h = nom.attr("size")().attr("height")();
    nom.attr("resize")(G("eSize")(nom_w, nom_h));
    py::object espera_w = ancho - G("zeb_left16");
    py::object pos = list.attr("instance").attr("position")();
    py::object espera = screen_item(self, "espera").attr("instance");
    py::object pos_x = pos.attr("x")();
    py::object espera_x = pos_x + G("zeb_left16");
    py::object espera_y = pos.attr("y")();
    espera.attr("move")(G("ePoint")(espera_x, espera_y));
    espera.attr("resize")(G("eSize")(espera_w, alto));
    list.attr("setItemsPerPage")();
    return py::none();
}

py::object onCreate(py::object self) {
    self.attr("reajusta")();
    py::object list = screen_item(self, "list");
    if (eq(list.attr("epgcache"), py::none()))
        list.attr("epgcache") = G("eEPGCache").attr("getInstance")();
    py::object nav = self.attr("session").attr("nav");
    list.attr("curr_refzeb") = nav.attr("getCurrentlyPlayingServiceReference")();
    // The fill anchors the window at ask_time but keeps the page offset, which
    // would draw rows and ruler for another window than the one queried: a
    // refill after paging starts at the requested time again. The ruler only
    // redraws by itself when a line moves, so it is re-sent whenever the
    // refill shows another window than before (after paging, or after a jump
    // to now or to prime time, which leave ask_time alone).
    py::object before = list.attr("time_base").is_none() ? py::object(py::none())
                                                         : list.attr("getTimeBase")();
    list.attr("resetOffset")();
    list.attr("fillZebTVGuide")(self.attr("services"), self.attr("ask_time"));
    bool moved = !before.is_none() && !eq(before, list.attr("getTimeBase")());
    screen_item(self, "espera").attr("setText")(py::str(" "));
    for (const char *name : {"list", "selector", "selectorservice", "selectorpixmap"})
        screen_item(self, name).attr("show")();
    list.attr("moveToService")(nav.attr("getCurrentlyPlayingServiceReference")());
    // The current-time marker is left to the ruler, which shows it only while
    // now lies inside the window.
    if (moved)
        self.attr("moveTimeLines")(true);
    else
        self.attr("moveTimeLines")();
    if (truth(G("channel1")))
        list.attr("instance").attr("moveSelectionTo")(0);
    py::object size = screen_item(self, "img_picon").attr("instance").attr("size")();
    py::object loader = self.attr("picloadpicon");
    py::object size_w = size.attr("width")();
    py::object size_h = size.attr("height")();
    loader.attr("setPara")(py::make_tuple(size_w, size_h, 1, 1, 1, 1, py::str("#000000")));
    self.attr("actualizapiconT")();
    return py::none();
}

void toggle(py::object self, const char *setting) {
    py::object section = plugin_settings();
    py::object entry = section.attr(setting);
    entry.attr("value") = py::bool_(!truth(entry.attr("value")));
    entry.attr("save")();
    section.attr("save")();
    G("resizaLista")();
    self.attr("onCreate")();
}

py::object cambiaVista(py::object self) {
    toggle(self, "show_picons");
    return py::none();
}

py::object cambiaColores(py::object self) {
    toggle(self, "show_colors");
    return py::none();
}

} // namespace

void loadcycle_methods(Methods &m) {
    m["almostrar"] = function("almostrar", &almostrar, py::arg("self"));
    m["alInicio"] = function("alInicio", &alInicio, py::arg("self"));
    m["onCreate"] = function("onCreate", &onCreate, py::arg("self"));
    m["setServices"] = function("setServices", &setServices, py::arg("self"), py::arg("services"));
    m["reajusta"] = function("reajusta", &reajusta, py::arg("self"));
    m["cambiaVista"] = function("cambiaVista", &cambiaVista, py::arg("self"));
    m["cambiaColores"] = function("cambiaColores", &cambiaColores, py::arg("self"));
}

} // namespace jtv::guidescreen
