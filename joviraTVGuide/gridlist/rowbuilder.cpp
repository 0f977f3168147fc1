// The row builder: the MultiContent entries of one grid row (service cell,
// picon, event boxes with titles and genre bars, or the "No Information" box).
// It runs for every visible row on every repaint, so host names and the list's
// attributes are read once per row, not per event.
#include "gridlist.h"

namespace jtv::gridlist {

namespace {

// Keyword sets of the entries, built once.
struct Kw {
    PyObject *name, *cell, *picon, *box, *title, *bar, *noinfo;
};

const Kw &kw() {
    static const Kw k = {
        kwnames({"pos", "size", "font", "flags", "text", "color", "color_sel", "backcolor",
                 "backcolor_sel", "border_width", "border_color"}),
        kwnames({"pos", "size", "png"}),
        kwnames({"pos", "size", "png", "backcolor", "backcolor_sel"}),
        kwnames({"pos", "size", "png"}),
        kwnames({"pos", "size", "font", "flags", "text", "color", "border_width", "border_color"}),
        kwnames({"pos", "size", "font", "flags", "text", "backcolor", "backcolor_sel",
                 "border_width"}),
        kwnames({"pos", "size", "font", "flags", "text", "color", "color_sel", "backcolor",
                 "backcolor_sel", "border_width", "border_color"}),
    };
    return k;
}

inline py::object pair(py::handle a, py::handle b) {
    PyObject *t = PyTuple_Pack(2, a.ptr(), b.ptr());
    if (!t)
        throw py::error_already_set();
    return py::reinterpret_steal<py::object>(t);
}

inline void append(py::list &res, const py::object &entry) {
    if (PyList_Append(res.ptr(), entry.ptr()) != 0)
        throw py::error_already_set();
}

// One of the list's box or cell getters: its pixmap attribute, read once per row
// while the getter is still the list's own, else the getter called as it stands.
struct Getter {
    const char *method;
    const char *attr;
    Own own;
    py::object fn;       // self.<method>, fetched at first use
    py::object pixmap;   // the attribute, when fn is ours
    bool fetched = false;

    Getter(const char *m, const char *a, Own o) : method(m), attr(a), own(o) {}

