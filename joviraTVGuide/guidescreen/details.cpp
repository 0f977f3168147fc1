// The selected event's deferred details: its genre (text and icon) and its
// record-timer state (clock icon, and the red frame for an exactly recorded
// event). They run once the selection has rested, or directly after a timer
// command, never on every key press.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;

// The clock icons of the timer-state codes 1 to 5, in code order.
const char *const clock_icons[] = {"epgclock", "epgclock_pre", "epgclock_post", "epgclock_add",
                                   "epgclock_prepost"};

void show_genre(py::handle self, py::handle event) {
    py::object genero = screen_item(self, "genero");
    try {
        py::object answer = G("getgenero")(event, 23);
        py::object text = item(answer, 0);
        if (text.not_equal(py::str(""))) {
            genero.attr("setText")(text);
            genero.attr("show")();
            py::object icon = item(answer, 2);
            if (truth(icon)) {
                py::object img_gen = screen_item(self, "img_gen");
                img_gen.attr("instance").attr("setPixmapFromFile")(icon);
                img_gen.attr("instance").attr("setScale")(1);
                img_gen.attr("show")();
            }
        } else {
            genero.attr("hide")();
        }
    } catch (py::error_already_set &) {
        // every failure of the genre lookup only hides the genre
        genero.attr("hide")();
    }
}

py::object actualizaclock(py::object self) {
    self.attr("timeract").attr("stop")();
    py::object cur = grid(self).attr("getCurrent")();
    py::object event = item(cur, 0);
    py::object service = item(cur, 1);
    screen_item(self, "img_gen").attr("hide")();
    if (event.is_none()) {
        screen_item(self, "sitimer").attr("hide")();
        screen_item(self, "selector_r").attr("hide")();
        screen_item(self, "genero").attr("hide")();
        return py::none();
    }
    py::object eventid = event.attr("getEventId")();
    py::object refstr = service.attr("ref").attr("toString")();
    show_genre(self, event);

    // C++ leaves the order of call arguments open; the host is asked in order.
    py::object begin = event.attr("getBeginTime")();
    py::object duration = event.attr("getDuration")();
    py::object code = self.attr("egetClockPixmap")(refstr, begin, duration, eventid, refstr);
    if (code > py::int_(0)) {
        const char *name = nullptr;
        for (long c = 1; c <= 5 && !name; ++c)
            if (code.equal(py::int_(c)))
                name = clock_icons[c - 1];
        py::object path = name ? G("nombrepix")(py::str(name)) : py::object(py::none());
        if (truth(path)) {
            screen_item(self, "sitimer").attr("instance").attr("setPixmapFromFile")(path);
            screen_item(self, "sitimer").attr("show")();
            if (code.equal(py::int_(1)))
                screen_item(self, "selector_r").attr("show")();
            else
                screen_item(self, "selector_r").attr("hide")();
            return py::none();
        }
    }
    screen_item(self, "sitimer").attr("hide")();
    screen_item(self, "selector_r").attr("hide")();
    return py::none();
}

py::object egetClockPixmap(py::object self, py::object refstr, py::object beginTime,
                           py::object duration, py::object eventId, py::object service) {
    const int pre_clock = 1, post_clock = 2;
    int clock_type = 0;
    py::object timers = self.attr("session").attr("nav").attr("RecordTimer");
    py::object endTime = beginTime + duration;
    if (!truth(beginTime) ||
        !truth(timers.attr("isInTimer")(eventId, beginTime, duration, service)))
        return py::int_(0);
    py::object timer_list = timers.attr("timer_list");
    if (!truth(timer_list))
        return py::int_(0);
    for (py::handle x : timer_list) {
        if (x.attr("service_ref").attr("ref").attr("toString")().not_equal(refstr))
            continue;
        if (py::object(x.attr("eit")).equal(eventId))
            return py::int_(1);
        py::object beg = x.attr("begin");
        py::object end = x.attr("end");
        if (beginTime > beg && beginTime < end && endTime > end)
            clock_type |= pre_clock; // the timer ends inside the event
        else if (beginTime < beg && endTime > beg && endTime < end)
            clock_type |= post_clock; // the timer begins inside the event
    }
    // By the bits found: a timer around the whole event, one ending inside it,
    // one beginning inside it, both.
    static const int codes[] = {4, 2, 3, 5};
    return py::int_(codes[clock_type]);
}

} // namespace

void details_methods(Methods &m) {
    m["actualizaclock"] = function("actualizaclock", &actualizaclock, py::arg("self"));
    m["egetClockPixmap"] =
        function("egetClockPixmap", &egetClockPixmap, py::arg("self"), py::arg("refstr"),
                 py::arg("beginTime"), py::arg("duration"), py::arg("eventId"),
                 py::arg("service"));
}

} // namespace jtv::guidescreen
