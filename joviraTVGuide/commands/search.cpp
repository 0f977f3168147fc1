// Programme-guide search of the event under the grid cursor, and the lookup of
// its title in the movie-database plug-in.
#include "commands/commands.h"
#include "commands/guarded.h"
#include "commands/searchterm.h"

namespace jtv::commands {

namespace {

// txt and genero both true ask for a search by genre; canalactivo is part of
// the call shape the menus use and changes nothing; genero and encanal go to
// the search screen as they are.
py::object ZebSearch(py::object self, py::object txt, py::object /*canalactivo*/,
                     py::object genero, py::object encanal) {
    py::object service = py::none();
    py::object name = py::str("");
    // No row, no event at the cursor or any other failure: the search still
    // goes out, with the empty name and no service.
    guarded([&] {
        py::object cur = selected_cell(self);
        py::object event = item(cur, 0);
        py::object n = event.attr("getEventName")();
        py::object s = item(cur, 1);
        name = n;
        service = s;
    });
    py::object text = (truth(genero) && truth(txt)) ? py::object(py::str(":genero:"))
                                                    : searchTermForEvent(name);
    py::object screen = G("EPGSearch");
    if (screen.is_none())
        return py::none();
    self.attr("session").attr("open")(screen, text, service, false, genero, encanal);
    return py::none();
}

} // namespace

void lookupInMovieDatabase(py::object self) {
    // The plug-in gets the title as the event gives it (no search-text rule),
    // or the empty text when there is none.
    py::object title = py::str("");
    guarded([&] {
        title = item(selected_cell(self), 0).attr("getEventName")();
    });
    // The plug-in is optional: imported at the first lookup; when it is
    // missing nothing opens. Its lookup opens its screen through the host, so
    // a failure inside it takes the host's own path.
    py::object qrmIMDB = found_or_none(
        [] { return py::module_::import("Plugins.Extensions.qrmIMDB.plugin").attr("qrmIMDB"); });
    if (!qrmIMDB.is_none())
        qrmIMDB(self.attr("session"), py::arg("tbusqueda") = title);
}

void search_methods(Methods &m) {
    m["ZebSearch"] = function("ZebSearch", &ZebSearch, py::arg("self"),
                              py::arg("txt") = py::none(), py::arg("canalactivo") = false,
                              py::arg("genero") = py::none(), py::arg("encanal") = false);
}

} // namespace jtv::commands
