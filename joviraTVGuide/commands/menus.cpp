// The guide's options and search menus (host ChoiceBox) and the handler that
// routes the chosen row to a command.
#include "commands/commands.h"
#include "commands/guarded.h"

namespace jtv::commands {

namespace {

// The rows list and, at the same positions, the rows' buttons ("" for none).
struct Menu {
    py::list askList;
    py::list nkeys;

    void add(py::object text, const char *key, const char *button) {
        askList.append(py::make_tuple(text, py::str(key)));
        nkeys.append(py::str(button));
    }
    void separator() { add(py::str("--"), "nada", ""); }

    // A row naming the selected row's channel; left out, button and all, when
    // the channel cannot be read (no row selected, or any other failure).
    void channelRow(py::object self, py::object prefix, const char *key, const char *button) {
        guarded([&] {
            py::object ref = item(selected_cell(self), 1);
            py::object head = prefix + py::str(" [");
            py::object text = head + ref.attr("getServiceName")() + py::str("]");
            add(text, key, button);
        });
    }

    void open(py::object self, py::object title) {
        self.attr("session").attr("openWithCallback")(
            self.attr("callbackmenu"), G("ChoiceBox"), py::arg("keys") = nkeys,
            py::arg("title") = title, py::arg("list") = askList);
    }
};

py::object MenuOpciones(py::object self) {
    Menu m;
    m.add(tr("Go top"), "top", "1");
    py::object prime = tr("Go to prime time") + py::str(" (");
    prime = prime + py::str(G("ZebPrimetime1")) + py::str(":00)");
    m.add(prime, "prime", "2");
    m.add(tr("Enter Date Time"), "time", "3");
    m.separator();
    m.add(tr("Search in EPG"), "epg", "4");
    m.channelRow(self, tr("Search in"), "epgc", "");
    m.add(tr("Search by genre"), "gen1", "");
    m.add(tr("Search in Internet Database movies"), "inet", "5");
    m.separator();
    m.add(tr("Select bouquet list"), "sw", "6");
    m.separator();
    m.add(tr("Go to -24h."), "-24", "7");
    m.add(tr("Show Event Information"), "event", "8");
    m.add(tr("Go to +24h."), "+24", "9");
    m.separator();
    m.add(tr("Timer list"), "record", "");
    // The two view rows offer the opposite of the current state.
    if (truth(plugin_settings().attr("show_picons").attr("value")))
        m.add(tr("Change to list mode compact (without picons)"), "picons", "");
    else
        m.add(tr("Change to list mode with picons"), "picons", "");
    py::object colors = truth(plugin_settings().attr("show_colors").attr("value")) ? tr("Hide") : tr("Show");
    py::object colors_row = colors + py::str(" ");
    m.add(colors_row + tr("genre colors in list"), "colors", "");
    m.add(tr("Graphic Help"), "help", "0");
    py::object title = tr("EPG Options") + py::str(".\n");
    m.open(self, title + tr("Select option") + py::str(":"));
    return py::none();
}

py::object MenuBuscar(py::object self) {
    Menu m;
    py::object all = py::str(" (") + tr("All channels") + py::str(")");
    m.add(tr("Search in EPG") + all, "epg", "1");
    m.channelRow(self, tr("Search in"), "epgc", "2");
    m.separator();
    m.add(tr("Search by genre") + all, "gen1", "3");
    m.channelRow(self, tr("Search by genre"), "gen2", "4");
    m.separator();
    m.add(tr("Search in Internet Database movies"), "inet", "5");
    py::object title = tr("Search options") + py::str(".\n");
    m.open(self, title + tr("Select option") + py::str(":"));
    return py::none();
}

// The chosen row's action key picks one command; leaving the menu, a
// separator ("nada") or an unknown key does nothing. The commands' own errors
// reach the host.
py::object callbackmenu(py::object self, py::object answer) {
    if (!truth(answer))
        return py::none();
    py::object key = item(answer, 1);
    if (!truth(key))
        return py::none();
    auto is = [&](const char *k) { return eq(key, py::str(k)); };
    auto services = [&]() -> py::object { return self.attr("services"); };
    if (is("epg"))
        self.attr("ZebSearch")(false, false, services(), false);
    else if (is("gen1"))
        self.attr("ZebSearch")(true, false, services());
    else if (is("gen2"))
        self.attr("ZebSearch")(true, false, services(), true);
    else if (is("picons"))
        self.attr("cambiaVista")();
    else if (is("colors"))
        self.attr("cambiaColores")();
    else if (is("epgc"))
        self.attr("ZebSearch")(false, true, services(), true);
    else if (is("help"))
        self.attr("showHelp")();
    else if (is("prime"))
        self.attr("key9")();
    else if (is("top"))
        self.attr("key5")();
    else if (is("+24"))
        self.attr("nextPressed")();
    else if (is("-24"))
        self.attr("prevPressed")();
    else if (is("time"))
        self.attr("enterDateTime")();
    else if (is("sw"))
        self.attr("ZebBouquetlist")();
    else if (is("record"))
        self.attr("record_manager")();
    else if (is("event"))
        self.attr("infoKeyPressed")();
    else if (is("single"))
        self.attr("ZebInfoLong")();
    else if (is("inet"))
        lookupInMovieDatabase(self);
    return py::none();
}

// The movie-database key takes the way of its menu row.
py::object inet(py::object self) {
    py::list answer;
    answer.append(py::str("inet"));
    answer.append(py::str("inet"));
    self.attr("callbackmenu")(answer);
    return py::none();
}

// No menu row offers "single"; its command does nothing on this guide.
py::object ZebInfoLong(py::object) { return py::none(); }

} // namespace

void menus_methods(Methods &m) {
    m["MenuOpciones"] = function("MenuOpciones", &MenuOpciones, py::arg("self"));
    m["MenuBuscar"] = function("MenuBuscar", &MenuBuscar, py::arg("self"));
    m["callbackmenu"] = function("callbackmenu", &callbackmenu, py::arg("self"),
                                 py::arg("answer") = py::none());
    m["inet"] = function("inet", &inet, py::arg("self"));
    m["ZebInfoLong"] = function("ZebInfoLong", &ZebInfoLong, py::arg("self"));
}

} // namespace jtv::commands
