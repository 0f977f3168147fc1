// Methods of the guide screen class that display and navigate.
#pragma once

#include "pyglue.h"

namespace jtv::guidescreen {

// Adds the display and navigation methods to the class namespace.
void add_screen_methods(py::dict ns);

} // namespace jtv::guidescreen
