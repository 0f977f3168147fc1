"""Shared set-up of the menu, search and event-view tests: a started stand-in
box with a guide open on four services of the small settings fixture, their
events in the host's EPG cache, and a record of every dialog the guide opens."""
import shutil

import pytest

from conftest import REPO

FIXTURE = REPO / "tests" / "fixtures" / "settings"

# A window start on a quarter hour (2026-01-01 13:00 UTC).
T = 1767272400
H = 3600

# The four services of the guide (lamedb of the fixture): names Alpha One,
# Beta HD, Gamma, Delta.
REFS = ["1:0:1:1:1:1:C00000:0:0:0:", "1:0:19:2:1:1:C00000:0:0:0:",
        "1:0:1:3:1:1:C00000:0:0:0:", "1:0:1:4:1:1:C00000:0:0:0:"]
NAMES = ["Alpha One", "Beta HD", "Gamma", "Delta"]

# Events (row, event id, title, start offset, duration) of the default grid:
# row 2 (Gamma) has none in the first window, and one in the next.
EVENTS = [
    (0, 101, "News at One", 0, H),
    (0, 102, "Film", H, 2 * H),
    (0, 103, "Late Show", 3 * H, H),
    (1, 201, "Match", 0, 2 * H),
    (1, 202, "Highlights", 2 * H, 2 * H),
    (2, 301, "Next Window", 5 * H, H),
    (3, 401, "No Information", 0, H),
]


class GuideBox(object):
    def __init__(self, plugin, session, guide):
        self.p = plugin
        self.session = session
        self.guide = guide

    @property
    def grid(self):
        return self.guide["list"]

    @property
    def top(self):
        return self.session.current_dialog

    def opened(self):
        """The dialogs above the guide, bottom first."""
        ds = self.session.dialogs()
        return ds[ds.index(self.guide) + 1:]

    def row(self, i):
        """Select row i of the grid (the list box's own move)."""
        self.grid.instance.moveSelectionTo(i)

    def action(self, name, context="CTVGuideActions"):
        """Raise one action at the executing dialog."""
        from e2standin import keys
        assert keys.dispatch(context, name), name

    def run(self, ms=0):
        from e2standin import mainloop
        mainloop.run(ms)

    def close_top(self):
        """Leave the dialog on top with EXIT and let the main loop run its close."""
        self.top.close()
        self.run()


def _interim_guide(p):
    """The guide screen as far as these commands need it."""
    from Screens.Screen import Screen
    from Screens.HelpMenu import HelpableScreen

    class Guide(p.joviraTVGuide):
        def __init__(self, session, services):
            Screen.__init__(self, session)
            HelpableScreen.__init__(self)
            self.skinName = "joviraTVGuide"
            self.services = services
            self["list"] = p.ZebEPGList(selChangedCB=self.onSelectionChanged,
                                        timer=session.nav.RecordTimer, time_epoch=240)
            p.ZebList = self["list"]
            self.details = 0

        def onSelectionChanged(self):
            pass

        def actualizaclock(self):
            self.details += 1

        if not hasattr(p.joviraTVGuide, "updEvent"):
            def updEvent(self, dir, visible=True):
                self["list"].selEntry(dir, visible)

    return Guide


@pytest.fixture
def make_guide(plugin, monkeypatch, tmp_path):
    """make_guide(events=EVENTS, fill=True): a box with the guide open on the
    four services; with fill the grid shows the window from T."""
    from e2standin import channels, keys, mainloop
    from e2standin import session as host_session
    from enigma import eEPGCache
    from ServiceReference import ServiceReference

    cache = eEPGCache.getInstance()

    def make(events=EVENTS, fill=True):
        folder = tmp_path / "settings"
        if folder.exists():
            shutil.rmtree(folder)
        shutil.copytree(FIXTURE, folder)
        monkeypatch.setenv("E2_CONFIG_DIR", str(folder))
        channels.reload()
        mainloop.reset()
        del keys.bound[:]
        cache.clear()
        for row, eid, title, start, duration in events:
            cache.add_event(REFS[row], T + start, duration, title, genres=[(0x10, 0)],
                            event_id=eid)
        session = host_session.boot()
        services = [ServiceReference(r) for r in REFS]
        guide = session.open(_interim_guide(plugin), services)
        if fill:
            guide["list"].epgcache = cache
            guide["list"].fillZebTVGuide(services, T)
        return GuideBox(plugin, session, guide)

    yield make
    plugin.ZebList = None
    cache.clear()
    channels.reload()
    mainloop.reset()
    del keys.bound[:]
