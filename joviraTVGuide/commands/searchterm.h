// The search text for an event name, shared by every Search key of the system.
#pragma once

#include "pyglue.h"

namespace jtv::commands {

// "xNAx" for an empty name or one that is, ignoring case, the translated
// "No Information" (also in round brackets); otherwise the name unchanged.
py::object searchTermForEvent(py::object name);

} // namespace jtv::commands
