// Layout values of the guide (from the picon setting) and the timer-state icon lookup.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::startup {

namespace {

// The icons belong to the maker's channel-selection plug-in, not to this one.
const char *const kIconFolder =
    "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/vorlinSelection/qrmTeam/";

py::object nombrepix(py::object cualo) {
    py::object path = py::str(kIconFolder) + cualo + py::str(".png");
    if (!truth(G("fileExists")(path)))
        return py::none();
    return path;
}

py::object resizaLista() {
    bool picons = truth(plugin_settings().attr("show_picons").attr("value"));
    // Each value is rebound as soon as it is known: a failing fhd keeps the ones before.
    py::object fhd = G("fhd");
    if (picons) {
        set_global("items_per_page", fhd(11, 1.27));
        set_global("zeb_left16", fhd(220));
        set_global("Zeb16", fhd(40, 1.2));
    } else {
        set_global("items_per_page", fhd(14, 1));
        set_global("zeb_left16", py::int_(190));
        set_global("Zeb16", fhd(32));
    }
    py::object rows = G("items_per_page");
    set_global("ZebEPGheight", to_int(rows * G("Zeb16")));
    return py::none();
}

} // namespace

void define_nombrepix() { def("nombrepix", &nombrepix, py::arg("cualo")); }

void define_resizaLista() { def("resizaLista", &resizaLista); }

void run_resizaLista() { G("resizaLista")(); }

} // namespace jtv::startup
