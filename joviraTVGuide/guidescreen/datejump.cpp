#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void datejump_methods(Methods &m) {}

} // namespace jtv::guidescreen
