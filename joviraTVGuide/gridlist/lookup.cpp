// Rows by service reference: alternatives groups resolved to the member that
// plays, the row of a service, and moving the list box there.
#include "gridlist.h"

namespace jtv::gridlist {

py::object mejor(py::handle laref) {
    py::object answer = py::reinterpret_borrow<py::object>(laref);
    // Any failure (no reference, a host error, a member without toString)
    // leaves the reference as it was given.
    try {
        py::object eref = G(JN("eServiceReference"));
        py::object ref = call(G(JN("ServiceReference")), {call(eref, {laref})}).attr(JN("ref"));
        py::object group = eref.attr(JN("isGroup"));
        py::object flags = ref.attr(JN("flags"));
        if (truth(flags & group)) {
            py::object member =
                call(G(JN("getBestPlayableServiceReference")), {ref, call(eref), Py_True});
            answer = callm(member, JN("toString"));
        }
    } catch (py::error_already_set &) {
    } catch (const std::exception &) {
    }
    return answer;
}

py::object call_getmejor(py::handle self, py::handle fn, py::handle laref) {
    if (is_own(Own::Getmejor, fn, self))
        return mejor(laref);
    return py::reinterpret_borrow<py::object>(fn)(laref);
}

namespace {

py::object getmejor(py::object self, py::object laref) { return mejor(laref); }

py::object moveToService(py::object self, py::object serviceref) {
    if (serviceref.is_none())
        return py::none();
    py::object rows = self.attr(JN("list"));
    // Before the first fill there are no rows to move to.
    if (rows.is_none())
        return py::none();
    py::ssize_t n = length(rows);
    py::object fn = self.attr(JN("getmejor"));
    for (py::ssize_t x = 0; x < n; ++x) {
        py::object best = call_getmejor(self, fn, item(item(rows, x), 0));
        if (eq(best, serviceref.attr(JN("toString"))())) {
            // Without a list box there is no selection to move.
            py::object instance = self.attr(JN("instance"));
            if (!instance.is_none())
                instance.attr(JN("moveSelectionTo"))(x);
            return py::none();
        }
    }
    return py::none();
}

py::object getIndexFromService(py::object self, py::object serviceref) {
    if (serviceref.is_none())
        return py::none();
    py::object rows = self.attr(JN("list"));
    if (rows.is_none())
        return py::none();
    py::ssize_t n = length(rows);
    for (py::ssize_t x = 0; x < n; ++x) {
        py::object ref = item(item(rows, x), 0);
        if (eq(ref, serviceref.attr(JN("toString"))()))
            return py::int_(x);
    }
    return py::none();
}

py::object setCurrentIndex(py::object self, py::object index) {
    py::object instance = self.attr(JN("instance"));
    if (!instance.is_none())
        instance.attr(JN("moveSelectionTo"))(index);
    return py::none();
}

} // namespace

void lookup_methods(Methods &m) {
    m["moveToService"] = function("moveToService", &moveToService, py::arg("self"),
                                  py::arg("serviceref"));
    m["getIndexFromService"] = function("getIndexFromService", &getIndexFromService,
                                        py::arg("self"), py::arg("serviceref"));
    m["setCurrentIndex"] = function("setCurrentIndex", &setCurrentIndex, py::arg("self"),
                                    py::arg("index"));
    m["getmejor"] = function("getmejor", &getmejor, py::arg("self"), py::arg("laref"));
    register_own(Own::Getmejor, m["getmejor"]);
}

} // namespace jtv::gridlist
