// A guide whose open failed: its timers stopped, ZebList as before the open.
#include "guidescreen/opening.h"

namespace jtv::guidescreen {

namespace {

// The guide whose constructor completed during the open under way (a failing
// constructor cleans up after itself); points into open_guide's frame only
// while it runs.
py::object *under_way = nullptr;

void abandon(py::handle guide) {
    for (const char *name : {"updateTimelineTimer", "cargaguia", "picontimer", "timeract"})
        guide.attr(name).attr("stop")();
}

} // namespace

void constructed(py::handle guide) {
    if (under_way)
        *under_way = py::reinterpret_borrow<py::object>(guide);
}

py::object open_guide(const std::function<py::object()> &open) {
    // None stands for a ZebList that no guide has set yet: no grid either way.
    py::object zeblist = py::none();
    try {
        zeblist = G("ZebList");
    } catch (py::error_already_set &e) {
        if (!e.matches(PyExc_NameError))
            throw;
    }
    py::object guide;
    struct Watch {
        py::object *outer;
        explicit Watch(py::object *slot) : outer(under_way) { under_way = slot; }
        ~Watch() { under_way = outer; }
    } watch(&guide);
    try {
        return open();
    } catch (...) {
        try {
            if (guide) {
                abandon(guide);
                set_global("ZebList", zeblist);
            }
        } catch (py::error_already_set &) {
            // the open's own failure is the one to report
        }
        throw;
    }
}

} // namespace jtv::guidescreen
