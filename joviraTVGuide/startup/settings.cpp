// Settings, skin and the module values created at import.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::startup {

void define_settings() {
    py::object plugins = G("config").attr("plugins");
    plugins.attr("joviraTVGuide") = G("ConfigSubsection")();
    py::object section = plugins.attr("joviraTVGuide");
    section.attr("show_picons") = G("ConfigYesNo")(py::arg("default") = true);
    section.attr("show_colors") = G("ConfigYesNo")(py::arg("default") = true);
}

void load_skin() {
    // The plug-in directory is asked before the menu plug-in is; the pieces are
    // joined as they are, the directory ending in "/".
    py::object path = G("resolveFilename")(G("SCOPE_PLUGINS"));
    path = path + py::str("Extensions/quormMenu/qrmPlugins/joviraTVGuide/skins/");
    path = path + py::str(truth(G("esHD")()) ? "skinsHD.xml" : "skins.xml");
    G("loadSkin")(path, py::arg("replace") = false);
}

void define_flow_variables() {
    set_global("Session", py::none());
    set_global("Servicelist", py::none());
    set_global("zeb_bouquets", py::list());
    set_global("man_bouquets", py::none());
    set_global("bouquetSel", py::none());
    set_global("epg_bouquet", py::none());
    set_global("dlg_stack", py::list());
}

void define_date_fields() {
    set_global("prev_time", G("ConfigClock")(py::arg("default") = G("time")()));
    py::object now = G("time")();
    py::object format = tr("%d.%B %Y");
    set_global("prev_fecha", G("ConfigDateTime")(py::arg("default") = now,
                                                  py::arg("formatstring") = format,
                                                  py::arg("increment") = 86400));
}

void define_fixed_values() {
    set_global("ZebPrimetime1", py::int_(22));
    set_global("ZebPrimetime2", py::int_(0));
    set_global("prev_time_period", py::int_(240));
    set_global("Zeb_Fontsize", py::int_(18));
    set_global("Zeb_Left_Fontsize", py::int_(20));
    set_global("Zeb_Timeline", py::int_(20));
    // Read by the guide's first fill: true would select the first row instead
    // of the playing service's.
    set_global("channel1", py::bool_(false));
}

void define_layout_values() {
    // Placeholders until resizaLista runs a few steps later.
    set_global("items_per_page", py::int_(14));
    set_global("zeb_left16", py::int_(190));
    set_global("overjump", py::bool_(false));
    set_global("Zeb16", py::int_(46));
    py::object rows = G("items_per_page");
    set_global("ZebEPGheight", to_int(rows * G("Zeb16")));
}

} // namespace jtv::startup
