// What each subsystem contributes to the module, called by the initialiser in
// the order of the import (plugin.cpp). Each function binds module names.
#pragma once

namespace jtv {

namespace startup {
void import_host_names();        // the import table
void define_settings();          // config.plugins.joviraTVGuide
void define_nombrepix();
void load_skin();
void read_keymap();              // the guide's own keymap.xml
void define_flow_variables();    // Session, Servicelist, ... dlg_stack
void import_event_view_select();
void define_date_fields();       // prev_time, prev_fecha
void define_fixed_values();
void define_layout_values();
void define_resizaLista();
void run_resizaLista();
void define_entry_flow();        // zapToService ... main
} // namespace startup

namespace commands {
void define_ZebViewSimple();
}

namespace hostscreens {
void define_changeEventView();
void define_screen_constructors(); // baseEPGSelection__init__ and the two constructors
void define_autostart();
} // namespace hostscreens

namespace gridlist {
void define_ZebEPGList();
}

namespace guidescreen {
void define_TimelineText();
void define_joviraTVGuide();
} // namespace guidescreen

} // namespace jtv