    py::object get(py::handle self, std::initializer_list<py::handle> args) {
        if (!fetched) {
            fn = self.attr(method);
            if (is_own(own, fn, self))
                pixmap = self.attr(attr);
            fetched = true;
        }
        if (pixmap)
            return pixmap;
        PyObject *argv[4];
        size_t n = 0;
        for (py::handle a : args)
            argv[n++] = a.ptr();
        PyObject *r = PyObject_Vectorcall(fn.ptr(), argv, n, nullptr);
        if (!r)
            throw py::error_already_set();
        return py::reinterpret_steal<py::object>(r);
    }
};

py::object buildEntry(py::object self, py::object service, py::object service_name,
                      py::object events) {
    const Kw &k = kw();
    py::list res;
    append(res, py::none());

    py::object settings = plugin_settings();
    py::object text_entry = G("MultiContentEntryText");
    py::object test_entry = G("MultiContentEntryPixmapAlphaTest");
    py::object halign_left = G("RT_HALIGN_LEFT");
    py::object flags = halign_left | G("RT_VALIGN_CENTER");
    py::object zero = py::int_(0), one = py::int_(1), two = py::int_(2);

    // The playable member of an alternatives group, asked afresh for the picon
    // and for the playing-row mark: the host's choice is never cached.
    py::object mejor_fn = self.attr("getmejor");
    auto best_ref = [&] { return call_getmejor(self, mejor_fn, service); };

    // The service cell: name, cell pixmap and, when shown, the picon.
    py::object nfont = zero, grosorborde = one, addpicon = zero;
    py::object displayPicon = py::none();
    py::object piconWidth, piconHeight, pospicon;
    if (truth(settings.attr("show_picons").attr("value"))) {
        grosorborde = zero;
        piconHeight = G("Zeb16") - py::int_(4);
        piconWidth = floordiv(piconHeight * py::int_(100), py::int_(60));
        pospicon = G("zeb_left16") - piconWidth - two;
        py::object picon = G("rutapiconS")(best_ref());
        nfont = one;
        if (truth(G("fileExists")(picon))) {
            if (!contains(picon, py::str("picon_default.png"))) {
                py::object picload = self.attr("picload");
                picload.attr("setPara")(py::make_tuple(piconWidth, piconHeight, 1, 1, 1, 1,
                                                       "#000000"));
                picload.attr("startDecode")(picon, 0, 0, false);
                displayPicon = picload.attr("getData")();
                // The room is kept even when the decode gives nothing.
                addpicon = piconWidth + py::int_(6);
            }
        }
    }
    py::object refs = best_ref();
    if (!truth(refs))
        refs = service;
    py::object curr = self.attr("curr_refzeb");
    bool playing = !curr.is_none() && eq(curr.attr("toString")(), refs);
    py::object name_colour = self.attr(playing ? "foreColorServiceS" : "foreColorService");
    Getter cell = playing ? Getter{"ZebPiconsSelectdef", "ZebPiconsSelect", Own::PiconsSelect}
                          : Getter{"ZebPiconsdef", "ZebPicons", Own::Picons};
    py::object cell_pixmap = cell.get(self, {});

    py::object srect = self.attr("service_rect");
    py::object sl = srect.attr("left")(), st = srect.attr("top")();
    py::object sw = srect.attr("width")(), sh = srect.attr("height")();
    py::object cellback = py::int_(0x002652);
    py::object name_x = sl + one;
    py::object name_y = st - nfont;
    append(res, kwcall(text_entry, k.name,
                       {pair(name_x, name_y), pair(sw - one - addpicon, sh), nfont, flags,
                        py::str("  ") + service_name, name_colour, name_colour, cellback, cellback,
                        grosorborde, self.attr("colorBordeService")}));
    py::object blend_entry = G("MultiContentEntryPixmapAlphaBlend");
    append(res, kwcall(blend_entry, k.cell, {pair(sl + two, st), pair(sw - one, sh), cell_pixmap}));
    if (!displayPicon.is_none())
        append(res, kwcall(test_entry, k.picon,
                           {pair(pospicon, two), pair(piconWidth, piconHeight), displayPicon,
                            py::none(), py::none()}));

    py::object erect = self.attr("event_rect");
    if (!truth(events)) {
        // No event in the window: one grey box over the whole event area.
        py::object text = py::str("  (") + tr("No Information") + py::str(")");
        py::object el = erect.attr("left")();
        py::object et = erect.attr("top")();
        py::object ew = erect.attr("width")();
        py::object eh = erect.attr("height")();
        append(res, kwcall(text_entry, k.noinfo,
                           {pair(el, et), pair(ew, eh), one, flags, text,
                            py::int_(0x696968), self.attr("foreColorSelected"),
                            py::int_(0xB7B7C1), self.attr("backColorSelected"), one,
                            self.attr("colorBordeLista")}));
        return std::move(res);
    }

    // The event boxes, each with its title and, when shown, its genre bar.
    py::object bordeLista = self.attr("colorBordeLista");
    py::object bordeRec = self.attr("colorBordeListaRec");
    py::object bordeNow = self.attr("colorBordeListaNow");
    py::object nowFore = self.attr("nowForeColor");
    py::object fore = self.attr("foreColor");
    py::object fore2 = self.attr("foreColor2");
    py::object start = window_start(self);
    py::object end = start + get(self, "time_epoch") * py::int_(60);
    py::object left = erect.attr("left")(), top = erect.attr("top")();
    py::object width = erect.attr("width")(), height = erect.attr("height")();
    py::object now = to_int(G("time")());
    bool esimpar = true;
    py::object title_colour = fore;
    py::object prefix = py::str("   "), blank = py::str(" "), record = py::str("record");

    py::object helper = self.attr("calcEntryPosAndWidthHelper");
    bool own_helper = is_own(Own::Helper, helper, self);
    py::object recred = self.attr("ZebRecRed");
    bool own_recred = is_own(Own::RecRed, recred, self);
    Getter recS{"ZebRecSdef", "ZebRecS", Own::RecS};
    Getter nowS{"ZebNowSdef", "ZebNowS", Own::NowS};
    Getter backS{"ZebBackSdef", "ZebBackS", Own::BackS};
    Getter backS2{"ZebBackSdef2", "ZebBackS2", Own::BackS2};
    py::object anaborde;
    py::object in_timer;          // self.timer.isInTimer, at the first dated event
    py::object getcolorgenero;    // looked up inside the genre guard

    for (py::handle ev : events) {
        py::object colorborde = bordeLista;
        py::object ev0 = item(ev, 0), ev2 = item(ev, 2), ev3 = item(ev, 3);
        py::object rec = ev2;
        if (truth(ev2)) {
            if (!in_timer)
                in_timer = self.attr("timer").attr("isInTimer");
            rec = in_timer(ev0, ev2, ev3, service);
        }
        std::pair<py::object, py::object> pw =
            own_helper ? entry_pos_width(ev2, ev3, start, end, width)
                       : unpack2(helper(ev2, ev3, start, end, width));
        py::object xpos = pw.first, ewidth = pw.second;
        py::object rewidth = gt(ewidth, one) ? py::object(ewidth - one) : ewidth;

        bool recorded = false;
        if (truth(rec)) {
            py::object mark = own_recred ? rec_red(self, service, ev2, ev3, ev0)
                                         : recred(service, ev2, ev3, ev0);
            recorded = eq(mark, record);
        }
        py::object box;
        py::object boxpos, boxsize;
        if (recorded) {
            colorborde = bordeRec;
            box = recS.get(self, {service, ev2, ev3, ev0});
        } else if (le(ev2, now) && gt(ev2 + ev3, now)) {
            colorborde = bordeNow;
            title_colour = nowFore;
            box = nowS.get(self, {service, ev2, ev3, ev0});
        } else {
            if (esimpar) {
                box = backS.get(self, {service, ev2, ev3, ev0});
                title_colour = fore;
            } else {
                box = backS2.get(self, {service, ev2, ev3, ev0});
                title_colour = fore2;
            }
            esimpar = !esimpar;
            if (!anaborde)
                anaborde = self.attr("anabordeListaBack");
            boxpos = pair(left + xpos + anaborde, top);
            boxsize = pair(rewidth - two * anaborde, height);
        }
        py::object at = pair(left + xpos, top);
        py::object size = pair(rewidth, height);
        append(res, kwcall(test_entry, k.box,
                           {boxpos ? boxpos : at, boxsize ? boxsize : size, box}));
        append(res, kwcall(text_entry, k.title,
                           {at, size, one, flags, prefix + item(ev, 1), title_colour, one,
                            colorborde}));

        // The colour setting is read at each event, the picon setting once a row.
        if (truth(settings.attr("show_colors").attr("value"))) {
            // The genre bar is decoration: whatever goes wrong with it is dropped.
            try {
                if (!getcolorgenero)
                    getcolorgenero = G("getcolorgenero");
                py::object code = item(item(item(ev, 4), 0), 0);
                py::object colour = getcolorgenero(code, true);
                if (truth(colour)) {
                    py::object bar_x = left + xpos + one;
                    py::object bar_y = top + one;
                    append(res, kwcall(text_entry, k.bar,
                                       {pair(bar_x, bar_y), pair(rewidth - two, py::int_(3)), one,
                                        flags, blank, colour, colour, zero}));
                }
            } catch (py::error_already_set &) {
            } catch (const std::exception &) {
            }
        }
    }
    return std::move(res);
}

} // namespace

void rowbuilder_methods(Methods &m) {
    m["buildEntry"] = function("buildEntry", &buildEntry, py::arg("self"), py::arg("service"),
                               py::arg("service_name"), py::arg("events"));
}

} // namespace jtv::gridlist
