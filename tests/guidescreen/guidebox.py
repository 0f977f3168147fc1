"""A started stand-in box with the real guide screen open, for the tests of the
guide and of its commands.

    from guidebox import guidebox, W, T0, sref      # noqa: F401 (the fixture)

    def test_something(guidebox):
        box = guidebox()               # the guide of bouquet "news", loaded
        g = box.guide                  # the open joviraTVGuide
        box.action("Cright")           # raise an action of "CTVGuideActions"
        box.key("KEY_OK")              # or press a remote key through the keymap
        box.run(700)                   # advance the main loop (and the clock) by ms

From a test folder other than this one, put this folder on sys.path first:
    sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "guidescreen"))

What the box is:
- the small channel settings of tests/fixtures/settings; bouquets news
  [1 Alpha One, 2 Beta HD, 3 Gamma Renamed], sport [4 Delta, an alternatives
  group of 5 and 6], music [6 Zeta, 0x99 unknown]; `sref(sid)` is the
  eServiceReference of service sid (1:0:1:SID:1:1:C00000:0:0:0:);
- a virtual clock: the module's `time` and `time.time` answer T0 plus the main
  loop's elapsed time, T0 being 20:07:30 local time of a fixed day and W the
  grid's first window start, 20:00:00 of that day (the guide's ask_time);
- the host EPG cache (eEPGCache.getInstance()) fed from a small XMLTV listing
  written from PROGRAMMES (days -1 to +2 around W, see below) through a channel
  mapping; `box.cache` is that cache;
- a session booted with an infobar and its channel selection showing the
  chosen bouquet; `main` of the module opens the guide from there, so the
  entry flow's module state (dlg_stack, Session, ...) is the real one;
- `playing` service (default 1) playing before the guide opens, as a bouquet
  lists it (`service(sid)`: service 2 is 1:0:19:2:1:1:c00000:0:0:0:).

guidebox(bouquet="news", playing=1, load=True):
- bouquet: the bouquet the channel list shows; None shows the list of
  bouquets, so `main` opens the bouquet selector (box.guide is then None);
- playing: sid of the service that plays, None for nothing playing;
- load: run the first 100 ms so that the deferred first fill has happened.

Box: p (the plug-in module), session, sl (the channel selection), guide,
cache, run(ms=0), action(name), key(key_id, flag=None), top (the current
dialog), dialogs(), now().
"""
import shutil
import tempfile
import time as _time
from pathlib import Path

import pytest

from conftest import REPO

FIXTURE = REPO / "tests" / "fixtures" / "settings"

# The first window start: 20:00 local time of a fixed day; the clock starts
# 7.5 minutes later, so ask_time (now rounded down to 15 minutes) is W.
W = int(_time.mktime((2026, 3, 10, 20, 0, 0, 0, 0, -1)))
T0 = W + 7 * 60 + 30
HOUR = 3600
DAY = 86400

# Every day from W - 1 day to W + 2 days: (sid, start minutes after that day's
# 20:00, minutes, title, category). Service 3 and the group's members have none.
DAILY = [
    (1, -30, 60, "Evening News", "News"),
    (1, 30, 30, "Quiz Time", "Quiz"),
    (1, 60, 120, "Big Film", "Film"),
    (1, 180, 90, "Late Show", "Show"),
    (1, 270, 60, "Night News", "News"),
    (2, 0, 120, "Match Live", "Sport"),
    (2, 120, 60, "Goals", "Sport"),
    (2, 180, 180, "Night Film", "Film"),
    (4, 15, 45, "Motor Magazine", "Motor"),
    (4, 60, 240, "Documentary Night", "Documentary"),
]
PROGRAMMES = [(sid, W + day * DAY + start * 60, minutes * 60, title, cat)
              for day in (-1, 0, 1, 2) for sid, start, minutes, title, cat in DAILY]

def ref_text(sid):
    return "1:0:1:%X:1:1:C00000:0:0:0:" % sid


def sref(sid):
    from enigma import eServiceReference
    return eServiceReference(ref_text(sid))


def service(sid):
    """The reference of service sid as a bouquet of the box lists it (type and
    case as written there), else sref(sid)."""
    from enigma import servicedb
    db = servicedb.database()
    for name in ("news", "sport", "music", "sub", "alternatives.sport"):
        fname = name + ".tv" if name.startswith("alternatives") else "userbouquet.%s.tv" % name
        for ref in db.bouquet(fname).entries:
            if ref.getData(1) == sid and not ref.flags & 7:
                return ref
    return sref(sid)


def bref(name):
    from enigma import eServiceReference
    return eServiceReference('1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.%s.tv" ORDER BY bouquet'
                             % name)


