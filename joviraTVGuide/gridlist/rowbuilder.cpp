// The row builder: the MultiContent entries of one grid row (service cell,
// picon, event boxes with titles and genre bars, or the "No Information" box).
// It runs for every visible row on every repaint, so host names and the list's
// attributes are read once per row, not per event.
#include "gridlist.h"

#include <optional>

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

inline py::object pair(py::handle a, py::handle b) { return tuple_of({a, b}); }

inline py::object pair(const Int &a, const Int &b) { return tuple_of({a.ptr(), b.ptr()}); }

// The genre code ev[4][0][0] when the descriptors are an exact list or tuple:
// found, or known absent (an empty list) without raising; `known` false means
// anything else, which takes the interpreter's own indexing.
inline PyObject *genre_code(PyObject *descs, bool &known) {
    known = true;
    Py_ssize_t n;
    PyObject *first;
    if (PyList_CheckExact(descs)) {
        n = PyList_GET_SIZE(descs);
        first = n ? PyList_GET_ITEM(descs, 0) : nullptr;
    } else if (PyTuple_CheckExact(descs)) {
        n = PyTuple_GET_SIZE(descs);
        first = n ? PyTuple_GET_ITEM(descs, 0) : nullptr;
    } else {
        known = false;
        return nullptr;
    }
    if (!first)
        return nullptr; // no descriptor: no genre, no bar
    if (PyTuple_CheckExact(first) && PyTuple_GET_SIZE(first) > 0)
        return PyTuple_GET_ITEM(first, 0);
    known = false;
    return nullptr;
}

// a + b for the title texts: str + str without the number protocol's detour;
// anything else as the interpreter adds it.
inline py::object concat(py::handle a, py::handle b) {
    return checked(PyUnicode_CheckExact(a.ptr()) && PyUnicode_CheckExact(b.ptr())
                       ? PyUnicode_Concat(a.ptr(), b.ptr())
                       : PyNumber_Add(a.ptr(), b.ptr()));
}

// One of the list's box or cell getters: its pixmap attribute, read once per row
// while the getter is still the list's own, else the getter called as it stands.
struct Getter {
    py::handle method;
    py::handle attr;
    Own own;
    py::object fn;       // self.<method>, fetched at first use
    py::object pixmap;   // the attribute, when fn is ours
    bool fetched = false;

    Getter(py::handle m, py::handle a, Own o) : method(m), attr(a), own(o) {}

    py::object get(py::handle self, std::initializer_list<py::handle> args) {
        if (!fetched) {
            fn = self.attr(method);
            if (is_own(own, fn, self))
                pixmap = self.attr(attr);
            fetched = true;
        }
        if (pixmap)
            return pixmap;
        return call(fn, args);
    }
};

