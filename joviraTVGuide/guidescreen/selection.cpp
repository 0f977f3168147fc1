// The selection display: the overlay over the selected cell and the selected
// row's service cell, the channel name, the event source and the date line.
// The grid keeps its own highlight at zero size, so a selection move repaints
// no row; only these widgets move, and the costly details wait on timers.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;

py::object point(py::handle x, py::handle y) { return G("ePoint")(x, y); }
py::object size(py::handle w, py::handle h) { return G("eSize")(w, h); }

// The integer part of a / b.
py::object int_part(py::handle a, py::handle b) { return to_int(display::truediv(a, b)); }

py::object timersel(py::object self) {
    screen_item(self, "img_gen").attr("hide")();
    screen_item(self, "genero").attr("hide")();
    display::restart_single(self.attr("timeract"), 700);
    return py::none();
}

py::object posicionasel(py::object self) {
    self.attr("timeract").attr("stop")();
    self.attr("timersel")();
    py::object lst = grid(self);
    py::object cur_service = lst.attr("cur_service");
    try {
        py::object name = item(lst.attr("getCurrent")(), 1).attr("getServiceName")();
        screen_item(self, "nom_canal").attr("setText")(name);
    } catch (py::error_already_set &e) {
        display::swallow_exception(e);
        screen_item(self, "nom_canal").attr("setText")(py::str(""));
    }
    if (cur_service.is_none())
        return py::none();

    py::object service = item(cur_service, 0);
    py::object cur_event = lst.attr("cur_event");
    bool valid_event = !cur_event.is_none();
    if (py::object(self.attr("poslistax")).equal(py::int_(-1))) {
        py::object pos = lst.attr("instance").attr("position")();
        self.attr("poslistax") = pos.attr("x")();
        self.attr("poslistay") = pos.attr("y")();
    }

    py::object event_rect = lst.attr("event_rect");
    py::object xpos, width, texto;
    if (valid_event) {
        py::object entry = item(cur_service, 2)[cur_event];
        py::object time_epoch = lst.attr("time_epoch");
        py::object time_base = lst.attr("time_base");
        py::object start = time_base + py::object(lst.attr("offs")) * time_epoch * py::int_(60);
        py::object calc = lst.attr("calcEntryPosAndWidth");
        py::object ev_start = item(entry, 2);
        py::object ev_duration = item(entry, 3);
        py::object xw = calc(event_rect, start, time_epoch, ev_start, ev_duration);
        if (length(xw) != 2)
            throw py::value_error("calcEntryPosAndWidth must answer (x, width)");
        xpos = item(xw, 0);
        width = item(xw, 1);
        texto = item(entry, 1);
    } else {
        texto = py::str("(") + tr("No Information") + py::str(")");
        xpos = event_rect.attr("left")();
        width = event_rect.attr("width")();
    }

    py::object zeb16 = G("Zeb16");
    py::object maxpag = G("items_per_page");
    py::object nindex = lst.attr("instance").attr("getCurrentIndex")();
    py::object npag = int_part(nindex, maxpag);
    py::object row = nindex - npag * maxpag;
    py::object ypos = row * zeb16 + py::int_(1);
    py::object poslistax = self.attr("poslistax");
    py::object px = xpos + poslistax + py::int_(1);
    py::object py_ = ypos + py::object(self.attr("poslistay")) + py::int_(2);

    py::object selector = screen_item(self, "selector").attr("instance");
    py::object selectorpixmap = screen_item(self, "selectorpixmap").attr("instance");
    selector.attr("move")(point(px, py_));
    py::object sel_w = width - py::int_(4);
    py::object sel_h = zeb16 - py::int_(5);
    selector.attr("resize")(size(sel_w, sel_h));
    selectorpixmap.attr("move")(point(px, py_));
    py::object selector_r = screen_item(self, "selector_r").attr("instance");
    py::object red_x = px + py::int_(1);
    py::object red_y = py_ + py::int_(1);
    selector_r.attr("move")(point(red_x, red_y));
    py::object pix_w = width - py::int_(3);
    py::object pix_h = zeb16 - py::int_(4);
    selectorpixmap.attr("resize")(size(pix_w, pix_h));

    self.attr("picontimer").attr("stop")();
    if (py::object(self.attr("oldservice")).not_equal(service)) {
        screen_item(self, "tapa_picon").attr("hide")();
        screen_item(self, "img_picon").attr("hide")();
        self.attr("oldservice") = service;
        py::object service_sel = screen_item(self, "selectorservice").attr("instance");
        py::object service_x = poslistax + py::int_(3);
        py::object service_y = py_ + int_part(zeb16, py::int_(4));
        service_sel.attr("move")(point(service_x, service_y));
        self.attr("picontimer").attr("start")(700, true);
    }
    screen_item(self, "selector").attr("setText")(py::str("   ") + texto);
    return py::none();
}

py::object onSelectionChanged(py::object self) {
    self.attr("posicionasel")();
    py::object lst = grid(self);
    // Without a selected row the event source and the date line keep theirs.
    if (lst.attr("cur_service").is_none())
        return py::none();
    py::object event = item(lst.attr("getCurrent")(), 0);
    screen_item(self, "Event").attr("newEvent")(event);

    py::list days;
    for (const char *d : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                          "Sunday"})
        days.append(tr(d));
    py::object datestr = py::str(" (") + tr("No events") + py::str(")");
    if (!event.is_none()) {
        py::object now = G("time")();
        py::object beg = event.attr("getBeginTime")();
        py::object nowTime = G("localtime")(now);
        py::object begTime = G("localtime")(beg);
        py::object cmes = G("strftime")(py::str("%B"), begTime);
        py::object mday = item(begTime, 2);
        py::object day = item(nowTime, 2).not_equal(mday)
                             ? py::object(days[item(begTime, 6)])
                             : tr("Today");
        datestr = py::str(" %s  %d-%s").attr("__mod__")(py::make_tuple(day, mday, cmes));
    }
    screen_item(self, "date").attr("setText")(datestr);
    return py::none();
}

} // namespace

void selection_methods(Methods &m) {
    m["onSelectionChanged"] =
        function("onSelectionChanged", &onSelectionChanged, py::arg("self"));
    m["posicionasel"] = function("posicionasel", &posicionasel, py::arg("self"));
    m["timersel"] = function("timersel", &timersel, py::arg("self"));
}

} // namespace jtv::guidescreen
