#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void details_methods(Methods &m) {}

} // namespace jtv::guidescreen
