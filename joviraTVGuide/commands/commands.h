// The guide's commands: methods of the guide screen class, one file per group;
// each group adds its method objects by name (guide_commands.cpp gathers them).
#pragma once

#include "pyglue.h"

#include <map>
#include <string>

namespace jtv::commands {

using Methods = std::map<std::string, py::object>;

void timers_methods(Methods &m);    // record timers: add, conflicts, removal, timer list
void zap_methods(Methods &m);       // zap commands
void menus_methods(Methods &m);     // options and search menus with their handler
void search_methods(Methods &m);    // programme-guide search and movie-database lookup
void eventinfo_methods(Methods &m); // event information and similar events

// Adds the command methods to the guide screen's class namespace.
void add_guide_commands(py::dict ns);

} // namespace jtv::commands
