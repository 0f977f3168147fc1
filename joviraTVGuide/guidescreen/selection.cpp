// The selection display: the overlay over the selected cell and the selected
// row's service cell, the channel name, the event source and the date line.
// The grid keeps its own highlight at zero size, so a selection move repaints
// no row; only these widgets move, and the costly details wait on timers.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;

py::object point(py::handle x, py::handle y) { return G(JN("ePoint"))(x, y); }
py::object size(py::handle w, py::handle h) { return G(JN("eSize"))(w, h); }

// The integer part of a / b.
py::object int_part(py::handle a, py::handle b) { return to_int(display::truediv(a, b)); }

// Each call hides the genre widgets and starts the 700 ms over, so during quick moves timeract
// keeps being pushed back and fires only once the selection has rested.
py::object timersel(py::object self) {
    screen_item(self, "img_gen").attr(JN("hide"))();
    screen_item(self, "genero").attr(JN("hide"))();
    display::restart_single(self.attr(JN("timeract")), 700);
    return py::none();
}

// Computes the overlay's place from the grid's own numbers: x and width from the event's times, y
// from the row's index within its page. Runs first in onSelectionChanged, and restarts both
// delayed timers as needed.
py::object posicionasel(py::object self) {
    self.attr(JN("timeract")).attr(JN("stop"))();
    self.attr(JN("timersel"))();
    py::object lst = grid(self);
    py::object cur_service = lst.attr(JN("cur_service"));
    // A current entry that cannot be read blanks the channel name instead of ending the selection
    // update.
    try {
        py::object name = item(lst.attr(JN("getCurrent"))(), 1).attr(JN("getServiceName"))();
        screen_item(self, "nom_canal").attr(JN("setText"))(name);
    } catch (py::error_already_set &e) {
        display::swallow_exception(e);
        screen_item(self, "nom_canal").attr(JN("setText"))(py::str(""));
    }
    // With no selected row the overlay stays where it was; only the genre widgets, timeract and
    // the channel name have been touched by now.
    if (cur_service.is_none())
        return py::none();

    py::object service = item(cur_service, 0);
    py::object cur_event = lst.attr(JN("cur_event"));
    bool valid_event = !cur_event.is_none();
    // -1 in poslistax means the grid's position has not been read yet. Both coordinates are then
    // read together and reused on later calls, so poslistay needs no marker of its own.
    if (py::object(self.attr(JN("poslistax"))).equal(py::int_(-1))) {
        py::object pos = lst.attr(JN("instance")).attr(JN("position"))();
        self.attr(JN("poslistax")) = pos.attr(JN("x"))();
        self.attr(JN("poslistay")) = pos.attr(JN("y"))();
    }

    py::object event_rect = lst.attr(JN("event_rect"));
    py::object xpos, width, texto;
    if (valid_event) {
        py::object entry = item(cur_service, 2)[cur_event];
        py::object time_epoch = lst.attr(JN("time_epoch"));
        py::object time_base = lst.attr(JN("time_base"));
        // offs counts whole windows of time_epoch minutes, and the 60 turns them into seconds:
        // with offs 2 and time_epoch 240 the visible window starts 28800 s after time_base.
        py::object start = time_base + py::object(lst.attr(JN("offs"))) * time_epoch * py::int_(60);
        py::object calc = lst.attr(JN("calcEntryPosAndWidth"));
        py::object ev_start = item(entry, 2);
        py::object ev_duration = item(entry, 3);
        py::object xw = calc(event_rect, start, time_epoch, ev_start, ev_duration);
        // Checked here so that an answer of another length fails with a clear message, before a
        // widget is moved.
        if (length(xw) != 2)
            throw py::value_error("calcEntryPosAndWidth must answer (x, width)");
        xpos = item(xw, 0);
        width = item(xw, 1);
        texto = item(entry, 1);
    } else {
        // A row without a selected event gets one cell as wide as the whole event area.
        texto = py::str("(") + tr("No Information") + py::str(")");
        xpos = event_rect.attr(JN("left"))();
        width = event_rect.attr(JN("width"))();
    }

    py::object zeb16 = G(JN("Zeb16"));
    py::object maxpag = G(JN("items_per_page"));
    py::object nindex = lst.attr(JN("instance")).attr(JN("getCurrentIndex"))();
    // The index counts through the entire list, while the overlay needs the row on the visible
    // page. Index 17 with 7 rows per page gives page 2 and row 3; with Zeb16 at 40, ypos is 121.
    py::object npag = int_part(nindex, maxpag);
    py::object row = nindex - npag * maxpag;
    py::object ypos = row * zeb16 + py::int_(1);
    py::object poslistax = self.attr(JN("poslistax"));
    // Cell positions are relative to the grid, so its own position is added to get screen
    // coordinates: ypos 121 in a grid at y 50 gives 173.
    py::object px = xpos + poslistax + py::int_(1);
    py::object py_ = ypos + py::object(self.attr(JN("poslistay"))) + py::int_(2);

    py::object selector = screen_item(self, "selector").attr(JN("instance"));
    py::object selectorpixmap = screen_item(self, "selectorpixmap").attr(JN("instance"));
    selector.attr(JN("move"))(point(px, py_));
    // Both widgets share one origin, but the pixmap is one pixel larger each way: a cell 100 wide
    // with Zeb16 at 40 gives a selector of 96 by 35 and a pixmap of 97 by 36.
    py::object sel_w = width - py::int_(4);
    py::object sel_h = zeb16 - py::int_(5);
    selector.attr(JN("resize"))(size(sel_w, sel_h));
    selectorpixmap.attr(JN("move"))(point(px, py_));
    py::object selector_r = screen_item(self, "selector_r").attr(JN("instance"));
    py::object red_x = px + py::int_(1);
    py::object red_y = py_ + py::int_(1);
    selector_r.attr(JN("move"))(point(red_x, red_y));
    py::object pix_w = width - py::int_(3);
    py::object pix_h = zeb16 - py::int_(4);
    selectorpixmap.attr(JN("resize"))(size(pix_w, pix_h));

    // A lookup still pending for this row is re-armed, not dropped: the
    // selection that comes to rest always ends with its row's picon.
    py::object picontimer = self.attr(JN("picontimer"));
    // Must be read before the stop below, after which the timer no longer counts as active.
    bool lookup_pending = truth(picontimer.attr(JN("isActive"))());
    picontimer.attr(JN("stop"))();
    // Compares services, not indexes: moving between events of one row leaves its picon and
    // service cell untouched.
    bool row_changed = py::object(self.attr(JN("oldservice"))).not_equal(service);
    if (row_changed) {
        screen_item(self, "tapa_picon").attr(JN("hide"))();
        screen_item(self, "img_picon").attr(JN("hide"))();
        self.attr(JN("oldservice")) = service;
        py::object service_sel = screen_item(self, "selectorservice").attr(JN("instance"));
        py::object service_x = poslistax + py::int_(3);
        // A quarter of the row height below the overlay's top: 10 pixels when Zeb16 is 40.
        py::object service_y = py_ + int_part(zeb16, py::int_(4));
        service_sel.attr(JN("move"))(point(service_x, service_y));
    }
    if (row_changed || lookup_pending)
        picontimer.attr(JN("start"))(700, true);
    screen_item(self, "selector").attr(JN("setText"))(py::str("   ") + texto);
    return py::none();
}

