"""A started stand-in box with a guide open on one bouquet of the small settings
fixture (news: services 1, 2, 3; sport: service 4 and the alternatives group of
5 and 6), its grid filled at T from the stand-in EPG cache."""
import sys
import time

import pytest

from conftest import REPO

sys.path.insert(0, str(REPO / "tests" / "entryflow"))
from flowbox import bref, make_box, sref  # noqa: E402,F401

# The grid's anchor: a quarter hour a little ahead, so that timers are in the future.
T = (int(time.time()) // 900 + 4) * 900
H = 3600
GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.sport.tv" ORDER BY bouquet'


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


def _guide_class(p, base):
    """The module's guide class with the little of the construction and the
    display the commands need, until the screen's own is in place."""
    from Components.Button import Button
    from Screens.Screen import Screen

    class Guide(base):
        def __init__(self, session, services, zapFunc=None, bouquetChangeCB=None, bouquetname=""):
            Screen.__init__(self, session)
            self.skinName = "joviraTVGuide"
            self.services = services
            self.zapFunc = zapFunc
            self.bouquetChangeCB = bouquetChangeCB
            self.closeRecursive = False
            self.key_green_choice = self.EMPTY
            self["key_green"] = Button(p._("Timer"))
            self["list"] = p.ZebEPGList(timer=session.nav.RecordTimer,
                                        time_epoch=p.prev_time_period, overjump_empty=p.overjump)

        def actualizaclock(self):
            pass

        def closeScreen(self):
            self.close(self.closeRecursive)

    return Guide


class CmdBox(object):
    def __init__(self, box):
        self.box = box
        self.p = box.p
        self.session = box.session
        self.timers = box.session.nav.RecordTimer

    def run(self, ms=0):
        self.box.run() if not ms else __import__("e2standin.mainloop").mainloop.run(ms)

    @property
    def top(self):
        return self.session.current_dialog

    def open(self, bouquet="news", fill=True, via_selector=False):
        """main() on a channel list showing `bouquet`: the guide opens on it;
        via_selector: on the list of bouquets, through the bouquet selector
        (whose first bouquet is news)."""
        if via_selector:
            self.box.show(None)
            self.box.main()
            self.box.key("ok")
        else:
            self.box.show(bouquet)
            self.box.main()
        guide = self.top
        self.watch(guide)
        if fill:
            self.fill(guide)
        return guide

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

    def fill(self, guide):
        grid = guide["list"]
        from enigma import eEPGCache
        grid.epgcache = eEPGCache.getInstance()
        grid.fillZebTVGuide(guide.services, T)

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


@pytest.fixture
def cmdbox(plugin, make_box, monkeypatch):
    from e2standin import mainloop
    from enigma import eEPGCache
    cache = eEPGCache()
    monkeypatch.setattr(eEPGCache, "_instance", cache)
    for eid, (sid, begin, duration, title) in EVENTS.items():
        cache.add_event(ref(sid), begin, duration, title, short="about " + title, event_id=eid)
    base = plugin.joviraTVGuide
    box = make_box()
    monkeypatch.setattr(box.p, "joviraTVGuide", _guide_class(box.p, base))
    monkeypatch.setattr("RecordTimer.RecordTimer.tuner_count", None)
    yield CmdBox(box)
    mainloop.reset()
