"""The host dialogs the guide opens, as the stand-in box shows them: each has a
skin of the box's default skin (or of its own), every widget of it gets its
attributes and is filled (title, list rows, key captions), and the key a box
user presses to leave it closes it with the host's answer."""
import time

import pytest

from hostbox import closing, host as started_host  # noqa: F401 (the fixture)

REF = "1:0:1:1:1:1:C00000:0:0:0:"
OTHER = "1:0:1:2:1:1:C00000:0:0:0:"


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


def movie_database(session):
    from Plugins.Extensions.qrmIMDB.plugin import qrmIMDBSearch
    return (qrmIMDBSearch, (), {"tbusqueda": "Big Film"})


def empty_timer_list(session):
    from Screens.TimerEdit import TimerEditList
    return (TimerEditList, (), {})


def _rerun(session):
    """Big Film again tomorrow on another service: its similar broadcast."""
    from enigma import eEPGCache, eServiceReference
    cache = eEPGCache.getInstance()
    film = cache.lookupEventTime(eServiceReference(REF), int(time.time()) + 3600)
    cache.add_event(OTHER, film.getBeginTime() + 86400, 3600, "Big Film", short="about Big Film",
                    extended="All of Big Film")
    return film


def similar_list(session):
    from Screens.EpgSelection import EPGSelection
    return (EPGSelection, (REF, None, _rerun(session).getEventId()), {})


def partial_list(session):
    from Screens.EpgSelection import EPGSelection
    _rerun(session)
    return (EPGSelection, (None, None, "film"), {})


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
    (movie_database, "KEY_EXIT", (), "Movie database: Big Film", None, 0),
    (empty_timer_list, "KEY_EXIT", (), "Timer overview", "timerlist", 0),
    (similar_list, "KEY_EXIT", (False,), "Similar EPG", "list", 1),
    (partial_list, "KEY_EXIT", (False,), "Partial EPG", "list", 2),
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
    assert skin.findSkinScreen(dlg.skinName) is not None or dlg.skin  # the default skin's, or its own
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


def captions(dlg):
    return {name: r.instance.text for r in dlg.renderer for name in ("key_red", "key_green",
            "key_yellow", "key_blue") if r.source is dlg.get(name)}


def test_the_movie_database_screen_names_what_it_was_asked(host):
    session, keys, mainloop = host
    dlg = opened(session, movie_database)
    mainloop.run(0)
    assert dlg["text"].instance.text.startswith('Search for "Big Film".')
    assert keys.tap("KEY_OK") is not None  # OK leaves it as EXIT does
    mainloop.run(0)
    assert session.current_dialog is session.infobar


@pytest.mark.parametrize("keys_pressed, shown", [
    (["KEY_DOWN", "KEY_2", "KEY_0", "KEY_1", "KEY_5"], ("12.03.2025", "20:15")),
    # the cursor moved to the minutes first; a fifth digit stays on the last place
    (["KEY_DOWN", "KEY_RIGHT", "KEY_RIGHT", "KEY_4", "KEY_5", "KEY_7"], ("12.03.2025", "08:47")),
    (["KEY_DOWN", "KEY_2", "KEY_9", "KEY_LEFT", "KEY_1"], ("12.03.2025", "21:30")),  # hours up to 23
    (["KEY_DOWN", "KEY_9", "KEY_9", "KEY_9", "KEY_9"], ("12.03.2025", "23:59")),
    (["KEY_RIGHT", "KEY_RIGHT"], ("14.03.2025", "08:30")),  # the date row steps by a day
    (["KEY_LEFT", "KEY_5"], ("11.03.2025", "08:30")),  # and takes no digits
    (["KEY_PAGEUP", "KEY_CHANNELUP"], ("12.03.2025", "08:32")),  # page keys step the time
    (["KEY_DOWN", "KEY_PAGEDOWN"], ("12.03.2025", "08:29")),
])
def test_date_input_takes_digits_on_the_time_row_and_steps_the_date(host, keys_pressed, shown):
    session, keys, mainloop = host
    from Components.config import ConfigClock, ConfigDateTime
    from Screens.TimeDateInput import TimeDateInput
    midnight = int(time.mktime((2025, 3, 12, 0, 0, 0, 0, 0, -1)))
    date = ConfigDateTime(default=midnight, formatstring="%d.%m.%Y", increment=86400)
    dlg, answers = closing(session, TimeDateInput, ConfigClock(default=(8, 30)), date)
    for key in keys_pressed:
        assert keys.tap(key) is not None, key
    mainloop.run(0)
    assert (dlg.timeinput_date.getText(), dlg.timeinput_time.getText()) == shown
    keys.tap("KEY_GREEN")
    mainloop.run(0)
    wanted = time.mktime(time.strptime("%s %s" % shown, "%d.%m.%Y %H:%M"))
    assert answers == [((True, wanted),)]


def test_date_input_marks_the_digit_under_its_cursor(host):
    session, keys, mainloop = host
    from Components.config import ConfigClock
    from Screens.TimeDateInput import TimeDateInput
    dlg = session.open(TimeDateInput, ConfigClock(default=(8, 30)))
    mainloop.run(0)
    painted = dlg["config"].instance.getContent().painted
    assert len(painted[1]) == 2  # the date row is selected: no cursor on the time row
    for key in ("KEY_DOWN", "KEY_2", "KEY_0", "KEY_1"):
        keys.tap(key)
    mainloop.run(0)
    row = painted[1]
    texts = [e[7] for e in row]
    assert texts[:2] == ["Time", "20:10"]
    # the cursor stands on the last minute digit, drawn on its own background
    assert [(e[7], e[11]) for e in row[2:]] == [("0", 0xe5b243)]
    keys.tap("KEY_UP")
    mainloop.run(0)
    assert len(painted[1]) == 2  # gone with the selection


