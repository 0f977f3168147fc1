#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void selection_methods(Methods &m) {}

} // namespace jtv::guidescreen
