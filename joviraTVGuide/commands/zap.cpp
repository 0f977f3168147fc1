#include "commands/commands.h"

namespace jtv::commands {

void zap_methods(Methods &m) {}

} // namespace jtv::commands
