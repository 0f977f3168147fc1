#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void navigation_methods(Methods &m) {}

} // namespace jtv::guidescreen
