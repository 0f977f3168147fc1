#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void timeruler_methods(Methods &m) {}

} // namespace jtv::guidescreen
