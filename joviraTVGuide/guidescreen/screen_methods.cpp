/*
 * Gathers the methods of nine pieces in one map keyed by name, then copies each entry into the
 * class namespace.
 */
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

void add_screen_methods(py::dict ns) {
    Methods m;
    construction_methods(m);
    loadcycle_methods(m);
    closekeys_methods(m);
    timeruler_methods(m);
    selection_methods(m);
    picon_methods(m);
    navigation_methods(m);
    datejump_methods(m);
    details_methods(m);
    for (auto &kv : m)
        ns[kv.first.c_str()] = kv.second;
}

} // namespace jtv::guidescreen
