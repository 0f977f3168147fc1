// The ruler's driver: places the time lines over the grid from its geometry
// and window, hands the marks to the ruler when a line moved (or when asked),
// centres the current-time marker on now, keeps the minute timer on the full
// minute and repaints the grid so the running events follow the clock.
#include "guidescreen/display.h"
#include "guidescreen/guidescreen.h"

namespace jtv::guidescreen {

namespace {

using display::grid;
using display::truediv;

// setPosition only when the widget is elsewhere; the y stays the skin's.
bool place(py::handle widget, py::handle x) {
    py::object old_pos = widget.attr(JN("position"));
    py::object y = item(old_pos, 1);
    if (eq(old_pos, py::make_tuple(x, y)))
        return false;
    widget.attr(JN("setPosition"))(x, y);
    return true;
}

py::object moveTimeLines(py::object self, py::object force) {
    py::object s = to_int(G(JN("time"))());
    py::object delay = (py::int_(60) - mod(s, py::int_(60))) * py::int_(1000);
    self.attr(JN("updateTimelineTimer")).attr(JN("start"))(delay);

    py::object l = grid(self);
    py::object event_rect = l.attr(JN("getEventRect"))();
    py::object epoch = l.attr(JN("getTimeEpoch"))();
    py::object time_base = l.attr(JN("getTimeBase"))();

    py::object time_steps = py::int_(180) < epoch ? py::int_(60) : py::int_(30);
    py::object num_lines = floordiv(epoch, time_steps);
    py::object width = event_rect.attr(JN("width"))();
    py::object incWidth = floordiv(width, num_lines);
    py::object pos = event_rect.attr(JN("left"))();
    py::object half = floordiv(incWidth, py::int_(2));
    py::list marks;
    int changecount = 0;

    py::object lines = self.attr(JN("time_lines"));
    py::ssize_t x = 0;
    for (py::handle line : lines) {
        py::object idx = py::int_(x);
        if (x == 0 || num_lines <= idx) {
            line.attr(JN("visible")) = py::bool_(false);
        } else {
            if (place(line, pos))
                ++changecount;
            line.attr(JN("visible")) = py::bool_(true);
        }
        if (x == 0 || truth(line.attr(JN("visible")))) {
            py::object t = time_base + idx * time_steps * py::int_(60);
            marks.append(py::make_tuple(t, pos));
            py::object half_t = t + time_steps * py::int_(30);
            py::object half_pos = pos + half;
            marks.append(py::make_tuple(half_t, half_pos));
        }
        pos = pos + incWidth;
        ++x;
    }
    if (changecount > 0 || truth(force))
        screen_item(self, "timeline_text").attr(JN("setEntries"))(marks);

    py::object now = G(JN("time"))();
    py::object marker = screen_item(self, "timeline_now");
    py::object window = epoch * py::int_(60);
    if (time_base <= now && now < time_base + window) {
        py::object marker_w = marker.attr(JN("instance")).attr(JN("size"))().attr(JN("width"))();
        py::object at = truediv((now - time_base) * width, window);
        py::object centre = floordiv(marker_w, py::int_(2));
        py::object xpos = to_int(at - centre);
        place(marker, xpos + event_rect.attr(JN("left"))());
        marker.attr(JN("visible")) = py::bool_(true);
    } else {
        marker.attr(JN("visible")) = py::bool_(false);
    }
    l.attr(JN("l")).attr(JN("invalidate"))();
    return py::none();
}

} // namespace

void timeruler_methods(Methods &m) {
    m["moveTimeLines"] = function("moveTimeLines", &moveTimeLines, py::arg("self"),
                                  py::arg("force") = false);
}

} // namespace jtv::guidescreen
