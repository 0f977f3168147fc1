#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void loadcycle_methods(Methods &m) {}

} // namespace jtv::guidescreen
