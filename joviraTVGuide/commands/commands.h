// The guide's commands: methods of the guide screen class.
#pragma once

#include "pyglue.h"

namespace jtv::commands {

// Adds the command methods to the guide screen's class namespace.
void add_guide_commands(py::dict ns);

} // namespace jtv::commands
