#include "commands/commands.h"

namespace jtv::commands {

void eventinfo_methods(Methods &m) {}

} // namespace jtv::commands
