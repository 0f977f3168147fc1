// The user's way into the guide: main, the bouquet flow and the dialog stack.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::startup {

void define_entry_flow() {
    // Filled in with the entry flow.
}

} // namespace jtv::startup
