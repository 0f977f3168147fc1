#include "commands/searchterm.h"

namespace jtv::commands {

py::object searchTermForEvent(py::object name) {
    const py::str marker("xNAx");
    if (eq(name, py::str("")))
        return marker;
    // The translation is looked up at every call: the language may change at run time.
    py::object upper_t = tr("No Information").attr("upper")();
    py::object upper_n = name.attr("upper")();
    if (eq(upper_n, upper_t) || eq(upper_n, py::str("(") + upper_t + py::str(")")))
        return marker;
    return name;
}

} // namespace jtv::commands
