"""The host dialogs the guide opens, as the stand-in box shows them: each has a
skin of the box's default skin (or of its own), every widget of it gets its
attributes and is filled (title, list rows, key captions), and the key a box
user presses to leave it closes it with the host's answer."""
import time

import pytest

from hostbox import closing, host as started_host  # noqa: F401 (the fixture)

REF = "1:0:1:1:1:1:C00000:0:0:0:"


@pytest.fixture
def host(started_host):
    """The started box with three programmes of one service around now."""
    from enigma import eEPGCache
    cache = eEPGCache.getInstance()
    cache.clear()
    now = int(time.time())
    for n, title in enumerate(["Evening News", "Big Film", "Late News"]):
        cache.add_event(REF, now - 600 + n * 3600, 3600, title, short="about " + title,
                        extended="All of " + title, genres=[(1, 0)])
    yield started_host
    cache.clear()


def _timer(session):
    from RecordTimer import RecordTimerEntry
    from ServiceReference import ServiceReference
    now = int(time.time())
    return RecordTimerEntry(ServiceReference(REF), now + 600, now + 4200, "Big Film", "", None)


def _event():
    from enigma import eEPGCache, eServiceReference
    return eEPGCache.getInstance().lookupEventTime(eServiceReference(REF), -1)


def timer_entry(session):
    from Screens.TimerEntry import TimerEntry
    return (TimerEntry, (_timer(session),), {})


def timer_list(session):
    from Screens.TimerEdit import TimerEditList
    session.nav.RecordTimer.record(_timer(session))
    return (TimerEditList, (), {})


def help_menu(session):
    from Components.ActionMap import ActionMap
    from Screens.HelpMenu import HelpMenu
    amap = ActionMap(["OkCancelActions"], {"ok": lambda: None})
    return (HelpMenu, ([(amap, "OkCancelActions", [("ok", "Select"), ("cancel", "Leave")])],), {})


def date_input(session):
    from Components.config import ConfigClock
    from Screens.TimeDateInput import TimeDateInput
    return (TimeDateInput, (ConfigClock(default=(20, 15)),), {})


def search(session):
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch import EPGSearch
    return (EPGSearch, ("News", None, False), {})


def single_epg(session):
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSimple import zebEPGSelection
    from enigma import eServiceReference
    return (zebEPGSelection, (eServiceReference(REF),), {})


def bouquets(session):
    from Screens.ChannelSelection import BouquetSelector
    from enigma import eServiceReference
    refs = [("News", eServiceReference(REF)), ("Sport", eServiceReference(REF))]
    return (BouquetSelector, (refs, lambda ref: None), {})


def message(session):
    from Screens.MessageBox import MessageBox
    return (MessageBox, ("Delete it?",), {})


def choice(session):
    from Screens.ChoiceBox import ChoiceBox
    return (ChoiceBox, (), {"title": "Pick one", "list": [("One", 1), ("Two", 2)]})


def event_view(session):
    from Screens.EventView import EventViewSimple
    from ServiceReference import ServiceReference
    return (EventViewSimple, (_event(), ServiceReference(REF)), {"similarEPGCB": lambda *a: None})


def standby(session):
    from Screens.Standby import Standby
    return (Standby, (), {})


def opened(session, make):
    """The dialog of one of the makers above, opened."""
    screen, args, kwargs = make(session)
    return session.open(screen, *args, **kwargs)


# (dialog, the key that leaves it, what the close callback gets, its title,
# the list widget and how many rows it shows)
DIALOGS = [
    (timer_entry, "KEY_EXIT", ((False,),), "Timer entry", "config", 9),
    (timer_list, "KEY_EXIT", (), "Timer overview", "timerlist", 1),
    (help_menu, "KEY_EXIT", (), "Help", "list", 2),
    (date_input, "KEY_EXIT", ((False,),), "Date/time input", "config", 2),
    (search, "KEY_EXIT", (), "Search in EPG: News", "list", 2),
    (single_epg, "KEY_EXIT", (False,), "Single EPG - ", "list", 3),
    (bouquets, "KEY_EXIT", (False,), "Choose bouquet", "menu", 2),
    (message, "KEY_EXIT", (False,), "Question", "list", 2),
    (choice, "KEY_EXIT", (None,), "Select", "list", 2),
    (event_view, "KEY_EXIT", (), None, None, 0),
    # standby is left with the power key, as on a box: EXIT does not wake it
    (standby, "KEY_POWER", (True,), None, None, 0),
]


@pytest.mark.parametrize("make, key, answer, title, listname, rows", DIALOGS,
                         ids=[d[0].__name__ for d in DIALOGS])