LONG = " ".join("Sentence %d of a description that goes on for a while." % n for n in range(40))


def test_event_view_pages_through_a_long_description_in_whole_lines(host):
    session, keys, mainloop = host
    from Screens.EventView import EventViewSimple
    from ServiceReference import ServiceReference
    from e2standin import textlayout
    from enigma import eEPGCache
    event = eEPGCache.getInstance().add_event(OTHER, int(time.time()), 3600, "Epic", extended=LONG)
    dlg = session.open(EventViewSimple, event, ServiceReference(OTHER))
    mainloop.run(0)
    text = dlg["FullDescription"]
    label = text.instance
    path, pixels = text._face()
    line = textlayout.line_height(path, pixels)
    page = label.size().height() // line
    assert label.size().height() == page * line and page > 1  # no line is cut

    def shown():
        # what the screenshot draws: the label's text wrapped at its width
        return textlayout.wrap(label.text, path, pixels, label.size().width())

    pages = [shown()]
    for _ in range(20):
        keys.tap("KEY_DOWN")
        pages.append(shown())
    assert all(len(p) <= page for p in pages)
    assert " ".join(" ".join(p) for p in pages[:pages.index(pages[-1]) + 1]) == LONG
    assert pages[-1] == pages[-2] and pages[-1] != pages[0]  # the last page stays
    keys.tap("KEY_UP")
    assert shown() != pages[-1]
    assert [w.isVisible() for w in (text.track, text.thumb)] == [True, True]


def test_a_short_description_has_one_page_and_no_scrollbar(host):
    session, keys, mainloop = host
    dlg = opened(session, event_view)
    mainloop.run(0)
    keys.tap("KEY_DOWN")
    text = dlg["FullDescription"]
    assert text.instance.text == "All of Evening News"
    assert not text.track.isVisible() and not text.thumb.isVisible()


@pytest.mark.parametrize("make, wanted", [
    (similar_list, {"key_green": "Add timer", "key_yellow": "Partial", "key_blue": ""}),
    (partial_list, {"key_green": "Add timer", "key_yellow": "", "key_blue": ""}),
])
def test_similar_and_partial_rows_show_when_and_where_not_the_title(host, make, wanted):
    session, keys, mainloop = host
    from enigma import eEPGCache, eServiceReference
    dlg = opened(session, make)
    mainloop.run(0)
    assert {k: v for k, v in captions(dlg).items() if k != "key_red"} == wanted
    film = eEPGCache.getInstance().lookupEventTime(eServiceReference(REF), int(time.time()) + 3600)
    t = time.localtime(film.getBeginTime() + 86400)  # the rerun, last by time
    rows = dlg["list"].instance.getContent().painted
    texts = [e[7] for e in rows[len(rows) - 1] if e[0] == 0]
    # (the cache names a service that no settings file names "<n/a>")
    assert texts == [time.strftime("%a", t), "%2d.%02d, %02d:%02d" % (t[2], t[1], t[3], t[4]), "",
                     "<n/a>"]


def test_green_in_the_similar_list_adds_a_timer_and_its_clock(host):
    session, keys, mainloop = host
    dlg = opened(session, similar_list)
    mainloop.run(0)
    keys.tap("KEY_GREEN")
    assert type(session.current_dialog).__name__ == "TimerEntry"
    keys.tap("KEY_GREEN")  # save
    mainloop.run(0)
    assert session.current_dialog is dlg and len(session.nav.RecordTimer.timer_list) == 1
    assert captions(dlg)["key_green"] == "Change timer"
    row = dlg["list"].instance.getContent().painted[0]
    assert [e[0] for e in row if e[0] != 0] == [4]  # the clock, alpha blended
    keys.tap("KEY_GREEN")
    assert type(session.current_dialog).__name__ == "MessageBox"  # delete it?
    keys.tap("KEY_OK")  # yes
    mainloop.run(0)
    assert session.nav.RecordTimer.timer_list == [] and captions(dlg)["key_green"] == "Add timer"


def test_yellow_in_the_similar_list_opens_the_partial_list_of_its_title(host):
    session, keys, mainloop = host
    opened(session, similar_list)
    mainloop.run(0)
    keys.tap("KEY_YELLOW")
    dlg = session.current_dialog
    assert type(dlg).__name__ == "EPGSelection" and dlg.getTitle() == "Partial EPG"
    assert dlg.eventid == "Big Film"


def test_an_empty_timer_overview_shows_its_title_and_captions(host):
    session, keys, mainloop = host
    from enigma import eServiceReference
    session.nav.playService(eServiceReference(REF))
    dlg = opened(session, empty_timer_list)
    mainloop.run(0)
    assert captions(dlg) == {"key_red": "", "key_green": "Add", "key_yellow": "", "key_blue": ""}
    keys.tap("KEY_GREEN")  # a timer for what the playing service shows
    assert session.current_dialog.timer.name == "Evening News"
    keys.tap("KEY_GREEN")
    mainloop.run(0)
    assert [row[0].name for row in dlg["timerlist"].list] == ["Evening News"]
