// The guide screen.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::guidescreen {

void define_joviraTVGuide() {
    py::dict ns;
    ns["EMPTY"] = 0;
    ns["ADD_TIMER"] = 1;
    ns["REMOVE_TIMER"] = 2;
    set_global("joviraTVGuide",
               make_class("joviraTVGuide", py::make_tuple(G("Screen"), G("HelpableScreen")), ns));
}

} // namespace jtv::guidescreen
