#include "commands/commands.h"

namespace jtv::commands {

void add_guide_commands(py::dict ns) {
    Methods m;
    timers_methods(m);
    zap_methods(m);
    menus_methods(m);
    search_methods(m);
    eventinfo_methods(m);
    for (auto &kv : m)
        ns[kv.first.c_str()] = kv.second;
}

} // namespace jtv::commands
