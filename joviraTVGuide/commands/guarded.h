// Helpers shared by the guide's commands.
#pragma once

#include "pyglue.h"

#include <utility>

namespace jtv::commands {

// Runs f; any Python failure inside it is dropped. Used only for the steps
// that are optional by design (reading the selection for a menu row or a
// search, the movie-database plug-in): there every failure, whatever its
// kind, means "leave this step out".
template <typename F> void guarded(F &&f) {
    try {
        std::forward<F>(f)();
    } catch (py::error_already_set &) {
    } catch (py::builtin_exception &) { // cast errors among them
    }
}

// What find() answers (a screen class, a plug-in's function), or None when
// finding it fails in any way: then nothing opens and the guide stays usable.
// Only the finding is guarded, never the open that follows: the host ends and
// hides the guide before it builds the new screen, so a failure there leaves
// no screen to carry on with, and it takes the host's own path.
template <typename F> py::object found_or_none(F &&find) {
    py::object found = py::none();
    guarded([&] { found = std::forward<F>(find)(); });
    return found;
}

// The grid's selected cell: (event, ServiceReference), either None where the
// grid has no event or no row there.
inline py::object selected_cell(py::handle self) {
    return screen_item(self, "list").attr("getCurrent")();
}

// Whether a service reference is an alternatives group.
inline bool is_group(py::handle ref) {
    py::object flags = ref.attr("flags");
    py::object group_flag = G("eServiceReference").attr("isGroup");
    return truth(flags & group_flag);
}

// The host's best playable member of an alternatives group.
inline py::object best_playable_member(py::handle group) {
    return G("getBestPlayableServiceReference")(group, G("eServiceReference")(), true);
}

// The movie-database lookup of the title under the grid cursor (search.cpp).
void lookupInMovieDatabase(py::object self);

} // namespace jtv::commands
