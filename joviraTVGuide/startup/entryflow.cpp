// The user's way into the guide: main, the bouquet flow and the dialog stack.
// The flow's state lives in module variables, read and written at the moment
// of use, so the guide screen (which shares some of them) and the host see the
// same values.
#include "guidescreen/opening.h"
#include "startup/entryflow.h"
#include "subsystems.h"

namespace jtv::startup {

void open_bouquet_selector() {
    py::object open = G("Session").attr("openWithCallback");
    py::object on_close = G("closed");
    py::object selector = G("BouquetSelector");
    py::object bouquet_list = G("bouquets");
    py::object open_bouquet = G("openBouquetEPG");
    py::object sel = open(on_close, selector, bouquet_list, open_bouquet,
                          py::arg("enableWrapAround") = true);
    set_global("bouquetSel", sel);
    G("dlg_stack").attr("append")(G("bouquetSel"));
}

namespace {

py::object getBouquetServices(py::object bouquet) {
    py::list services;
    py::object list = G("eServiceCenter").attr("getInstance")().attr("list")(bouquet);
    if (list.is_none())
        return std::move(services);
    for (;;) {
        py::object s = list.attr("getNext")();
        if (!truth(s.attr("valid")()))
            break;
        py::object flags = s.attr("flags");
        py::object ref = G("eServiceReference");
        py::object is_directory = ref.attr("isDirectory");
        py::object is_marker = ref.attr("isMarker");
        py::object skip = is_directory | is_marker;
        if (truth(flags & skip))
            continue;
        services.append(G("ServiceReference")(s));
    }
    return std::move(services);
}

void cleanup() {
    set_global("Session", py::none());
    set_global("Servicelist", py::none());
}

void closed(py::object ret) {
    py::object closedScreen = G("dlg_stack").attr("pop")();
    // The very dialog, not an equal one: host screens are dicts, emptied when
    // they are destroyed, so `==` and truth say nothing about which one closed.
    if (closedScreen.is(G("bouquetSel")))
        set_global("bouquetSel", py::none());
    py::ssize_t dlgs = length(G("dlg_stack"));
    if (truth(ret) && dlgs > 0) {
        // Its own close brings the host back here, which pops it.
        py::object below = item(G("dlg_stack"), dlgs - 1);
        below.attr("close")(py::bool_(dlgs > 1));
    }
    if (dlgs <= 0)
        G("cleanup")();
}

py::object openBouquetEPG(py::object bouquet) {
    py::object services = G("getBouquetServices")(bouquet);
    if (!truth(services))
        return py::bool_(false);
    set_global("epg_bouquet", bouquet);
    py::object name = G("ServiceReference")(G("epg_bouquet")).attr("getServiceName")();
    py::object open = G("Session").attr("openWithCallback");
    py::object on_close = G("closed");
    py::object screen = G("joviraTVGuide");
    py::object zap = G("zapToService");
    py::object change = G("changeBouquetCB");
    py::object dialog = guidescreen::open_guide(
        [&] { return open(on_close, screen, services, zap, change, name); });
    G("dlg_stack").attr("append")(dialog);
    return py::bool_(true);
}

void main_entry(py::object session, py::object servicelist, py::kwargs) {
    set_global("Session", session);
    set_global("Servicelist", servicelist);
    set_global("man_bouquets", G("Servicelist").attr("getRoot")());
    set_global("bouquets", G("Servicelist").attr("getBouquetList")());

    py::object zeb = G("zeb_bouquets");
    if (PySequence_DelSlice(zeb.ptr(), 0, PY_SSIZE_T_MAX) != 0)
        throw py::error_already_set();

    py::object bouquets = G("bouquets");
    py::ssize_t n = bouquets.is_none() ? 0 : length(bouquets);
    for (py::ssize_t i = 0; i < n; ++i) {
        py::object entry = item(G("bouquets"), i);
        py::object found = G("getBouquetServices")(item(entry, 1));
        if (truth(found))
            G("zeb_bouquets").attr("append")(entry);
    }

    py::object services = G("getBouquetServices")(G("man_bouquets"));
    bouquets = G("bouquets");
    py::ssize_t count = bouquets.is_none() ? 0 : length(bouquets);
    if (truth(services))
        count = 0;

    if (count >= 2) {
        open_bouquet_selector();
    } else if (count == 1) {
        py::object first = item(item(G("bouquets"), 0), 1);
        if (!truth(G("openBouquetEPG")(first)))
            G("cleanup")();
    } else {
        if (!truth(G("openBouquetEPG")(G("man_bouquets"))))
            G("cleanup")();
    }
}

} // namespace

// The flow's zap function and bouquet stepping live in zapping.cpp.
void define_zapping();
void define_bouquet_stepping();

void define_entry_flow() {
    define_zapping();
    def("getBouquetServices", &getBouquetServices, py::arg("bouquet"));
    def("cleanup", &cleanup);
    def("closed", &closed, py::arg("ret") = false);
    def("openBouquetEPG", &openBouquetEPG, py::arg("bouquet"));
    define_bouquet_stepping();
    def("main", &main_entry, py::arg("session"), py::arg("servicelist"));
}

} // namespace jtv::startup
