"""The host's event view and EPG selection with the guide's extra keys."""
import pytest

from Components.EpgList import EPG_TYPE_MULTI, EPG_TYPE_SINGLE
from Screens.EventView import EventViewEPGSelect
from Screens.EpgSelection import EPGSelection
from ServiceReference import ServiceReference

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


@pytest.fixture
def epg_selection(plugin, monkeypatch):
    own = EPGSelection.__init__
    monkeypatch.setattr(plugin, "baseEPGSelection__init__", own)
    EPGSelection.__init__ = plugin.EPGSelection__init__
    yield plugin
    EPGSelection.__init__ = own


class FakeList(object):
    def __init__(self, cur):
        self.cur = cur

    def getCurrent(self):
        return self.cur

    def destroy(self):
        pass


@pytest.mark.parametrize("cur, term", [
    ((Event("News"), "SREF"), "News"),
    ((None, "SREF"), "xNAx"),
])
def test_epg_selection_gets_a_search_key(epg_selection, cur, term):
    session = RecordingSession()
    screen = EPGSelection(session, ServiceReference(REF).ref)
    assert screen.type == EPG_TYPE_SINGLE
    assert screen["key_blue"].text == "Search"
    assert screen["epgsearch_actions"].contexts == ["EPGSelectActions"]
    screen["list"] = FakeList(cur)
    screen["epgsearch_actions"].actions["blue"]()
    assert session.opened == [(epg_selection.EPGSearch, (term, "SREF", False))]


def test_multi_epg_selection_keeps_the_host_key(epg_selection):
    screen = EPGSelection(RecordingSession(), [ServiceReference(REF)])
    assert screen.type == EPG_TYPE_MULTI
    assert "epgsearch_actions" not in screen
    assert screen["key_blue"].text == ""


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
