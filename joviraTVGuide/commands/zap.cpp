// Zapping from the guide: to the selected row's service, leaving the guide (the
// whole dialog stack unwinds) or staying in it with the row marked as playing.
// The zap function always gets the row's own reference, a group's included;
// the entry flow's zap function brings the channel list into the guide's bouquet.
#include "commands/commands.h"
#include "commands/guarded.h"

namespace jtv::commands {

namespace {

// The selected row's ServiceReference, or None without a selected row.
py::object selected_row(py::handle self) { return item(selected_cell(self), 1); }

py::object zap(py::object self) {
    if (!truth(self.attr("zapFunc")))
        return py::none();
    self.attr("closeRecursive") = true;
    py::object row = selected_row(self);
    if (!row.is_none()) {
        self.attr("zapFunc")(row.attr("ref"));
        self.attr("closeScreen")();
    }
    return py::none();
}

py::object zapTo(py::object self) {
    if (!truth(self.attr("zapFunc")))
        return py::none();
    // Only read when the guide closes later.
    self.attr("closeRecursive") = true;
    py::object row = selected_row(self);
    if (row.is_none())
        return py::none();
    py::object ref = row.attr("ref");
    // The grid marks what really plays: a group's playable member. Resolution
    // is optional; whatever goes wrong leaves the row's own reference.
    py::object playing = ref;
    try {
        if (is_group(ref))
            playing = best_playable_member(ref);
    } catch (py::error_already_set &) {
    }
    py::object grid = screen_item(self, "list");
    grid.attr("curr_refzeb") = playing;
    grid.attr("fillZebTVGuide")(py::none());
    self.attr("zapFunc")(ref);
    return py::none();
}

} // namespace

void zap_methods(Methods &m) {
    m["zap"] = function("zap", &zap, py::arg("self"));
    m["zapTo"] = function("zapTo", &zapTo, py::arg("self"));
}

} // namespace jtv::commands
