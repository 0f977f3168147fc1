// The list's frame: constructor, skin and widget hooks, fonts, row height and
// the cell rectangles of a row.
#include "gridlist.h"

namespace jtv::gridlist {

namespace {

const char *const kPicFolder =
    "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/Pic/";

// Attribute and file of each preloaded pixmap, in loading order. ZebBackS2's
// file is "ZebBackSi.png": the artwork kept its old name.
const char *const kPixmaps[][2] = {
    {"ZebNowS", "ZebNowS.png"},       {"ZebBackS", "ZebBackS.png"},
    {"ZebBackS2", "ZebBackSi.png"},   {"ZebRecS", "ZebRecS.png"},
    {"ZebPicons", "ZebPicons.png"},   {"ZebPiconsSelect", "ZebPiconsSelect.png"},
};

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

py::object ZebEPGList_init(py::object self, py::object selChangedCB, py::object timer,
                           py::object time_epoch, py::object overjump_empty) {
    self.attr("cur_event") = py::none();
    self.attr("cur_service") = py::none();
    self.attr("offs") = py::int_(0);
    self.attr("timer") = timer;
    self.attr("onSelChanged") = py::list();
    self.attr("type") = G("ZebEPGList");
    self.attr("picload") = G("ePicLoad")();
    if (!selChangedCB.is_none())
        self.attr("onSelChanged").attr("append")(selChangedCB);
    G("GUIComponent").attr("__init__")(self);
    self.attr("l") = G("eListboxPythonMultiContent")();
    self.attr("curr_refzeb") = py::none();
    self.attr("l").attr("setBuildFunc")(self.attr("buildEntry"));
    self.attr("setOverjump_Empty")(overjump_empty);
    self.attr("epgcache") = py::none();
    for (const auto &p : kPixmaps) {
        py::object load = G("LoadPixmap");
        self.attr(p[0]) = load(py::arg("cached") = true,
                               py::arg("path") = py::str(std::string(kPicFolder) + p[1]));
    }
    self.attr("time_base") = py::none();
    self.attr("time_epoch") = time_epoch;
    self.attr("list") = py::none();
    self.attr("event_rect") = py::none();
    for (const auto &c : kColours)
        self.attr(c.name) = py::int_(c.value);
    self.attr("anabordeListaBack") = py::int_(0);
    return py::none();
}

py::object applySkin(py::object self, py::object desktop, py::object screen) {
    py::object attrs = self.attr("skinAttributes");
    if (!attrs.is_none()) {
        // The grid draws its own title colours; the skin's entry colour would fight them.
        py::list kept;
        py::str drop("EntryForegroundColor");
        for (py::handle el : attrs) {
            auto [attrib, value] = unpack2(el);
            if (!eq(attrib, drop))
                kept.append(py::make_tuple(attrib, value));
        }
        self.attr("skinAttributes") = kept;
    }
    py::object rc = G("GUIComponent").attr("applySkin")(self, desktop, screen);
    self.attr("setItemsPerPage")();
    return rc;
}

py::object setItemsPerPage(py::object self) {
    self.attr("l").attr("setItemHeight")(G("Zeb16"));
    return py::none();
}

// Font `index` of the content: the regular face at the size the module name `size` holds.
void set_font(py::handle self, int index, const char *size) {
    py::object gfont = G("gFont");
    py::object face = G("fontHD")("Regular");
    py::object font_size = G(size);
    py::object font = gfont(face, font_size);
    self.attr("l").attr("setFont")(index, font);
}

py::object setServiceFontsize(py::object self) {
    set_font(self, 0, "Zeb_Left_Fontsize");
    return py::none();
}

py::object setEventFontsize(py::object self) {
    set_font(self, 1, "Zeb_Fontsize");
    return py::none();
}

py::object postWidgetCreate(py::object self, py::object instance) {
    instance.attr("setWrapAround")(true);
    instance.attr("selectionChanged").attr("get")().attr("append")(self.attr("serviceChanged"));
    instance.attr("setContent")(self.attr("l"));
    // The list box shows no highlight of its own: the guide draws the selection.
    self.attr("l").attr("setSelectionClip")(G("eRect")(0, 0, 0, 0), false);
    self.attr("setServiceFontsize")();
    self.attr("setEventFontsize")();
    return py::none();
}

py::object preWidgetRemove(py::object self, py::object instance) {
    // A fresh bound method compares equal to the one appended at creation.
    instance.attr("selectionChanged").attr("get")().attr("remove")(self.attr("serviceChanged"));
    instance.attr("setContent")(py::none());
    return py::none();
}

py::object recalcEntrySize(py::object self) {
    py::object size = self.attr("l").attr("getItemSize")();
    py::object w = size.attr("width")();
    py::object h = size.attr("height")();
    py::object left = G("zeb_left16");
    py::object rect = G("Rect");
    self.attr("service_rect") = rect(0, 0, left, h);
    self.attr("event_rect") = rect(left, 0, w - left, h);
    return py::none();
}

py::object getEventRect(py::object self) {
    py::object rc = self.attr("event_rect");
    py::object instance = self.attr("instance");
    py::object x = py::int_(0);
    if (truth(instance))
        x = instance.attr("position")().attr("x")();
    py::object rect = G("Rect");
    py::object left = rc.attr("left")() + x;
    py::object top = rc.attr("top")();
    py::object width = rc.attr("width")();
    py::object height = rc.attr("height")();
    return rect(left, top, width, height);
}

} // namespace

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
    m["recalcEntrySize"] = function("recalcEntrySize", &recalcEntrySize, py::arg("self"));
    m["getEventRect"] = function("getEventRect", &getEventRect, py::arg("self"));
}

} // namespace jtv::gridlist
