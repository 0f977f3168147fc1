#include "commands/commands.h"

namespace jtv::commands {

void search_methods(Methods &m) {}

} // namespace jtv::commands
