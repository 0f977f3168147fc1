// What is selected: the host's event object and service of the selected cell.
#include "gridlist.h"

namespace jtv::gridlist {

namespace {

py::object getEventFromId(py::object self, py::object service, py::object eventid) {
    py::object cache = self.attr(JN("epgcache"));
    if (!cache.is_none() && !eventid.is_none())
        return cache.attr(JN("lookupEventId"))(service.attr(JN("ref")), eventid);
    return py::none();
}

py::object getCurrentEventId(py::object self) {
    py::object row = self.attr(JN("cur_service"));
    if (row.is_none())
        return py::none();
    py::object events = item(row, 2);
    // The reference is not needed here, but it is read as getCurrent reads it,
    // so a malformed row fails the same way in both.
    item(row, 0);
    py::object cur = self.attr(JN("cur_event"));
    if (cur.is_none() || events.is_none() || !truth(events))
        return py::none();
    return item(events[cur], 0);
}

py::object getCurrent(py::object self) {
    py::object row = self.attr(JN("cur_service"));
    if (row.is_none())
        return py::make_tuple(py::none(), py::none());
    py::object events = item(row, 2);
    py::object reference = item(row, 0);
    py::object cur = self.attr(JN("cur_event"));
    if (cur.is_none() || events.is_none() || !truth(events))
        return py::make_tuple(py::none(), G(JN("ServiceReference"))(reference));
    py::object id = item(events[cur], 0);
    py::object service = G(JN("ServiceReference"))(reference);
    py::object event = self.attr(JN("getEventFromId"))(service, id);
    return py::make_tuple(event, service);
}

} // namespace

void current_methods(Methods &m) {
    m["getEventFromId"] = function("getEventFromId", &getEventFromId, py::arg("self"),
                                   py::arg("service"), py::arg("eventid"));
    m["getCurrentEventId"] = function("getCurrentEventId", &getCurrentEventId, py::arg("self"));
    m["getCurrent"] = fast("getCurrent", &getCurrent, {"self"});
}

} // namespace jtv::gridlist