def _xmltv_time(t):
    return _time.strftime("%Y%m%d%H%M%S +0000", _time.gmtime(t))


def write_listing(folder, programmes=PROGRAMMES):
    """An XMLTV listing and its channel mapping for `programmes`; returns both paths."""
    from xml.sax.saxutils import escape
    sids = sorted({p[0] for p in programmes})
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<tv>"]
    lines += ['  <channel id="ch%d.xx"><display-name>ch%d</display-name></channel>' % (s, s)
              for s in sids]
    for sid, begin, duration, title, cat in programmes:
        lines.append('  <programme start="%s" stop="%s" channel="ch%d.xx"><title>%s</title>'
                     '<category>%s</category></programme>'
                     % (_xmltv_time(begin), _xmltv_time(begin + duration), sid, escape(title),
                        escape(cat)))
    lines.append("</tv>")
    listing = folder / "guide.xml"
    listing.write_text("\n".join(lines) + "\n", encoding="utf-8")
    mapping = folder / "guide.channels.xml"
    mapping.write_text("<channels>\n%s\n</channels>\n" % "\n".join(
        '<channel id="ch%d.xx">%s</channel>' % (s, ref_text(s)) for s in sids), encoding="utf-8")
    return listing, mapping


class Box(object):
    def __init__(self, plugin, session, cache):
        self.p = plugin
        self.session = session
        self.sl = session.infobar.servicelist
        self.cache = cache
        self.guide = None

    def run(self, ms=0):
        """Advance the main loop (and with it the clock) by ms, running what falls due."""
        from e2standin import mainloop
        mainloop.run(ms)

    def now(self):
        from e2standin import mainloop
        return T0 + mainloop.now_ms() / 1000.0

    def action(self, name, context="CTVGuideActions"):
        """Raise one action as the keymap would; fails when no bound map takes it."""
        from e2standin import keys
        assert keys.dispatch(context, name), "no bound action map handled %s/%s" % (context, name)

    def key(self, key_id, flag=None):
        """A remote key through the keymaps: a short press, or one event of `flag`."""
        from e2standin import keys
        return keys.tap(key_id) if flag is None else keys.press(key_id, flag)

    @property
    def top(self):
        return self.session.current_dialog

    def dialogs(self):
        return self.session.dialogs()


_FLOW = ("Session", "Servicelist", "man_bouquets", "bouquetSel", "epg_bouquet")


@pytest.fixture
def guidebox(plugin, monkeypatch, tmp_path):
    from e2standin import keys, mainloop
    import e2box
    from e2standin import xmltv
    from enigma import eEPGCache, servicedb
    from Components.config import config
    from Tools import Notifications

    def reset_state():
        servicedb.reload()
        mainloop.reset()
        del keys.bound[:]
        for name in _FLOW:
            setattr(plugin, name, None)
        del plugin.dlg_stack[:]
        del plugin.zeb_bouquets[:]
        section = config.plugins.joviraTVGuide
        section.show_picons.value = True
        section.show_colors.value = True
        plugin.resizaLista()

    def make(bouquet="news", playing=1, load=True):
        # a fresh folder on every call: a test may start several boxes
        folder = Path(tempfile.mkdtemp(prefix="settings", dir=str(tmp_path)))
        shutil.copytree(FIXTURE, folder, dirs_exist_ok=True)
        monkeypatch.setenv("E2_CONFIG_DIR", str(folder))
        reset_state()
        monkeypatch.setattr(plugin, "ZebList", getattr(plugin, "ZebList", None), raising=False)
        monkeypatch.setattr(Notifications, "notifications", [])

        def clock():
            return T0 + mainloop.now_ms() / 1000.0

        monkeypatch.setattr(plugin, "time", clock)
        monkeypatch.setattr(_time, "time", clock)

        cache = eEPGCache()
        listing, mapping = write_listing(tmp_path)
        xmltv.load_into(cache, [str(listing)], str(mapping))
        monkeypatch.setattr(eEPGCache, "_instance", cache)

        cls = plugin.joviraTVGuide

        session = e2box.boot()
        box = Box(plugin, session, cache)
        if playing is not None:
            session.nav.playService(service(playing))
        box.sl.clearPath()
        box.sl.enterPath(box.sl.bouquet_root)
        if bouquet is not None:
            box.sl.enterPath(bref(bouquet))
        plugin.main(session, box.sl)
        if isinstance(box.top, cls):
            box.guide = box.top
        if load:
            box.run(100)
        return box

    yield make
    reset_state()


__all__ = ["guidebox", "Box", "W", "T0", "HOUR", "DAY", "PROGRAMMES", "sref", "service", "bref", "ref_text",
           "write_listing"]
