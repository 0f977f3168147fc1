// Opening a guide through the host. When the open fails after the guide's
// constructor ran (its skin, the grid's widget hooks, execBegin), the guide is
// never shown and never closed, so nothing of it may stay behind: its timers
// would call into a grid that never filled, from the host's main loop.
#pragma once

#include "pyglue.h"

#include <functional>

namespace jtv::guidescreen {

// Runs open() and answers what it answers. When it raises, the guide
// constructed meanwhile (if any) stops its timers and ZebList gets back the
// value it had before (None when no guide had set it); then the failure goes on to the caller unchanged.
py::object open_guide(const std::function<py::object()> &open);

// Called at the end of the guide's constructor: makes it the guide of the open
// under way.
void constructed(py::handle guide);

} // namespace jtv::guidescreen
