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
        py::object answer = G(JN("getgenero"))(event, 23);
        py::object text = item(answer, 0);
        if (text.not_equal(py::str(""))) {
            genero.attr(JN("setText"))(text);
            genero.attr(JN("show"))();
            py::object icon = item(answer, 2);
            if (truth(icon)) {
                py::object img_gen = screen_item(self, "img_gen");
                img_gen.attr(JN("instance")).attr(JN("setPixmapFromFile"))(icon);
                img_gen.attr(JN("instance")).attr(JN("setScale"))(1);
                img_gen.attr(JN("show"))();
            }
        } else {
            genero.attr(JN("hide"))();
        }
    } catch (py::error_already_set &) {
        // every failure of the genre lookup only hides the genre
        genero.attr(JN("hide"))();
    }
}

py::object actualizaclock(py::object self) {
    self.attr(JN("timeract")).attr(JN("stop"))();
    py::object cur = grid(self).attr(JN("getCurrent"))();
    py::object event = item(cur, 0);
    py::object service = item(cur, 1);
    screen_item(self, "img_gen").attr(JN("hide"))();
    if (event.is_none()) {
        screen_item(self, "sitimer").attr(JN("hide"))();
        screen_item(self, "selector_r").attr(JN("hide"))();
        screen_item(self, "genero").attr(JN("hide"))();
        return py::none();
    }
    py::object eventid = event.attr(JN("getEventId"))();
    py::object refstr = service.attr(JN("ref")).attr(JN("toString"))();
    show_genre(self, event);

    // C++ leaves the order of call arguments open; the host is asked in order.
    py::object begin = event.attr(JN("getBeginTime"))();
    py::object duration = event.attr(JN("getDuration"))();
    py::object code = self.attr(JN("egetClockPixmap"))(refstr, begin, duration, eventid, refstr);
    if (code > py::int_(0)) {
        const char *name = nullptr;
        for (long c = 1; c <= 5 && !name; ++c)
            if (code.equal(py::int_(c)))
                name = clock_icons[c - 1];
        py::object path = name ? G(JN("nombrepix"))(py::str(name)) : py::object(py::none());
        if (truth(path)) {
            screen_item(self, "sitimer").attr(JN("instance")).attr(JN("setPixmapFromFile"))(path);
            screen_item(self, "sitimer").attr(JN("show"))();
            if (code.equal(py::int_(1)))
                screen_item(self, "selector_r").attr(JN("show"))();
            else
                screen_item(self, "selector_r").attr(JN("hide"))();
            return py::none();
        }
    }
    screen_item(self, "sitimer").attr(JN("hide"))();
    screen_item(self, "selector_r").attr(JN("hide"))();
    return py::none();
}

py::object egetClockPixmap(py::object self, py::object refstr, py::object beginTime,
                           py::object duration, py::object eventId, py::object service) {
    const int pre_clock = 1, post_clock = 2;
    int clock_type = 0;
    py::object timers = self.attr(JN("session")).attr(JN("nav")).attr(JN("RecordTimer"));
    py::object endTime = beginTime + duration;
    if (!truth(beginTime) ||
        !truth(timers.attr(JN("isInTimer"))(eventId, beginTime, duration, service)))
        return py::int_(0);
    py::object timer_list = timers.attr(JN("timer_list"));
    if (!truth(timer_list))
        return py::int_(0);
    for (py::handle x : timer_list) {
        if (x.attr(JN("service_ref")).attr(JN("ref")).attr(JN("toString"))().not_equal(refstr))
            continue;
        if (py::object(x.attr(JN("eit"))).equal(eventId))
            return py::int_(1);
        py::object beg = x.attr(JN("begin"));
        py::object end = x.attr(JN("end"));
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
