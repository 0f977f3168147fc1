#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void add_screen_methods(py::dict ns) {}

} // namespace jtv::guidescreen
