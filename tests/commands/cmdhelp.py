"""The real guide open in a started stand-in box (tests/guidescreen/guidebox.py)
on one bouquet of the small settings fixture (news: services 1, 2, 3; sport:
service 4 and the alternatives group of 5 and 6), loaded at T from a few
events of these tests; with what the command tests look at: the timer list,
the entry flow's close results and clean-ups, the commands' clock refreshes."""
import sys

import pytest

from conftest import REPO

sys.path.insert(0, str(REPO / "tests" / "guidescreen"))
sys.path.insert(0, str(REPO / "tests" / "entryflow"))
from flowbox import watch_unwinding  # noqa: E402
from guidebox import W, guidebox  # noqa: E402,F401

T = W  # the guide's first window start (its ask_time)
H = 3600
GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.sport.tv" ORDER BY bouquet'
ICON = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/Pic/ZebNowS.png"


def ref(sid):
    return "1:0:1:%X:1:1:C00000:0:0:0:" % sid


# event id -> (service id, begin, duration, title); service 3 has none in the window
EVENTS = {
    101: (1, T, H, "News at five"),
    102: (1, T + H, 2 * H, "Evening film"),
    201: (2, T, 4 * H, "Weather loop"),
    401: (4, T, 2 * H, "Match"),
    501: (5, T, H, "Plus highlights"),
}


class CmdBox(object):
    def __init__(self, make, plugin):
        self.make = make
        self.p = plugin
        self.box = None
        self.closed_with = []  # argument tuples the host passed to `closed`
        self.cleanups = 0

    # ---- the box ---------------------------------------------------------------

    @property
    def session(self):
        return self.box.session

    @property
    def sl(self):
        return self.box.sl

    @property
    def timers(self):
        return self.session.nav.RecordTimer

    @property
    def top(self):
        return self.session.current_dialog

    def run(self, ms=0):
        self.box.run(ms)

    def action(self, name):
        self.box.action(name)

    def played(self):
        """What the box played since the guide opened, as reference strings."""
        return [r.toString() for r in self.session.nav.played[self._played:]]

    def open(self, bouquet="news", fill=True, via_selector=False):
        """The guide on `bouquet` (via_selector: opened from the bouquet selector
        on the list of bouquets, whose first one is news); fill: its first
        load has run."""
        self.box = self.make(bouquet=None if via_selector else bouquet, playing=None, load=False)
        self.box.cache.clear()
        for eid, (sid, begin, duration, title) in EVENTS.items():
            self.box.cache.add_event(ref(sid), begin, duration, title, short="about " + title,
                                     event_id=eid)
        if via_selector:
            from e2standin import keys
            assert keys.dispatch("OkCancelActions", "ok")
        guide = self.top
        assert isinstance(guide, self.p.joviraTVGuide)
        self._played = len(self.session.nav.played)
        self.watch(guide)
        if fill:
            self.fill(guide)
        return guide

    def fill(self, guide):
        """Run the guide's deferred first load."""
        self.run(100)
        assert guide["list"].list

    def watch(self, guide):
        """guide.clock_refreshes: the commands' calls of actualizaclock, those
        of the guide's own show hook (every show) left out."""
        guide.clock_refreshes = 0
        clock = guide.actualizaclock

        def counted():
            guide.clock_refreshes += 1
            return clock()

        def shown():
            guide.clock_refreshes = 0

        guide.actualizaclock = counted
        guide.onShow.append(shown)

    # ---- the grid and the timers ---------------------------------------------------

    def select(self, guide, row, event_index=0):
        """Select a row of the grid and one of its events (None: no event)."""
        grid = guide["list"]
        grid.instance.moveSelectionTo(row)
        if event_index is not None and grid.cur_service[2]:
            grid.cur_event = event_index
            grid.selEntry(0)
        else:
            grid.cur_event = None

    def timer(self, sid, begin, end, name="Existing", refstr=None, **kw):
        """A record timer taken into the box's timer list."""
        from RecordTimer import RecordTimerEntry
        from ServiceReference import ServiceReference
        t = RecordTimerEntry(ServiceReference(refstr or ref(sid)), begin, end, name, "", None, **kw)
        assert self.timers.record(t) is None
        assert t in self.timers.timer_list
        return t

    def clock_shown(self, guide):
        """(clock icon shown, red frame shown) of the selected event."""
        return guide["sitimer"].visible, guide["selector_r"].visible


@pytest.fixture
def cmdbox(plugin, guidebox, monkeypatch):
    monkeypatch.setattr("RecordTimer.RecordTimer.tuner_count", None)
    # the timer-state icons belong to another plug-in: any name finds one here
    monkeypatch.setattr(plugin, "nombrepix", lambda name: ICON)
    box = CmdBox(guidebox, plugin)
    watch_unwinding(monkeypatch, plugin, box)
    yield box
