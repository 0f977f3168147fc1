// Helpers shared by the guide's commands.
#pragma once

#include "pyglue.h"

#include <utility>

namespace jtv::commands {

// Runs f; any Python failure inside it is dropped. Used only for the steps
// that are optional by design (reading the selection for a menu row or a
// search, the movie-database plug-in): there every failure, whatever its
// kind, means "leave this step out".
template <typename F> bool guarded(F &&f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (py::error_already_set &) {
        return false;
    } catch (py::builtin_exception &) { // cast errors among them
        return false;
    }
}

// The movie-database lookup of the title under the grid cursor (search.cpp).
void lookupInMovieDatabase(py::object self);

} // namespace jtv::commands
