// The guide screen's class body is assembled from pieces, one file each; every
// piece adds its method objects by name (screen_methods.cpp gathers them).
#pragma once

#include "pyglue.h"

#include <map>
#include <string>

namespace jtv::guidescreen {

using Methods = std::map<std::string, py::object>;

void construction_methods(Methods &m); // constructor, widgets, key maps, timers
void loadcycle_methods(Methods &m);    // first show, deferred fill, layout and view toggles
void closekeys_methods(Methods &m);    // close, standby and bouquet keys
void timeruler_methods(Methods &m);    // the ruler's driver on the screen
void selection_methods(Methods &m);    // selection callback, overlay, date line
void picon_methods(Methods &m);        // picon of the selected row
void navigation_methods(Methods &m);   // time and row navigation keys
void datejump_methods(Methods &m);     // date and time jump
void details_methods(Methods &m);      // delayed genre, timer state and picon details

// Adds the display and navigation methods to the class namespace.
void add_screen_methods(py::dict ns);

} // namespace jtv::guidescreen
