#include "commands/commands.h"

namespace jtv::commands {

void timers_methods(Methods &m) {}

} // namespace jtv::commands