// The overlay goes first, then the event source and date line follow from the same selection.
py::object onSelectionChanged(py::object self) {
    self.attr(JN("posicionasel"))();
    py::object lst = grid(self);
    // Without a selected row the event source and the date line keep theirs.
    if (lst.attr(JN("cur_service")).is_none())
        return py::none();
    // May be None on a row without an event; it is passed on as it is, and the date line then
    // reads "No events".
    py::object event = item(lst.attr(JN("getCurrent"))(), 0);
    screen_item(self, "Event").attr(JN("newEvent"))(event);

    // Monday comes first because field 6 of localtime counts weekdays from Monday as 0.
    py::list days;
    for (const char *d : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                          "Sunday"})
        days.append(tr(d));
    py::object datestr = py::str(" (") + tr("No events") + py::str(")");
    if (!event.is_none()) {
        py::object now = G(JN("time"))();
        py::object beg = event.attr(JN("getBeginTime"))();
        py::object nowTime = G(JN("localtime"))(now);
        py::object begTime = G(JN("localtime"))(beg);
        py::object cmes = G(JN("strftime"))(py::str("%B"), begTime);
        py::object mday = item(begTime, 2);
        // "Today" only for the same calendar day: year, month and day of the month.
        bool today = item(nowTime, 0).equal(item(begTime, 0)) &&
                     item(nowTime, 1).equal(item(begTime, 1)) && item(nowTime, 2).equal(mday);
        py::object day = today ? tr("Today") : py::object(days[item(begTime, 6)]);
        // Gives for example " Today  14-March". The month name comes from strftime and so follows
        // the process locale, whereas the day name goes through tr.
        datestr = py::str(" %s  %d-%s").attr(JN("__mod__"))(py::make_tuple(day, mday, cmes));
    }
    screen_item(self, "date").attr(JN("setText"))(datestr);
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