def test_dialog_is_drawn_and_left_with_its_key(host, make, key, answer, title, listname, rows):
    session, keys, mainloop = host
    import skin
    from Components.GUIComponent import GUIComponent
    screen, args, kwargs = make(session)
    dlg, answers = closing(session, screen, *args, **kwargs)
    mainloop.run(500)
    assert skin.findSkinScreen(dlg.skinName) is not None
    assert [k for k, v in dlg.items() if isinstance(v, GUIComponent) and not v.skinAttributes] == []
    if title is not None:
        titles = [r.instance.text for r in dlg.renderer if r.source is dlg["Title"]]
        assert titles and titles[0].startswith(title)
    if listname is not None:
        painted = dlg[listname].instance.getContent().painted
        assert len(painted) == rows and all(len(row) and row.abort is None for row in painted.values())
    assert keys.tap(key) is not None
    mainloop.run(0)
    assert session.current_dialog is session.infobar and answers == [answer]


def test_event_view_shows_both_descriptions_and_its_key_captions(host):
    session, keys, mainloop = host
    dlg = opened(session, event_view)
    mainloop.run(500)
    assert dlg["epg_description"].instance.text == "about Evening News"
    assert dlg["FullDescription"].instance.text == "All of Evening News"
    captions = {r.source: r.instance.text for r in dlg.renderer}
    assert captions[dlg["key_green"]] == "Add timer" and captions[dlg["key_yellow"]] == "Partial"


@pytest.mark.parametrize("key, index", [("KEY_DOWN", 1), ("KEY_UP", 1)])
def test_bouquet_selector_moves_with_the_list_widget_keys(host, key, index):
    session, keys, mainloop = host
    dlg = opened(session, bouquets)
    keys.tap(key)  # wraps round from the first row
    assert dlg["menu"].getSelectionIndex() == index


@pytest.mark.parametrize("key, disabled, left", [("KEY_YELLOW", True, 1), ("KEY_RED", False, 0)])
def test_timer_overview_answers_its_colour_keys(host, key, disabled, left):
    session, keys, mainloop = host
    dlg = opened(session, timer_list)
    timer = session.nav.RecordTimer.timer_list[0]
    keys.tap(key)
    if key == "KEY_RED":
        assert type(session.current_dialog).__name__ == "MessageBox"
        keys.tap("KEY_OK")  # yes
        mainloop.run(0)
    assert session.current_dialog is dlg and timer.disabled is disabled
    # a disabled timer stays in the overview, a deleted one goes
    assert [row[0] for row in dlg["timerlist"].list] == [timer] * left


def test_help_menu_ok_runs_the_highlighted_action(host):
    session, keys, mainloop = host
    from Components.ActionMap import ActionMap
    from Screens.HelpMenu import HelpMenu
    ran = []
    amap = ActionMap(["OkCancelActions"], {"ok": lambda: ran.append("ok"),
                                           "cancel": lambda: ran.append("cancel")})
    dlg, answers = closing(session, HelpMenu,
                           [(amap, "OkCancelActions", [("ok", "Select"), ("cancel", "Leave")])])
    keys.tap("KEY_DOWN")
    keys.tap("KEY_OK")
    mainloop.run(0)
    assert answers == [(amap, "OkCancelActions", "cancel")]


def test_single_epg_ok_shows_the_event(host):
    session, keys, mainloop = host
    opened(session, single_epg)
    keys.tap("KEY_DOWN")
    keys.tap("KEY_OK")
    view = session.current_dialog
    assert type(view).__name__ == "EventViewSimple" and view.event.getEventName() == "Big Film"


def test_single_epg_yellow_sorts_by_title_and_back(host):
    session, keys, mainloop = host
    dlg = opened(session, single_epg)
    titles = lambda: [r[4] for r in dlg["list"].l.getList()]
    assert titles() == ["Evening News", "Big Film", "Late News"]
    keys.tap("KEY_YELLOW")
    assert titles() == ["Big Film", "Evening News", "Late News"]
    assert dlg["key_yellow"].getText() == "Sort time"
    assert dlg["list"].getCurrent()[0].getEventName() == "Evening News"
    keys.tap("KEY_YELLOW")
    assert titles() == ["Evening News", "Big Film", "Late News"]


def test_genre_search_lists_the_genre_of_what_the_service_shows(host):
    session, keys, mainloop = host
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch import EPGSearch
    from ServiceReference import ServiceReference
    from enigma import eEPGCache
    other = "1:0:1:2:1:1:C00000:0:0:0:"
    now = int(time.time())
    eEPGCache.getInstance().add_event(other, now, 1800, "Cartoons", genres=[(5, 0)])
    eEPGCache.getInstance().add_event(other, now + 1800, 1800, "Drama", genres=[(1, 0)])
    services = [ServiceReference(REF), ServiceReference(other)]
    dlg = session.open(EPGSearch, ":genero:", services[0], False, services, False)
    assert [r[3] for r in dlg.results] == ["Evening News", "Drama", "Big Film", "Late News"]
    assert dlg.getTitle() == "Search by genre: Movie/Drama"
    keys.tap("KEY_EXIT")
    mainloop.run(0)
    assert session.current_dialog is session.infobar
