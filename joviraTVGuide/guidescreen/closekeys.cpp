#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void closekeys_methods(Methods &m) {}

} // namespace jtv::guidescreen
