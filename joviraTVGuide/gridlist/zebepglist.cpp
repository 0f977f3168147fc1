// The grid list component: class body in the order of its operations.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::gridlist {

void define_ZebEPGList() {
    py::dict ns;
    ns["GUI_WIDGET"] = G("eListbox");
    set_global("ZebEPGList", make_class("ZebEPGList", py::make_tuple(G("EPGList")), ns));
}

} // namespace jtv::gridlist
