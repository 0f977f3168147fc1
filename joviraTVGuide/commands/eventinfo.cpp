// Event information on the selected cell: the guide's event view with its
// next/previous steps and similar events, and the single-service EPG.
#include "commands/commands.h"
#include "commands/guarded.h"

namespace jtv::commands {

namespace {

// a != b with the objects' own inequality (not_equal answers for an object
// and itself without asking it).
bool ne(py::handle a, py::handle b) {
    PyObject *r = PyObject_RichCompare(a.ptr(), b.ptr(), Py_NE);
    if (!r)
        throw py::error_already_set();
    return truth(py::reinterpret_steal<py::object>(r));
}

py::object infoKeyPressed(py::object self) {
    py::object cur = selected_cell(self);
    py::object event = item(cur, 0);
    py::object service = item(cur, 1);
    if (event.is_none())
        return py::none();
    self.attr("session").attr("open")(G("ZebViewSimple"), event, service,
                                      self.attr("eventViewCallback"),
                                      self.attr("openSimilarList"));
    return py::none();
}

py::object eventSelected(py::object self) {
    self.attr("infoKeyPressed")();
    return py::none();
}

// The single-service EPG of the selected row, whether or not a cell with an
// event is selected.
py::object ZebInfo(py::object self) {
    py::object cur = selected_cell(self);
    item(cur, 0); // the cell is unpacked whole, as by the other keys
    py::object eservice = item(cur, 1);
    if (!truth(eservice))
        return py::none();
    self.attr("session").attr("open")(G("zebEPGSelection"), eservice.attr("ref"));
    return py::none();
}

py::object openSimilarList(py::object self, py::object eventid, py::object refstr) {
    self.attr("session").attr("open")(G("EPGSelection"), refstr, py::none(), eventid);
    return py::none();
}

// One step of the event view moves the guide's own selection; the view is
// given what the cursor lands on. A step onto an empty cell of another row
// is taken again, so that the view skips rows with nothing to show there.
py::object eventViewCallback(py::object self, py::object setEvent, py::object setService,
                             py::object val) {
    py::object l = screen_item(self, "list");
    py::object old = l.attr("getCurrent")();
    self.attr("updEvent")(val, false);
    py::object cur = l.attr("getCurrent")();
    if (item(cur, 0).is_none()) {
        py::object ref = item(cur, 1).attr("ref");
        py::object old_ref = item(old, 1).attr("ref");
        if (ne(ref, old_ref)) {
            self.attr("eventViewCallback")(setEvent, setService, val);
            return py::none();
        }
    }
    setService(item(cur, 1));
    setEvent(item(cur, 0));
    self.attr("actualizaclock")();
    return py::none();
}

} // namespace

void eventinfo_methods(Methods &m) {
    m["infoKeyPressed"] = function("infoKeyPressed", &infoKeyPressed, py::arg("self"));
    m["eventSelected"] = function("eventSelected", &eventSelected, py::arg("self"));
    m["ZebInfo"] = function("ZebInfo", &ZebInfo, py::arg("self"));
    m["openSimilarList"] = function("openSimilarList", &openSimilarList, py::arg("self"),
                                    py::arg("eventid"), py::arg("refstr"));
    m["eventViewCallback"] = function("eventViewCallback", &eventViewCallback, py::arg("self"),
                                      py::arg("setEvent"), py::arg("setService"), py::arg("val"));
}

} // namespace jtv::commands
