// The module `plugin` of the package Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.
// Its initialiser runs the whole import in source order; a failing step ends
// the import with that step's own exception and keeps what earlier steps did.
#include "pyglue.h"
#include "subsystems.h"

namespace {

PyModuleDef g_def = {PyModuleDef_HEAD_INIT, "plugin", nullptr, -1, nullptr,
                     nullptr, nullptr, nullptr, nullptr};

void run_import() {
    using namespace jtv;
    startup::import_host_names();
    startup::define_settings();
    startup::define_nombrepix();
    startup::load_skin();
    startup::read_keymap();
    startup::define_flow_variables();
    commands::define_ZebViewSimple();
    startup::import_event_view_select();
    hostscreens::define_changeEventView();
    hostscreens::define_screen_constructors();
    startup::define_date_fields();
    startup::define_fixed_values();
    startup::define_layout_values();
    startup::define_resizaLista();
    startup::run_resizaLista();
    gridlist::define_ZebEPGList();
    guidescreen::define_TimelineText();
    guidescreen::define_joviraTVGuide();
    startup::define_entry_flow();
    hostscreens::define_autostart();
}

} // namespace

extern "C" PYBIND11_EXPORT PyObject *PyInit_plugin() {
    // pybind11's shared state before anything uses it, as PYBIND11_MODULE does.
    pybind11::detail::get_internals();
    // Created inside the importing package's context, so the module's name is
    // the full dotted one and the package's siblings resolve against it.
    PyObject *m = PyModule_Create(&g_def);
    if (!m)
        return nullptr;
    try {
        py::module_ mod = py::reinterpret_steal<py::module_>(m);
        jtv::set_module_dict(mod.attr("__dict__"));
        run_import();
        return mod.release().ptr();
    } catch (py::error_already_set &e) {
        e.restore();
    } catch (const std::exception &e) {
        PyErr_SetString(PyExc_SystemError, e.what());
    }
    return nullptr;
}
