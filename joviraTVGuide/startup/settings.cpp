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

namespace {

const char *const kPluginFolder = "Extensions/quormMenu/qrmPlugins/joviraTVGuide/";

// Whether the host's loadSkin takes `replace` as a keyword: a parameter of that
// name or **kwargs, as a loader extended for that keyword has. The loaders of
// the images in use have (filename, scope, desktop, screenID) or, on old ones,
// (name, scope), and raise TypeError for the keyword; one whose parameters
// cannot be read gets none.
bool takes_replace(py::handle load_skin) {
    py::object inspect = py::module_::import("inspect");
    py::object signature;
    try {
        signature = inspect.attr("signature")(load_skin);
    } catch (py::error_already_set &e) {
        if (!e.matches(PyExc_ValueError) && !e.matches(PyExc_TypeError))
            throw;
        return false;
    }
    py::object kinds = inspect.attr("Parameter");
    for (py::handle p : signature.attr("parameters").attr("values")()) {
        py::object kind = p.attr("kind");
        if (eq(kind, kinds.attr("VAR_KEYWORD")))
            return true;
        if (eq(p.attr("name"), py::str("replace")) && ne(kind, kinds.attr("POSITIONAL_ONLY")) &&
            ne(kind, kinds.attr("VAR_POSITIONAL")))
            return true;
    }
    return false;
}

} // namespace

void load_skin() {
    // The plug-in directory is asked before the menu plug-in is; the pieces are
    // joined as they are, the directory ending in "/".
    py::object path = G("resolveFilename")(G("SCOPE_PLUGINS"));
    path = path + py::str(kPluginFolder) + py::str("skins/");
    path = path + py::str(truth(G("esHD")()) ? "skinsHD.xml" : "skins.xml");
    py::object load = G("loadSkin");
    py::object loaded =
        takes_replace(load) ? load(path, py::arg("replace") = false) : load(path);
    // The host's loader reports a file it cannot read or parse and answers
    // False; without its screen the guide cannot be drawn, so the import ends.
    if (loaded.is(py::bool_(false))) {
        PyErr_SetObject(PyExc_RuntimeError,
                        py::str("cannot load the skin file {}").format(path).ptr());
        throw py::error_already_set();
    }
}

void read_keymap() {
    // The host reads keymap.xml only in the top-level plug-in folders, and this
    // one lies inside the menu plug-in's. Its domain is unbound first, so a
    // second reading (a reload of the plug-in) binds no key twice.
    py::object path = G("resolveFilename")(G("SCOPE_PLUGINS"));
    path = path + py::str(kPluginFolder) + py::str("keymap.xml");
    py::module_ parser = py::module_::import("keymapparser");
    parser.attr("removeKeymap")(path);
    parser.attr("readKeymap")(path);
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
