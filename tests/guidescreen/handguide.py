"""TEMPORARY set-up of the display and navigation tests, until the guide's own
constructor and its test box exist: the module's guide class with a
hand-written constructor that makes the widgets, timers and picture loader
these tests drive, opened in a started stand-in box over the small settings
fixture, with the skin of the real guide and a virtual wall clock."""
import shutil

import pytest

from conftest import REPO

FIXTURE = REPO / "tests" / "fixtures" / "settings"
# 2025-12-31 17:00:00 UTC, a quarter hour
T = 1767200400
H = 3600


def ref(n):
    """Reference string of fixture service n (Alpha One, Beta HD, Gamma, ...)."""
    return "1:0:1:%X:1:1:C00000:0:0:0:" % n


class Guide(object):
    """A guide screen on a box: the screen, its grid, the host's EPG cache."""

    def __init__(self, plugin, session, screen, cache):
        self.p = plugin
        self.session = session
        self.screen = screen
        self.grid = screen["list"]
        self.cache = cache
        self.ruler = []  # the force argument of every moveTimeLines call
        orig = screen.moveTimeLines

        def spy(force=False):
            self.ruler.append(force)
            return orig(force)

        screen.moveTimeLines = spy

    def run(self, ms=0):
        from e2standin import mainloop
        mainloop.run(ms)

    def fill(self, start=T):
        self.grid.fillZebTVGuide(self.screen.services, start)

    def visible(self, name):
        return bool(self.screen[name].visible)


def _hand_class(plugin):
    from Components.Label import Label
    from Components.Pixmap import Pixmap
    from Components.Sources.Event import Event
    from Screens.HelpMenu import HelpableScreen
    from Screens.Screen import Screen
    from enigma import ePicLoad, eTimer

    class HandGuide(plugin.joviraTVGuide):
        def __init__(self, session, services):
            Screen.__init__(self, session)
            HelpableScreen.__init__(self)
            self.skinName = "joviraTVGuide"
            self.poslistax = self.poslistay = -1
            self.ask_time = T
            self.services = services
            self.oldservice = None
            self["list"] = plugin.ZebEPGList(selChangedCB=self.onSelectionChanged,
                                             timer=session.nav.RecordTimer,
                                             time_epoch=plugin.prev_time_period,
                                             overjump_empty=plugin.overjump)
            self["Event"] = Event()
            for name in ("date", "selector", "tapa_picon", "nom_canal", "genero"):
                self[name] = Label()
            for name in ("selectorpixmap", "selector_r", "img_gen", "img_picon",
                         "selectorservice", "sitimer"):
                self[name] = Pixmap()
            for name in ("tapa_picon", "genero", "sitimer", "selector", "selectorservice",
                         "selectorpixmap", "selector_r"):
                self[name].hide()
            self.picontimer = eTimer()
            self.picontimer.callback.append(self.actualizapicon)
            self.timeract = eTimer()
            self.timeract.callback.append(self.actualizaclock)
            self.picloadpicon = ePicLoad()
            self.picloadpicon.PictureData.get().append(self.pintaPicon)

        def moveTimeLines(self, force=False):
            pass

    return HandGuide


@pytest.fixture
def make_guide(plugin, monkeypatch, tmp_path):
    """make_guide(services=(1, 2, 3), events={n: [(eid, title, begin, dur, genre)]},
    now=T): a started box with the guide open over those fixture services,
    filled from `now` (rounded to the quarter hour as the guide does)."""
    from e2standin import channels, keys, mainloop, session as host_session
    from enigma import eEPGCache, eSize
    from ServiceReference import ServiceReference

    def make(services=(1, 2, 3), events=None, now=T, rows=None):
        folder = tmp_path / "settings"
        if not folder.exists():
            shutil.copytree(FIXTURE, folder)
        monkeypatch.setenv("E2_CONFIG_DIR", str(folder))
        channels.reload()
        mainloop.reset()
        del keys.bound[:]
        monkeypatch.setattr(plugin, "time", lambda: now + mainloop.now_ms() / 1000.0)
        cache = eEPGCache()
        for n, evs in (events or {}).items():
            for eid, title, begin, dur, genre in evs:
                cache.add_event(ref(n), begin, dur, title, genres=[(genre, 0)], event_id=eid)
        session = host_session.boot()
        refs = [s if isinstance(s, str) else ref(s) for s in services]
        screen = session.open(_hand_class(plugin), [ServiceReference(r) for r in refs])
        g = Guide(plugin, session, screen, cache)
        g.grid.epgcache = cache
        g.grid.setItemsPerPage()
        width = g.grid.instance.size().width()
        g.grid.instance.resize(eSize(width, plugin.ZebEPGheight))
        size = screen["img_picon"].instance.size()
        screen.picloadpicon.setPara((size.width(), size.height(), 1, 1, 1, 1, "#000000"))
        g.fill(now - now % 900)
        screen.actualizapiconT()  # as the end of each fill of the load cycle does
        for name in ("list", "selector", "selectorservice", "selectorpixmap"):
            screen[name].show()
        return g

    yield make
    mainloop.reset()
    del keys.bound[:]
    channels.reload()
