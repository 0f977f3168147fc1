#include "commands/commands.h"

namespace jtv::commands {

void add_guide_commands(py::dict ns) {}

} // namespace jtv::commands
