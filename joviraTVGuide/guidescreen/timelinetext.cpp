// The time ruler above the grid: a one-row list box with a tick and an
// "%H:%M" label per mark; the first label of the prime-time hour stands out.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::guidescreen {

namespace {

py::object fhd(int n) { return G(JN("fhd"))(n); }

py::object TimelineText_init(py::object self) {
    G(JN("GUIComponent")).attr(JN("__init__"))(self);
    self.attr(JN("l")) = G(JN("eListboxPythonMultiContent"))();
    py::object l = self.attr(JN("l"));
    l.attr(JN("setSelectionClip"))(G(JN("eRect"))(0, 0, 0, 0));
    l.attr(JN("setItemHeight"))(fhd(25));
    py::object gfont = G(JN("gFont"));
    py::object face = G(JN("fontHD"))(py::str("Regular"));
    py::object font_size = G(JN("Zeb_Timeline"));
    l.attr(JN("setFont"))(0, gfont(face, font_size));
    self.attr(JN("hayprime")) = py::bool_(false);
    return py::none();
}

py::object postWidgetCreate(py::object self, py::object instance) {
    instance.attr(JN("setContent"))(self.attr(JN("l")));
    return py::none();
}

// A text cell of the ruler's row; with_sel gives it the same background when
// selected.
py::object text_entry(py::object x, py::object y, py::object w, py::object h, py::object flags,
                      py::object text, long color, long backcolor, bool with_sel) {
    py::object mk = G(JN("MultiContentEntryText"));
    py::dict kw;
    kw["pos"] = py::make_tuple(x, y);
    kw["size"] = py::make_tuple(w, h);
    kw["font"] = 0;
    kw["flags"] = flags;
    kw["text"] = text;
    kw["color"] = color;
    kw["backcolor"] = backcolor;
    if (with_sel)
        kw["backcolor_sel"] = backcolor;
    return mk(**kw);
}

py::object setEntries(py::object self, py::object entries) {
    self.attr(JN("hayprime")) = py::bool_(false);
    py::list row;
    row.append(py::none());
    py::object prime = py::str(G(JN("ZebPrimetime1")));
    for (py::handle mark : entries) {
        py::object t = item(mark, 0);
        py::object x = item(mark, 1);
        py::object label = G(JN("strftime"))(py::str("%H:%M"), G(JN("localtime"))(t));
        py::object halign_left = G(JN("RT_HALIGN_LEFT"));
        py::object left_center = halign_left | G(JN("RT_VALIGN_CENTER"));
        py::object tick_y = fhd(3);
        py::object tick_w = fhd(1);
        py::object tick_h = fhd(21);
        row.append(text_entry(x, tick_y, tick_w, tick_h, left_center, py::str(" "), 0x9791A3,
                              0x9791A3, true));
        py::object lx = x + py::int_(4);
        py::object label_y = fhd(1);
        py::object label_w = fhd(70);
        py::object label_h = fhd(25);
        py::object head = label[py::slice(0, 2, 1)];
        if (!truth(self.attr(JN("hayprime"))) && eq(head, prime)) {
            self.attr(JN("hayprime")) = py::bool_(true);
            py::object halign_center = G(JN("RT_HALIGN_CENTER"));
            py::object center = halign_center | G(JN("RT_VALIGN_CENTER"));
            row.append(text_entry(lx, label_y, label_w, label_h, center, label, 0x002148, 0xE5B243,
                                  true));
        } else {
            row.append(text_entry(lx, label_y, label_w, label_h, left_center, label, 0xE5B243,
                                  0x002148, false));
        }
    }
    py::list rows;
    rows.append(row);
    self.attr(JN("l")).attr(JN("setList"))(rows);
    return py::none();
}

} // namespace

void define_TimelineText() {
    py::dict ns;
    ns["GUI_WIDGET"] = G(JN("eListbox"));
    ns["__init__"] = function("TimelineText_init", &TimelineText_init, py::arg("self"));
    ns["postWidgetCreate"] = function("postWidgetCreate", &postWidgetCreate, py::arg("self"),
                                      py::arg("instance"));
    ns["setEntries"] = function("setEntries", &setEntries, py::arg("self"), py::arg("entries"));
    py::object html = G(JN("HTMLComponent"));
    py::object gui = G(JN("GUIComponent"));
    set_global("TimelineText",
               make_class("TimelineText", py::make_tuple(html, gui), ns));
}

} // namespace jtv::guidescreen
