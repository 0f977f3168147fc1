#include "commands/commands.h"

namespace jtv::commands {

void menus_methods(Methods &m) {}

} // namespace jtv::commands
