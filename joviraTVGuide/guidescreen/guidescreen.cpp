// The guide screen: its class body is made of the display and navigation
// methods (this folder) and the commands (commands/).
#include "guidescreen/guidescreen.h"
#include "commands/commands.h"
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::guidescreen {

void define_joviraTVGuide() {
    py::dict ns;
    ns["EMPTY"] = 0;
    ns["ADD_TIMER"] = 1;
    ns["REMOVE_TIMER"] = 2;
    add_screen_methods(ns);
    commands::add_guide_commands(ns);
    py::object screen = G("Screen");
    py::object helpable = G("HelpableScreen");
    set_global("joviraTVGuide", make_class("joviraTVGuide", py::make_tuple(screen, helpable), ns));
}

} // namespace jtv::guidescreen
