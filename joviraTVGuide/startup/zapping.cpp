// What every guide gets from the entry flow: the zap function, which makes the
// host channel list show the guide's bouquet and plays a service in it, and the
// bouquet-change function, which loads the next or previous bouquet into it.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::startup {

namespace {

void zapToService(py::object service) {
    if (service.is_none())
        return;
    py::object root = G("Servicelist").attr("getRoot")();
    if (ne(root, G("epg_bouquet"))) {
        G("Servicelist").attr("clearPath")();
        // The list of bouquets itself is entered once, not twice.
        py::object bouquet_root = G("Servicelist").attr("bouquet_root");
        if (ne(bouquet_root, G("epg_bouquet")))
            G("Servicelist").attr("enterPath")(G("Servicelist").attr("bouquet_root"));
        G("Servicelist").attr("enterPath")(G("epg_bouquet"));
    }
    G("Servicelist").attr("setCurrentSelection")(service);
    G("Servicelist").attr("zap")();
}

void changeBouquetCB(py::object direction, py::object epg) {
    py::object zero = py::int_(0);
    if (truth(G("bouquetSel"))) {
        if (gt(direction, zero))
            G("bouquetSel").attr("down")();
        else
            G("bouquetSel").attr("up")();
        py::object bouquet = G("bouquetSel").attr("getCurrent")();
        py::object services = G("getBouquetServices")(bouquet);
        // An empty target leaves the highlight where it moved, so the next
        // step goes on from there.
        if (truth(services)) {
            set_global("epg_bouquet", bouquet);
            epg.attr("setServices")(services);
        }
        return;
    }

    if (!truth(G("zeb_bouquets")))
        return;
    py::ssize_t n = length(G("zeb_bouquets"));
    py::ssize_t current = n - 1;
    for (py::ssize_t i = 0; i < n; ++i) {
        py::object listed = item(item(G("zeb_bouquets"), i), 1);
        if (eq(listed, G("man_bouquets"))) {
            current = i;
            break;
        }
    }
    py::ssize_t target;
    if (gt(direction, zero))
        target = current == n - 1 ? 0 : current + 1;
    else
        target = current == 0 ? n - 1 : current - 1;

    py::object services = G("getBouquetServices")(item(item(G("zeb_bouquets"), target), 1));
    // A target that lost its services changes nothing: the next step in the
    // same direction tries it again.
    if (truth(services)) {
        set_global("man_bouquets", item(item(G("zeb_bouquets"), target), 1));
        set_global("epg_bouquet", G("man_bouquets"));
        epg.attr("setServices")(services);
    }
}

} // namespace

void define_zapping() { def("zapToService", &zapToService, py::arg("service")); }

void define_bouquet_stepping() {
    def("changeBouquetCB", &changeBouquetCB, py::arg("direction"), py::arg("epg"));
}

} // namespace jtv::startup
