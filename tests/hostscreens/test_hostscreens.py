"""The host's event view and EPG selection with the guide's extra keys."""
import sys
from pathlib import Path

import pytest

from Components.EpgList import EPG_TYPE_MULTI, EPG_TYPE_SINGLE
from Screens.EventView import EventViewEPGSelect
from Screens.EpgSelection import EPGSelection
from ServiceReference import ServiceReference

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "guidescreen"))
from guidebox import guidebox, ref_text, sref  # noqa: E402,F401  (guidebox: fixture)

REF = "1:0:19:2B66:3F3:1:C00000:0:0:0:"


class RecordingSession(object):
    """Only what the extra keys use of a session: open() without a callback."""

    def __init__(self):
        self.opened = []

    def open(self, screen, *args, **kwargs):
        self.opened.append((screen, args))


class Event(object):
    def __init__(self, name):
        self.name = name

    def getEventName(self):
        return self.name

    def getShortDescription(self):
        return ""

    def getExtendedDescription(self):
        return ""


@pytest.fixture
def event_view(plugin):
    own = EventViewEPGSelect.__init__
    plugin.autostart(0)
    yield plugin
    EventViewEPGSelect.__init__ = own


def open_view(event, ref=REF, **kw):
    session = RecordingSession()
    view = EventViewEPGSelect(session, event, ServiceReference(ref), **kw)
    return session, view


def test_event_view_gets_single_epg_and_search_keys(event_view):
    session, view = open_view(Event("Film"), singleEPGCB=lambda: 1 / 0, multiEPGCB=lambda: 1 / 0)
    assert view.skinName == "EventView"
    assert (view["key_yellow"].text, view["key_blue"].text) == ("Single EPG", "Search")
    amap = view["epgactions"]
    assert amap.contexts == ["EventViewEPGActions"]
    amap.actions["openSingleServiceEPG"]()
    amap.actions["openMultiServiceEPG"]()
    screen, args = session.opened[0]
    assert screen is event_view.zebEPGSelection and args[0] is view.currentService.ref
    assert session.opened[1] == (event_view.EPGSearch, ("Film", view.currentService, False))


def test_autostart_twice_keeps_the_same_replacement(event_view):
    event_view.autostart(0)
    assert EventViewEPGSelect.__dict__["__init__"] is event_view.EventViewEPGSelectZEB__init__


def test_yellow_does_nothing_without_a_service(event_view):
    session, view = open_view(Event("Film"))
    view.currentService.ref = None
    view["epgactions"].actions["openSingleServiceEPG"]()
    assert session.opened == []


@pytest.mark.parametrize("language, name, term", [
    (None, None, "xNAx"),
    (None, "", "xNAx"),
    (None, "no information", "xNAx"),
    (None, "(NO INFORMATION)", "xNAx"),
    (None, " No Information", " No Information"),
    (None, "( No Information)", "( No Information)"),
    (None, "No Information today", "No Information today"),
    ("es", "SIN INFORMACIÓN", "xNAx"),
    ("es", "(sin información)", "xNAx"),
    ("es", "No Information", "No Information"),
])
def test_blue_searches_the_term_for_the_shown_event(event_view, monkeypatch, language, name, term):
    if language:
        monkeypatch.setenv("LANGUAGE", language)
    session, view = open_view(None if name is None else Event(name))
    view["epgactions"].actions["openMultiServiceEPG"]()
    assert session.opened == [(event_view.EPGSearch, (term, view.currentService, False))]


# ---- through a started box: real session, channel list and EPG cache -------------------------

@pytest.fixture
def box(guidebox):  # noqa: F811
    """A started box with the guide of bouquet news open (W: 20:00, now 20:07:30)."""
    return guidebox()


def searches(box):
    """(text, service ref string or None, option) of each search screen open."""
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch import EPGSearch
    return [(d.text, d.service and str(d.service), d.option)
            for d in box.dialogs() if isinstance(d, EPGSearch)]


def test_event_view_keys_on_a_box(event_view, box):
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSimple import zebEPGSelection
    event, service = box.guide["list"].getCurrent()
    view = box.session.open(EventViewEPGSelect, event, service)
    assert (view["key_yellow"].getText(), view["key_blue"].getText()) == ("Single EPG", "Search")
    assert box.key("KEY_YELLOW") == ("EventViewEPGActions", "openSingleServiceEPG")
    assert type(box.top) is zebEPGSelection and box.top.service == sref(1)
    box.top.close()
    box.run()
    assert box.top is view
    assert box.key("KEY_BLUE") == ("EventViewEPGActions", "openMultiServiceEPG")
    assert searches(box) == [("Evening News", ref_text(1), False)]


