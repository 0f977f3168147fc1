"""The guide's own event view ZebViewSimple and its blue Search key."""
import pytest

from viewhelp import guidebox, make_guide  # noqa: F401  (fixtures)


def searches(box):
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch import EPGSearch
    return [(d.text, d.service and str(d.service), d.option, d.genero, d.encanal)
            for d in box.session.dialogs() if isinstance(d, EPGSearch)]


def open_view(box, event_row=0):
    box.row(event_row)
    box.guide.infoKeyPressed()
    return box.top


def test_the_view_is_the_hosts_event_view_with_a_search_key(make_guide):
    from Screens.EventView import EventViewBase
    from Screens.Screen import Screen
    box = make_guide()
    view = open_view(box)
    assert type(view).__bases__ == (Screen, EventViewBase)
    assert view.skinName == "EventView"
    assert view["key_blue"].getText() == "Search"
    amap = view["Zebman"]
    assert amap.contexts == ["CTVGuideActions"] and amap.prio == 0
    assert list(amap.actions) == ["CBlue"] and amap.actions["CBlue"] == view.ZebSearch
    assert (amap, "CTVGuideActions", [("CBlue", "Search")]) in view.helpList
    assert view["actions"].contexts == ["OkCancelActions", "EventViewActions"]


@pytest.mark.parametrize("call", [
    lambda cls, s, e, r, cb, sim: cls(s, e, r, cb, sim),
    lambda cls, s, e, r, cb, sim: cls(session=s, Event=e, Ref=r, callback=cb, similarEPGCB=sim),
    lambda cls, s, e, r, cb, sim: cls(s, e, r),
])
def test_constructor_takes_its_arguments_by_position_or_name(make_guide, call):
    box = make_guide()
    event, ref = box.grid.getCurrent()
    cb, sim = box.guide.eventViewCallback, box.guide.openSimilarList
    view = call(box.p.ZebViewSimple, box.session, event, ref, cb, sim)
    assert view.session is box.session and view.event is event and view.currentService is ref
    defaults = view.cbFunc is None
    assert (view.cbFunc, view.similarEPGCB) == ((None, None) if defaults else (cb, sim))


def test_texts_are_translated(make_guide, monkeypatch):
    box = make_guide()
    monkeypatch.setattr(box.p, "_", lambda t: "<%s>" % t)
    view = open_view(box)
    assert view["key_blue"].getText() == "<Search>"
    assert ("CBlue", "<Search>") in view.helpList[-1][2]


def test_a_failing_base_constructor_propagates(make_guide):
    box = make_guide()
    with pytest.raises(AttributeError):
        box.p.ZebViewSimple(box.session, None, None)


def test_blue_searches_the_event_under_the_guides_cursor(make_guide):
    box = make_guide()
    view = open_view(box)
    # The view was opened on Evening News; the guide's cursor moved on since.
    box.grid.selEntry(1)
    box.action("CBlue")
    assert searches(box) == [("Quiz Time", box.refs()[0], False, None, False)]


def test_blue_follows_the_views_steps(make_guide):
    box = make_guide()
    open_view(box, 1)
    box.action("nextEvent", "EventViewActions")
    assert box.top.event.getEventName() == "Goals"
    box.action("CBlue")
    assert searches(box) == [("Goals", box.refs()[1], False, None, False)]


@pytest.mark.parametrize("setup", ["empty cell", "no guide", "no row"])
def test_blue_without_an_event_searches_xnax_on_no_service(make_guide, setup):
    box = make_guide()
    view = open_view(box)
    if setup == "empty cell":
        box.row(2)
    elif setup == "no guide":
        box.p.ZebList = None
    else:
        box.p.ZebList = box.p.ZebEPGList()
    view.ZebSearch()
    assert searches(box) == [("xNAx", None, False, None, False)]


def test_blue_when_the_module_has_no_zeblist(make_guide, monkeypatch):
    box = make_guide()
    view = open_view(box)
    monkeypatch.delattr(box.p, "ZebList")
    view.ZebSearch()
    assert searches(box) == [("xNAx", None, False, None, False)]


@pytest.mark.parametrize("language, title, text", [
    (None, "no INFORMATION", "xNAx"),
    (None, "(No information)", "xNAx"),
    (None, "( No Information )", "( No Information )"),
    ("es", "(Sin Información)", "xNAx"),
    ("es", "No Information", "No Information"),
    (None, "The Film", "The Film"),
])
def test_blue_applies_the_search_text_rule(make_guide, monkeypatch, language, title, text):
    if language:
        monkeypatch.setenv("LANGUAGE", language)
    box = make_guide(extra=[(3, 0, 60, title)])
    open_view(box, 2)
    box.action("CBlue")
    assert searches(box) == [(text, box.refs()[2], False, None, False)]


def test_blue_without_a_search_screen_opens_nothing(make_guide, monkeypatch):
    box = make_guide()
    view = open_view(box)
    monkeypatch.setattr(box.p, "EPGSearch", None)
    view.ZebSearch()
    assert box.top is view


def test_the_view_closes_back_to_the_guide(make_guide):
    box = make_guide()
    open_view(box)
    box.action("cancel", "OkCancelActions")
    box.run()
    assert box.top is box.guide


def test_the_remote_blue_key_reaches_the_views_search(make_guide):
    box = make_guide()
    assert box.key("KEY_BLUE") == ("CTVGuideActions", "CBlue")
    assert type(box.top).__name__ == "ChoiceBox"  # the guide's search menu
    box.close_top()
    view = open_view(box)
    assert box.key("KEY_BLUE") == ("CTVGuideActions", "CBlue")
    assert searches(box) == [("Evening News", box.refs()[0], False, None, False)]
    assert box.dialogs()[-2] is view
