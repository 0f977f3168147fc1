// The time ruler component of the guide.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::guidescreen {

void define_TimelineText() {
    py::dict ns;
    ns["GUI_WIDGET"] = G("eListbox");
    set_global("TimelineText",
               make_class("TimelineText", py::make_tuple(G("HTMLComponent"), G("GUIComponent")), ns));
}

} // namespace jtv::guidescreen
