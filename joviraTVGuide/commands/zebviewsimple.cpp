// The guide's own event view screen.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::commands {

void define_ZebViewSimple() {
    py::dict ns;
    set_global("ZebViewSimple",
               make_class("ZebViewSimple", py::make_tuple(G("Screen"), G("EventViewBase")), ns));
}

} // namespace jtv::commands
