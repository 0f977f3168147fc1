#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void picon_methods(Methods &m) {}

} // namespace jtv::guidescreen
