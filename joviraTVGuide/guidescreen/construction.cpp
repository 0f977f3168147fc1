#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void construction_methods(Methods &m) {}

} // namespace jtv::guidescreen