py::object buildEntry(py::object self, py::object service, py::object service_name,
                      py::object events) {
    const Kw &k = kw();
    py::list res;
    append(res, py::none());

    py::object settings = plugin_settings();
    py::object text_entry = G(JN("MultiContentEntryText"));
    py::object test_entry = G(JN("MultiContentEntryPixmapAlphaTest"));
    py::object halign_left = G(JN("RT_HALIGN_LEFT"));
    py::object flags = halign_left | G(JN("RT_VALIGN_CENTER"));
    py::object zero = py::int_(0), one = py::int_(1), two = py::int_(2);

    // The playable member of an alternatives group, asked afresh for the picon
    // and for the playing-row mark: the host's choice is never cached.
    py::object mejor_fn = self.attr(JN("getmejor"));
    auto best_ref = [&] { return call_getmejor(self, mejor_fn, service); };

    // The service cell: name, cell pixmap and, when shown, the picon.
    py::object nfont = zero, grosorborde = one, addpicon = zero;
    py::object displayPicon = py::none();
    py::object piconWidth, piconHeight, pospicon;
    if (truth(attr(settings, JN("show_picons")).attr(JN("value")))) {
        grosorborde = zero;
        piconHeight = G(JN("Zeb16")) - py::int_(4);
        piconWidth = floordiv(piconHeight * py::int_(100), py::int_(60));
        pospicon = G(JN("zeb_left16")) - piconWidth - two;
        py::object picon = call(G(JN("rutapiconS")), {best_ref()});
        nfont = one;
        if (truth(call(G(JN("fileExists")), {picon}))) {
            if (!contains(picon, JN("picon_default.png"))) {
                py::object picload = self.attr(JN("picload"));
                callm(picload, JN("setPara"),
                      {py::make_tuple(piconWidth, piconHeight, 1, 1, 1, 1, "#000000")});
                callm(picload, JN("startDecode"), {picon, zero, zero, Py_False});
                displayPicon = callm(picload, JN("getData"));
                // The room is kept even when the decode gives nothing.
                addpicon = piconWidth + py::int_(6);
            }
        }
    }
    py::object refs = best_ref();
    if (!truth(refs))
        refs = service;
    py::object curr = self.attr(JN("curr_refzeb"));
    bool playing = !curr.is_none() && eq(callm(curr, JN("toString")), refs);
    py::object name_colour =
        self.attr(playing ? JN("foreColorServiceS") : JN("foreColorService"));
    Getter cell = playing
                      ? Getter{JN("ZebPiconsSelectdef"), JN("ZebPiconsSelect"), Own::PiconsSelect}
                      : Getter{JN("ZebPiconsdef"), JN("ZebPicons"), Own::Picons};
    py::object cell_pixmap = cell.get(self, {});

    py::object srect = self.attr(JN("service_rect"));
    py::object sl = callm(srect, JN("left")), st = callm(srect, JN("top"));
    py::object sw = callm(srect, JN("width")), sh = callm(srect, JN("height"));
    py::object cellback = py::int_(0x002652);
    py::object name_x = sl + one;
    py::object name_y = st - nfont;
    append(res, kwcall(text_entry, k.name,
                       {pair(name_x, name_y), pair(sw - one - addpicon, sh), nfont, flags,
                        concat(JN("  "), service_name), name_colour, name_colour, cellback,
                        cellback, grosorborde, self.attr(JN("colorBordeService"))}));
    py::object blend_entry = G(JN("MultiContentEntryPixmapAlphaBlend"));
    append(res, kwcall(blend_entry, k.cell, {pair(sl + two, st), pair(sw - one, sh), cell_pixmap}));
    if (!displayPicon.is_none())
        append(res, kwcall(test_entry, k.picon,
                           {pair(pospicon, two), pair(piconWidth, piconHeight), displayPicon,
                            py::none(), py::none()}));

    py::object erect = self.attr(JN("event_rect"));
    if (!truth(events)) {
        // No event in the window: one grey box over the whole event area.
        py::object text = JN("  (") + tr("No Information") + JN(")");
        py::object el = callm(erect, JN("left"));
        py::object et = callm(erect, JN("top"));
        py::object ew = callm(erect, JN("width"));
        py::object eh = callm(erect, JN("height"));
        append(res, kwcall(text_entry, k.noinfo,
                           {pair(el, et), pair(ew, eh), one, flags, text,
                            py::int_(0x696968), self.attr(JN("foreColorSelected")),
                            py::int_(0xB7B7C1), self.attr(JN("backColorSelected")), one,
                            self.attr(JN("colorBordeLista"))}));
        return std::move(res);
    }

    // The event boxes, each with its title and, when shown, its genre bar.
    py::object bordeLista = self.attr(JN("colorBordeLista"));
    py::object bordeRec = self.attr(JN("colorBordeListaRec"));
    py::object bordeNow = self.attr(JN("colorBordeListaNow"));
    py::object nowFore = self.attr(JN("nowForeColor"));
    py::object fore = self.attr(JN("foreColor"));
    py::object fore2 = self.attr(JN("foreColor2"));
    Int start(window_start(self));
    Int end = start + Int(get(self, JN("time_epoch"))) * 60;
    Int left(callm(erect, JN("left"))), top(callm(erect, JN("top")));
    Int width(callm(erect, JN("width"))), height(callm(erect, JN("height")));
    Int now(to_int(call(G(JN("time")))));
    bool esimpar = true;
    py::object title_colour = fore;
    py::handle prefix = JN("   "), blank = JN(" "), record = JN("record");

    py::object helper = self.attr(JN("calcEntryPosAndWidthHelper"));
    bool own_helper = is_own(Own::Helper, helper, self);
    py::object recred = self.attr(JN("ZebRecRed"));
    bool own_recred = is_own(Own::RecRed, recred, self);
    Getter recS{JN("ZebRecSdef"), JN("ZebRecS"), Own::RecS};
    Getter nowS{JN("ZebNowSdef"), JN("ZebNowS"), Own::NowS};
    Getter backS{JN("ZebBackSdef"), JN("ZebBackS"), Own::BackS};
    Getter backS2{JN("ZebBackSdef2"), JN("ZebBackS2"), Own::BackS2};
    std::optional<Int> anaborde;  // read at the first alternating box
    py::object in_timer;          // self.timer.isInTimer, at the first dated event
    py::object getcolorgenero;    // looked up inside the genre guard
    std::optional<Int> bar_y;

    for (py::handle ev : events) {
        py::object colorborde = bordeLista;
        py::object ev0 = item(ev, 0), ev2 = item(ev, 2), ev3 = item(ev, 3);
        py::object rec = ev2;
        if (truth(ev2)) {
            if (!in_timer)
                in_timer = self.attr(JN("timer")).attr(JN("isInTimer"));
            rec = call(in_timer, {ev0, ev2, ev3, service});
        }
        Int begin(ev2), duration(ev3);
        auto [xpos, ewidth] = [&]() -> std::pair<Int, Int> {
            if (own_helper)
                return entry_pos_width(begin, duration, start, end, width);
            auto [x, w] = unpack2(call(helper, {ev2, ev3, start.ptr(), end.ptr(), width.ptr()}));
            return {Int(std::move(x)), Int(std::move(w))};
        }();
        Int rewidth = ewidth > 1 ? ewidth - 1 : ewidth;

        bool recorded = false;
        if (truth(rec)) {
            py::object mark = own_recred ? rec_red(self, service, ev2, ev3, ev0)
                                         : call(recred, {service, ev2, ev3, ev0});
            recorded = eq(mark, record);
        }
        Int x = left + xpos;
        py::object pos = pair(x, top), size = pair(rewidth, height);
        py::object box;
        py::object boxpos = pos, boxsize = size;
        bool running = !recorded && begin <= now && begin + duration > now;
        if (recorded) {
            colorborde = bordeRec;
            box = recS.get(self, {service, ev2, ev3, ev0});
        } else if (running) {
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
                anaborde = Int(self.attr(JN("anabordeListaBack")));
            Int box_x = x + *anaborde, box_w = rewidth - 2 * *anaborde;
            // Without an inset the box lies in the title's own place.
            if (!box_x.same(x) || !box_w.same(rewidth)) {
                boxpos = pair(box_x, top);
                boxsize = pair(box_w, height);
            }
        }
        append(res, kwcall(test_entry, k.box, {boxpos, boxsize, box}));
        append(res, kwcall(text_entry, k.title,
                           {pos, size, one, flags, concat(prefix, item(ev, 1)), title_colour,
                            one, colorborde}));

        // The colour setting is read at each event, the picon setting once a row.
        if (truth(attr(settings, JN("show_colors")).attr(JN("value")))) {
            // The genre bar is decoration: whatever goes wrong with it is dropped.
            // An event without descriptors simply has none: that is told
            // without raising, so it costs no exception.
            try {
                if (!getcolorgenero)
                    getcolorgenero = G(JN("getcolorgenero"));
                py::object descs = item(ev, 4);
                bool known;
                PyObject *code_raw = genre_code(descs.ptr(), known);
                if (known && !code_raw)
                    continue;
                py::object code = known ? py::reinterpret_borrow<py::object>(code_raw)
                                        : item(item(descs, 0), 0);
                py::object colour = call(getcolorgenero, {code, Py_True});
                if (truth(colour)) {
                    if (!bar_y)
                        bar_y = top + 1;
                    append(res, kwcall(text_entry, k.bar,
                                       {pair(x + 1, *bar_y), pair(rewidth - 2, 3), one, flags,
                                        blank, colour, colour, zero}));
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
    m["buildEntry"] =
        fast("buildEntry", &buildEntry, {"self", "service", "service_name", "events"});
}

} // namespace jtv::gridlist