@pytest.fixture
def epg_selection(plugin, monkeypatch):
    own = EPGSelection.__init__
    monkeypatch.setattr(plugin, "baseEPGSelection__init__", own)
    EPGSelection.__init__ = plugin.EPGSelection__init__
    yield plugin
    EPGSelection.__init__ = own


def open_epg(box, sid):
    screen = box.session.open(EPGSelection, sref(sid))
    assert screen.type == EPG_TYPE_SINGLE
    return screen


def test_epg_selection_gets_a_search_key(epg_selection, box):
    screen = open_epg(box, 1)
    assert screen["key_blue"].text == "Search"
    assert screen["epgsearch_actions"].contexts == ["EPGSelectActions"]
    screen["list"].moveDown()
    assert screen["list"].getCurrent()[0].getEventName() == "Quiz Time"
    assert box.key("KEY_BLUE") == ("EPGSelectActions", "blue")
    assert searches(box) == [("Quiz Time", ref_text(1), False)]


@pytest.mark.parametrize("case, found", [
    ("an entry whose event is gone", ("xNAx", ref_text(1), False)),
    ("an empty list", ("xNAx", None, False)),
])
def test_epg_selection_search_without_an_event(epg_selection, box, case, found):
    screen = open_epg(box, 1 if case.startswith("an entry") else 3)
    if case.startswith("an entry"):
        box.cache.clear()
    screen["epgsearch_actions"].actions["blue"]()
    assert searches(box) == [found]


def test_multi_epg_selection_keeps_the_host_key(epg_selection, box):
    screen = box.session.open(EPGSelection, [ServiceReference(REF)])
    assert screen.type == EPG_TYPE_MULTI
    assert "epgsearch_actions" not in screen
    assert screen["key_blue"].text == "Next"


@pytest.mark.parametrize("which", ["event view", "EPG selection"])
def test_blue_without_a_search_screen_opens_nothing(event_view, epg_selection, box, monkeypatch,
                                                   which):
    # as with the guide's own searches; opening None would leave the box
    # without a screen
    monkeypatch.setattr(box.p, "EPGSearch", None)
    if which == "event view":
        event, service = box.guide["list"].getCurrent()
        screen = box.session.open(EventViewEPGSelect, event, service)
        box.key("KEY_BLUE")
    else:
        screen = open_epg(box, 1)
        box.key("KEY_BLUE")
    assert box.top is screen


def test_epg_selection_without_a_base_constructor_fails(plugin):
    own = EPGSelection.__init__
    EPGSelection.__init__ = plugin.EPGSelection__init__
    try:
        with pytest.raises(TypeError):
            EPGSelection(RecordingSession(), ServiceReference(REF).ref)
    finally:
        EPGSelection.__init__ = own


def test_event_view_with_a_failing_base_constructor_propagates(event_view):
    with pytest.raises(AttributeError):
        EventViewEPGSelect(RecordingSession(), Event("x"), None)


def test_a_failing_epg_selection_constructor_leaves_no_screen_behind(plugin, monkeypatch):
    # The base constructor gives no key_blue: the screen is not created, and
    # the key handler made for it does not keep it alive.
    import gc
    import weakref
    from Screens.Screen import Screen
    made = []

    def base(self, session, *args):
        Screen.__init__(self, session)
        self.type = EPG_TYPE_SINGLE
        made.append(weakref.ref(self))

    monkeypatch.setattr(plugin, "baseEPGSelection__init__", base)
    monkeypatch.setattr(EPGSelection, "__init__", plugin.EPGSelection__init__)
    with pytest.raises(KeyError):
        EPGSelection(RecordingSession(), ServiceReference(REF).ref)
    gc.collect()
    assert made and made[0]() is None


def test_epg_selection_reads_its_type_before_the_host_constant(plugin, monkeypatch):
    # Both sides of the type test fail: the screen's own type is read first.
    from Screens.Screen import Screen

    class Untyped(EPGSelection):
        @property
        def type(self):
            raise ValueError("no type")

    monkeypatch.setattr(plugin, "baseEPGSelection__init__",
                        lambda self, session, *args: Screen.__init__(self, session))
    monkeypatch.setattr(EPGSelection, "__init__", plugin.EPGSelection__init__)
    monkeypatch.delattr(plugin, "EPG_TYPE_MULTI")
    with pytest.raises(ValueError):
        Untyped(RecordingSession(), ServiceReference(REF).ref)
