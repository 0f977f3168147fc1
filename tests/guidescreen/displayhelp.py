"""Set-up of the display and navigation tests on the real guide of `guidebox`:
the guide is opened and loaded as a user would open it, then given the
services, events and wall clock of the test, and refilled through its own
load cycle (setServices, the 100 ms deferred fill from ask_time).

    from displayhelp import H, T, guidebox, make_guide, ref  # noqa: F401

    g = make_guide(services=(1, 2), events={1: [(eid, title, begin, dur, genre)]}, now=T)
    g.screen, g.grid, g.box, g.cache, g.session; g.run(ms); g.ruler; g.visible(name)
"""
import time as _time

import pytest

from guidebox import guidebox  # noqa: F401 (the fixture make_guide builds on)

# 2025-12-31 17:00:00 UTC, a quarter hour: the default wall clock and window start
T = 1767200400
H = 3600


def ref(n):
    """Reference string of fixture service n (1 Alpha One, 2 Beta HD, 3 Gamma, ...)."""
    return "1:0:1:%X:1:1:C00000:0:0:0:" % n


class Guide(object):
    def __init__(self, box):
        self.box = box
        self.session = box.session
        self.screen = box.guide
        self.grid = box.guide["list"]
        self.cache = box.cache
        self.ruler = []  # the force argument of each moveTimeLines call made through self
        orig = self.screen.moveTimeLines

        def spy(force=False):
            self.ruler.append(force)
            return orig(force)

        self.screen.moveTimeLines = spy

    def run(self, ms=0):
        self.box.run(ms)

    def visible(self, name):
        return bool(self.screen[name].visible)


@pytest.fixture
def make_guide(guidebox, plugin, monkeypatch):  # noqa: F811
    """make_guide(services=(1, 2, 3), events=None, now=T): the loaded guide of
    the box, showing `services` (fixture ids or reference strings) with only
    `events` ({id: [(event id, title, begin, duration, genre)]}) in the host
    cache, the clock at `now` and the window at `now` rounded down to 15 minutes."""
    from e2standin import mainloop
    from ServiceReference import ServiceReference

    def make(services=(1, 2, 3), events=None, now=T):
        box = guidebox()
        start = mainloop.now_ms()

        def clock():
            return now + (mainloop.now_ms() - start) / 1000.0

        monkeypatch.setattr(plugin, "time", clock)
        monkeypatch.setattr(_time, "time", clock)
        box.cache.clear()
        for n, evs in (events or {}).items():
            for eid, title, begin, dur, genre in evs:
                box.cache.add_event(ref(n), begin, dur, title, genres=[(genre, 0)], event_id=eid)
        g = box.guide
        g.ask_time = now - now % 900
        g.setServices([ServiceReference(s if isinstance(s, str) else ref(s)) for s in services])
        box.run(100)
        return Guide(box)

    return make
