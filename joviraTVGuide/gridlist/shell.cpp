// The list's frame: constructor, skin and widget hooks, fonts, row height and
// the cell rectangles of a row.
#include "gridlist.h"

namespace jtv::gridlist {

namespace {

// The trailing slash matters: the constructor joins this folder and a file name with nothing in
// between.
const char *const kPicFolder =
    "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/Pic/";

// Attribute and file of each preloaded pixmap, in loading order. ZebBackS2's
// file is "ZebBackSi.png": the artwork kept its old name.
const char *const kPixmaps[][2] = {
    {"ZebNowS", "ZebNowS.png"},       {"ZebBackS", "ZebBackS.png"},
    {"ZebBackS2", "ZebBackSi.png"},   {"ZebRecS", "ZebRecS.png"},
    {"ZebPicons", "ZebPicons.png"},   {"ZebPiconsSelect", "ZebPiconsSelect.png"},
};

// One default colour: `name` becomes an attribute of the grid and `value` the plain Python integer
// stored under it, so foreColorSelected is 0xFFFFFF, or 16777215.
struct Colour {
    const char *name;
    long value;
};
const Colour kColours[] = {
    {"nowForeColor", 0x000000},      {"foreColor", 0x19334D},         {"foreColor2", 0x27405C},
    {"foreColorSelected", 0xFFFFFF}, {"backColorSelected", 0xE5B243}, {"foreColorService", 0xFFFFFF},
    {"foreColorServiceS", 0xFFFFFF}, {"colorBordeService", 0x000000}, {"colorBordeLista", 0x000000},
    {"colorBordeListaRec", 0x000000}, {"colorBordeListaNow", 0x000000},
};

// Calls GUIComponent's constructor directly, although the class is built on EPGList; a constructor
// of EPGList does not run from here, so the state the grid's methods rely on has to be set in this
// function.
py::object ZebEPGList_init(py::object self, py::object selChangedCB, py::object timer,
                           py::object time_epoch, py::object overjump_empty) {
    self.attr(JN("cur_event")) = py::none();
    self.attr(JN("cur_service")) = py::none();
    // Pages from time_base: window_start adds offs * time_epoch * 60 seconds, so with the default
    // epoch of 120 an offs of 1 starts the window 7200 seconds later.
    self.attr(JN("offs")) = py::int_(0);
    self.attr(JN("timer")) = timer;
    self.attr(JN("onSelChanged")) = py::list();
    self.attr(JN("type")) = G(JN("ZebEPGList"));
    self.attr(JN("picload")) = G(JN("ePicLoad"))();
    if (!selChangedCB.is_none())
        self.attr(JN("onSelChanged")).attr(JN("append"))(selChangedCB);
    G(JN("GUIComponent")).attr(JN("__init__"))(self);
    self.attr(JN("l")) = G(JN("eListboxPythonMultiContent"))();
    self.attr(JN("curr_refzeb")) = py::none();
    // Needs `l` from above, and takes buildEntry as a method already bound to this grid; assigning
    // another buildEntry to the instance later does not change the one handed over here.
    self.attr(JN("l")).attr(JN("setBuildFunc"))(self.attr(JN("buildEntry")));
    self.attr(JN("setOverjump_Empty"))(overjump_empty);
    self.attr(JN("epgcache")) = py::none();
    for (const auto &p : kPixmaps) {
        py::object load = G(JN("LoadPixmap"));
        self.attr(p[0]) = load(py::arg("cached") = true,
                               py::arg("path") = py::str(std::string(kPicFolder) + p[1]));
    }
    // Stays None until a window is chosen. window_start adds to it and Python raises TypeError for
    // None plus a number, so it must be set before the window is asked for.
    self.attr(JN("time_base")) = py::none();
    self.attr(JN("time_epoch")) = time_epoch;
    self.attr(JN("list")) = py::none();
    // Filled by recalcEntrySize, which has to run before getEventRect reads the edges of this
    // rectangle.
    self.attr(JN("event_rect")) = py::none();
    for (const auto &c : kColours)
        self.attr(c.name) = py::int_(c.value);
    self.attr(JN("anabordeListaBack")) = py::int_(0);
    return py::none();
}

// Filters the skin's attributes before the host applies them, then returns the host's own result.
// When skinAttributes is None the filter is skipped and the host call still runs.
py::object applySkin(py::object self, py::object desktop, py::object screen) {
    py::object attrs = self.attr(JN("skinAttributes"));
    if (!attrs.is_none()) {
        // The grid draws its own title colours; the skin's entry colour would fight them.
        py::list kept;
        py::str drop("EntryForegroundColor");
        // Copies the pairs to keep into a new list, in their order, instead of removing from the
        // one being walked. Repeated entries of the dropped name all go; an element that is not a
        // pair makes unpack2 raise.
        for (py::handle el : attrs) {
            auto [attrib, value] = unpack2(el);
            if (!eq(attrib, drop))
                kept.append(py::make_tuple(attrib, value));
        }
        self.attr(JN("skinAttributes")) = kept;
    }
    py::object rc = G(JN("GUIComponent")).attr(JN("applySkin"))(self, desktop, screen);
    // Comes after the host has applied the skin, so the height from Zeb16 replaces an item height
    // the skin may have set.
    self.attr(JN("setItemsPerPage"))();
    return rc;
}

// Despite its name it counts no rows: it hands the module's Zeb16 to the content as the height of
// a row.
py::object setItemsPerPage(py::object self) {
    self.attr(JN("l")).attr(JN("setItemHeight"))(G(JN("Zeb16")));
    return py::none();
}

// Font `index` of the content: the regular face at the size the module name `size` holds.
void set_font(py::handle self, int index, const char *size) {
    py::object gfont = G(JN("gFont"));
    py::object face = G(JN("fontHD"))("Regular");
    py::object font_size = G(size);
    py::object font = gfont(face, font_size);
    self.attr(JN("l")).attr(JN("setFont"))(index, font);
}

// Font slot 0 is for the service column and slot 1, set below, for the events; code that builds
// rows has to refer to the same numbers.
py::object setServiceFontsize(py::object self) {
    set_font(self, 0, "Zeb_Left_Fontsize");
    return py::none();
}

py::object setEventFontsize(py::object self) {
    set_font(self, 1, "Zeb_Fontsize");
    return py::none();
}

// Connects the new list box to the content that the constructor made. The fonts are set through
// self, so an override in a subclass is respected.
py::object postWidgetCreate(py::object self, py::object instance) {
    instance.attr(JN("setWrapAround"))(true);
    instance.attr(JN("selectionChanged")).attr(JN("get"))().attr(JN("append"))(self.attr(JN("serviceChanged")));
    instance.attr(JN("setContent"))(self.attr(JN("l")));
    // The list box shows no highlight of its own: the guide draws the selection.
    self.attr(JN("l")).attr(JN("setSelectionClip"))(G(JN("eRect"))(0, 0, 0, 0), false);
    self.attr(JN("setServiceFontsize"))();
    self.attr(JN("setEventFontsize"))();
    return py::none();
}

// Undoes postWidgetCreate and must get the same instance: removing a callback that was not
// appended raises ValueError. Setting the content to None then detaches `l` from the widget.
py::object preWidgetRemove(py::object self, py::object instance) {
    // A fresh bound method compares equal to the one appended at creation.
    instance.attr(JN("selectionChanged")).attr(JN("get"))().attr(JN("remove"))(self.attr(JN("serviceChanged")));
    instance.attr(JN("setContent"))(py::none());
    return py::none();
}

// Splits a row into the service cell and the event cell. With an item of 1200 by 40 and zeb_left16
// at 200, service_rect is (0, 0, 200, 40) and event_rect (200, 0, 1000, 40). Both are stored, so
// run it again after the item size or the left width changes.
py::object recalcEntrySize(py::object self) {
    py::object size = callm(self.attr(JN("l")), JN("getItemSize"));
    py::object w = callm(size, JN("width"));
    py::object h = callm(size, JN("height"));
    py::object left = G(JN("zeb_left16"));
    py::object rect = G(JN("Rect"));
    py::object zero = py::int_(0);
    self.attr(JN("service_rect")) = call(rect, {zero, zero, left, h});
    self.attr(JN("event_rect")) = call(rect, {left, zero, w - left, h});
    return py::none();
}

// Returns a new rectangle moved right by the widget's x position, leaving event_rect as it was: a
// left edge of 200 in a list at x 50 gives 250. Only x is added, top is passed on unshifted, and
// without an instance the shift is 0.
py::object getEventRect(py::object self) {
    py::object rc = self.attr(JN("event_rect"));
    py::object instance = self.attr(JN("instance"));
    py::object x = py::int_(0);
    if (truth(instance))
        x = instance.attr(JN("position"))().attr(JN("x"))();
    py::object rect = G(JN("Rect"));
    py::object left = rc.attr(JN("left"))() + x;
    py::object top = rc.attr(JN("top"))();
    py::object width = rc.attr(JN("width"))();
    py::object height = rc.attr(JN("height"))();
    return rect(left, top, width, height);
}

} // namespace

// The keys must match the names in kBody, because define_ZebEPGList throws logic_error for a name
// without a body. The default time_epoch counts minutes, as window_start multiplies it by 60.
void shell_methods(Methods &m) {
    m["__init__"] = function("ZebEPGList_init", &ZebEPGList_init, py::arg("self"),
                             py::arg("selChangedCB") = py::none(), py::arg("timer") = py::none(),
                             py::arg("time_epoch") = 120, py::arg("overjump_empty") = false);
    m["applySkin"] = function("applySkin", &applySkin, py::arg("self"), py::arg("desktop"),
                              py::arg("screen"));
    m["setItemsPerPage"] = function("setItemsPerPage", &setItemsPerPage, py::arg("self"));
    m["setServiceFontsize"] = function("setServiceFontsize", &setServiceFontsize, py::arg("self"));
    m["setEventFontsize"] = function("setEventFontsize", &setEventFontsize, py::arg("self"));
    m["postWidgetCreate"] = function("postWidgetCreate", &postWidgetCreate, py::arg("self"),
                                     py::arg("instance"));
    m["preWidgetRemove"] = function("preWidgetRemove", &preWidgetRemove, py::arg("self"),
                                    py::arg("instance"));
    m["recalcEntrySize"] = fast("recalcEntrySize", &recalcEntrySize, {"self"});
    m["getEventRect"] = function("getEventRect", &getEventRect, py::arg("self"));
}

} // namespace jtv::gridlist
