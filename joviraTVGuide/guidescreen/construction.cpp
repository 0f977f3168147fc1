// The guide screen's constructor: state, widgets under their skin names, the
// grid list, the time ruler, the eight key maps, the timers, the picon loader
// and the show hook. Nothing is read or drawn here: the first show fills the
// grid (loadcycle.cpp).
#include "guidescreen/guidescreen.h"
#include "guidescreen/opening.h"

namespace jtv::guidescreen {

namespace {

// Every "24" of a translated text replaced by "4": the page keys move the
// window by one page of four hours, and their help reuses the 24-hour texts.
py::object four_hours(const char *text) {
    // Works on the translation, not the English key: "Go to -24h." becomes "Go to -4h.", and a
    // translation without "24" comes back unchanged.
    return tr(text).attr("replace")(py::str("24"), py::str("4"));
}

// One action: the bound method looked up through the screen at this moment.
py::tuple entry(py::handle self, const char *method, py::object help) {
    // A method name the screen lacks raises here, while the guide is being built, and not later at
    // the key press.
    return py::make_tuple(self.attr(method), std::move(help));
}

// All maps share one context and priority -1; `name` is only the key under which the screen keeps
// the map, so it must differ from map to map or the earlier one is replaced.
void keymap(py::handle self, const char *name, py::dict actions) {
    py::object map = G("HelpableActionMap")(self, py::str("CTVGuideActions"), actions, -1);
    self[py::str(name)] = map;
}

// Binds action names to screen methods. The digits do not correspond: C1 runs key5 and C2 runs
// key9, so follow this table and not the names when moving a key.
void make_keymaps(py::handle self) {
    py::dict a01;
    // These two actions are named after bouquets but bound to paging; the bouquet list opens
    // through C6 below.
    a01["CnextBouquet"] = entry(self, "key2", tr("Page Down"));
    a01["CprevBouquet"] = entry(self, "key8", tr("Page Up"));
    keymap(self, "actions01", a01);

    py::dict a0;
    a0["CBack"] = entry(self, "prevPressed2", four_hours("Go to -24h."));
    a0["CFwd"] = entry(self, "nextPressed2", four_hours("Go to +24h."));
    keymap(self, "actions0", a0);

    py::dict a1;
    a1["COK"] = entry(self, "zap", tr("Zap and Exit"));
    // ZebClose sets closeRecursive before closing, so this key ends the whole dialog stack and not
    // just the guide.
    a1["Ccancel"] = entry(self, "ZebClose", tr("Exit"));
    a1["CInfo"] = entry(self, "infoKeyPressed", tr("Show Event Information"));
    keymap(self, "actions1", a1);

    py::dict a2;
    a2["C1"] = entry(self, "key5", tr("Go top"));
    a2["C2"] = entry(self, "key9", tr("Go to prime time"));
    a2["C3"] = entry(self, "enterDateTime", tr("Enter Date Time"));
    a2["C4"] = entry(self, "ZebSearch", tr("Search in EPG"));
    a2["C5"] = entry(self, "inet", tr("Search in Internet Database movies"));
    a2["C6"] = entry(self, "ZebBouquetlist", tr("Select bouquet list"));
    keymap(self, "actions2", a2);

    py::dict a20;
    a20["C7"] = entry(self, "prevPressed", tr("Go to -24h."));
    a20["C9"] = entry(self, "nextPressed", tr("Go to +24h."));
    keymap(self, "actions20", a20);

    py::dict a3;
    a3["CRecord"] = entry(self, "record_manager", tr("Show timer list"));
    a3["CRed"] = entry(self, "zapTo", tr("Zap to selected channel"));
    a3["CGreen"] = entry(self, "timerAdd", tr("Add record timer"));
    a3["CYellow"] = entry(self, "ZebInfo", tr("Show current Channel single EPG"));
    a3["CBlue"] = entry(self, "MenuBuscar", tr("Search in epg list or internet movie database"));
    keymap(self, "actions3", a3);

    py::dict a30;
    a30["CMenu"] = entry(self, "MenuOpciones", tr("Show options menu"));
    // Joined from separately translated words, giving "Show/Hide channels picons" in English.
    py::object picons = tr("Show") + py::str("/");
    picons = picons + tr("Hide");
    picons = picons + py::str(" ");
    picons = picons + tr("channels picons");
    a30["Cpvr"] = entry(self, "cambiaVista", picons);
    keymap(self, "actions30", a30);

    // The always-there keys carry no help text.
    py::dict a4;
    a4["Cup"] = self.attr("kup");
    a4["Cdown"] = self.attr("kdown");
    a4["Cleft"] = self.attr("leftPressed");
    a4["Cright"] = self.attr("rightPressed");
    a4["C0"] = self.attr("showHelp");
    a4["C8"] = self.attr("infoKeyPressed");
    a4["power"] = self.attr("apagar");
    keymap(self, "actions4", a4);
}

void widget(py::handle self, const char *name, py::object component) {
    self[py::str(name)] = std::move(component);
}

// Order matters: the host constructors come first because widgets are stored in the screen and the
// session is read from it, then the widgets and the grid, then key maps, and the timers last.
py::object init(py::object self, py::object session, py::object services, py::object zapFunc,
                py::object bouquetChangeCB, py::object bouquetname) {
    G("Screen").attr("__init__")(self, session);
    G("HelpableScreen").attr("__init__")(self);
    self.attr("bouquetChangeCB") = bouquetChangeCB;
    py::object now = G("time")();
    self.attr("poslistax") = py::int_(-1);
    self.attr("poslistay") = py::int_(-1);
    // Rounds down to the quarter hour: a time of 10000 leaves 100 over 900, so ask_time becomes
    // 9900. A moment picked in the date input later replaces it as given, without rounding.
    self.attr("ask_time") = now - mod(now, py::int_(900));
    // closeScreen passes this value to the host's close, so a close that does not go through
    // ZebClose reports false.
    self.attr("closeRecursive") = py::bool_(false);
    self.attr("setTitle")(tr("Electronic Programa Guide (EPG)"));

    // The colour keys get their captions once the key maps exist.
    for (const char *name : {"key_red", "key_green", "key_yellow", "key_blue"})
        widget(self, name, G("Button")(py::str("")));
    widget(self, "key_rw", G("Button")(tr("4h.")));
    widget(self, "key_ch", G("Button")(tr("Page")));
    widget(self, "key_info", G("Button")(tr("Event Info")));
    widget(self, "key_menu", G("Button")(tr("Options")));
    widget(self, "nom_lista", G("Label")(bouquetname));
    self.attr("key_green_choice") = self.attr("EMPTY");
    widget(self, "timeline_text", G("TimelineText")());
    widget(self, "Event", G("Event")());

    // Each of the six pixmaps is held twice as the same object: in time_lines for access by index,
    // and as "timeline0" to "timeline5" for the skin.
    self.attr("time_lines") = py::list();
    for (int x = 0; x < 6; ++x) {
        py::object pm = G("Pixmap")();
        self.attr("time_lines").attr("append")(pm);
        self[py::str("timeline%d").attr("__mod__")(x)] = pm;
    }
    widget(self, "timeline_now", G("Pixmap")());
    self.attr("services") = services;
    self.attr("zapFunc") = zapFunc;

    py::object grid_class = G("ZebEPGList");
    // The values are fetched into locals one after another, since C++ does not fix the order in
    // which call arguments are evaluated.
    py::object sel_changed = self.attr("onSelectionChanged");
    py::object record_timer = self.attr("session").attr("nav").attr("RecordTimer");
    py::object time_epoch = G("prev_time_period");
    py::object overjump_empty = G("overjump");
    widget(self, "list",
           grid_class(py::arg("selChangedCB") = sel_changed, py::arg("timer") = record_timer,
                      py::arg("time_epoch") = time_epoch,
                      py::arg("overjump_empty") = overjump_empty));
    // Publishes this grid as the module's current one; closeScreen sets the name back to None
    // before it closes.
    set_global("ZebList", screen_item(self, "list"));

    make_keymaps(self);

    screen_item(self, "key_red").attr("setText")(tr("Zap"));
    screen_item(self, "key_green").attr("setText")(tr("Timer"));
    screen_item(self, "key_yellow").attr("setText")(tr("Channel EPG"));
    screen_item(self, "key_blue").attr("setText")(tr("Search") + py::str("..."));

    // The timers are kept as attributes because an eTimer stops working once its last reference is
    // gone. picontimer and cargaguia are only connected here, not started.
    self.attr("updateTimelineTimer") = G("eTimer")();
    self.attr("picontimer") = G("eTimer")();
    self.attr("picontimer").attr("callback").attr("append")(self.attr("actualizapicon"));
    self.attr("cargaguia") = G("eTimer")();
    self.attr("cargaguia").attr("callback").attr("append")(self.attr("onCreate"));
    // Repeats every 60000 ms. The callback is appended only afterwards, yet no tick is missed, as
    // timers fire from the main loop and that waits for this constructor.
    self.attr("updateTimelineTimer").attr("start")(60000);
    // From here on a failure would leave the minute timer calling the ruler
    // of a screen whose grid never fills, and an exception escaping a timer
    // stops the box's user interface: the timer is stopped before the
    // failure propagates.
    try {
        self.attr("updateTimelineTimer").attr("callback").attr("append")(
            self.attr("moveTimeLines"));
        self.attr("iniciadoLista") = py::bool_(true);
        self.attr("onShow").attr("append")(self.attr("almostrar"));

        for (const char *name : {"date", "selector", "tapa_picon", "nom_canal"})
            widget(self, name, G("Label")());
        // The widget has no instance yet; the component remembers that it is hidden and applies
        // this when the screen creates it.
        screen_item(self, "tapa_picon").attr("hide")();
        widget(self, "espera", G("Label")(tr("Loading epg data...")));
        // The list starts hidden while "espera" stays visible, so the loading text is what the
        // user sees first.
        screen_item(self, "list").attr("hide")();
        widget(self, "genero", G("Label")());
        screen_item(self, "genero").attr("hide")();
        for (const char *name : {"selectorpixmap", "selector_r", "img_gen", "img_picon"})
            widget(self, name, G("Pixmap")());

        self.attr("picloadpicon") = G("ePicLoad")();
        // Decoding can finish after the call that started it has returned, so the picture reaches
        // pintaPicon through this callback.
        self.attr("picloadpicon").attr("PictureData").attr("get")().attr("append")(
            self.attr("pintaPicon"));
        self.attr("oldservice") = py::none();
        widget(self, "selectorservice", G("Pixmap")());
        widget(self, "sitimer", G("Pixmap")());
        // Hidden until there is something to mark: actualizaclock shows sitimer for a timer code
        // with an icon, and selector_r only for code 1.
        for (const char *name :
             {"sitimer", "selector", "selectorservice", "selectorpixmap", "selector_r"})
            screen_item(self, name).attr("hide")();

        // Left unstarted. actualizaclock stops this timer as its first step, so each start leads
        // to one run.
        self.attr("timeract") = G("eTimer")();
        self.attr("timeract").attr("callback").attr("append")(self.attr("actualizaclock"));
    } catch (py::error_already_set &) {
        // Stopping may fail too; the inner handler swallows that error so that the `throw` below
        // passes on the first one.
        try {
            self.attr("updateTimelineTimer").attr("stop")();
        } catch (py::error_already_set &) {
            // the construction's own failure is the one to report
        }
        throw;
    }
    // Reached only when everything above succeeded.
    constructed(self);
    return py::none();
}

} // namespace

// Without bouquetChangeCB the next and previous bouquet methods do nothing, because step tests the
// callback before calling it.
void construction_methods(Methods &m) {
    m["__init__"] = function("joviraTVGuide_init", &init, py::arg("self"), py::arg("session"),
                             py::arg("services"), py::arg("zapFunc") = py::none(),
                             py::arg("bouquetChangeCB") = py::none(), py::arg("bouquetname") = "");
}

} // namespace jtv::guidescreen
