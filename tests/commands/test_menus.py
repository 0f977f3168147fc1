"""The guide's options and search menus, their handler and the movie-database lookup."""
import sys

import pytest

from viewhelp import guidebox, make_guide  # noqa: F401  (fixtures)

OPTIONS = [
    ("Go top", "top", "1"),
    ("Go to prime time (22:00)", "prime", "2"),
    ("Enter Date Time", "time", "3"),
    ("--", "nada", ""),
    ("Search in EPG", "epg", "4"),
    ("Search in [Alpha One]", "epgc", ""),
    ("Search by genre", "gen1", ""),
    ("Search in Internet Database movies", "inet", "5"),
    ("--", "nada", ""),
    ("Select bouquet list", "sw", "6"),
    ("--", "nada", ""),
    ("Go to -24h.", "-24", "7"),
    ("Show Event Information", "event", "8"),
    ("Go to +24h.", "+24", "9"),
    ("--", "nada", ""),
    ("Timer list", "record", ""),
    ("Change to list mode compact (without picons)", "picons", ""),
    ("Hide genre colors in list", "colors", ""),
    ("Graphic Help", "help", "0"),
]

SEARCH = [
    ("Search in EPG (All channels)", "epg", "1"),
    ("Search in [Alpha One]", "epgc", "2"),
    ("--", "nada", ""),
    ("Search by genre (All channels)", "gen1", "3"),
    ("Search by genre [Alpha One]", "gen2", "4"),
    ("--", "nada", ""),
    ("Search in Internet Database movies", "inet", "5"),
]


def shown(box):
    """The open menu's rows as (text, action key, button)."""
    from Screens.ChoiceBox import ChoiceBox
    menu = box.top
    assert type(menu) is ChoiceBox and menu.callback == box.guide.callbackmenu
    return [(row[0], row[1], key) for row, key in zip(menu.list, menu.keys)]


@pytest.fixture
def settings(plugin):
    s = plugin.config.plugins.joviraTVGuide
    old = (s.show_picons.value, s.show_colors.value)
    yield s
    s.show_picons.value, s.show_colors.value = old


def test_options_menu_rows_buttons_and_title(make_guide):
    box = make_guide()
    box.action("CMenu")
    assert shown(box) == OPTIONS
    assert box.top.text == "EPG Options.\nSelect option:"


def test_search_menu_rows_buttons_and_title(make_guide):
    box = make_guide()
    box.action("CBlue")
    assert shown(box) == SEARCH
    assert box.top.text == "Search options.\nSelect option:"


@pytest.mark.parametrize("picons, colors, row17, row18", [
    (True, True, "Change to list mode compact (without picons)", "Hide genre colors in list"),
    (False, False, "Change to list mode with picons", "Show genre colors in list"),
    (True, False, "Change to list mode compact (without picons)", "Show genre colors in list"),
])
def test_view_rows_offer_the_opposite_of_the_settings(make_guide, settings, picons, colors,
                                                      row17, row18):
    box = make_guide()
    settings.show_picons.value, settings.show_colors.value = picons, colors
    box.guide.MenuOpciones()
    rows = shown(box)
    assert (rows[16][0], rows[17][0]) == (row17, row18)


def test_no_selected_row_leaves_out_the_channel_rows_and_keeps_the_buttons(make_guide):
    box = make_guide(fill=False)
    box.guide.MenuOpciones()
    rows = shown(box)
    assert rows == [r for r in OPTIONS if r[1] != "epgc"] and len(rows) == 18
    assert sorted(b for _, _, b in rows if b) == list("0123456789")
    box.close_top()
    box.guide.MenuBuscar()
    rows = shown(box)
    assert [b for _, _, b in rows] == ["1", "", "3", "", "5"]
    assert [k for _, k, _ in rows] == ["epg", "nada", "gen1", "nada", "inet"]


def test_a_row_without_events_still_names_its_channel(make_guide):
    box = make_guide()
    box.row(2)
    assert box.grid.getCurrent()[0] is None
    box.guide.MenuBuscar()
    assert [t for t, _, _ in shown(box)][1::3] == ["Search in [Gamma Renamed]",
                                                    "Search by genre [Gamma Renamed]"]


def test_a_failing_channel_name_is_left_out_silently(make_guide, monkeypatch):
    box = make_guide()
    from ServiceReference import ServiceReference

    def broken(self):
        raise RuntimeError("no service info")

    monkeypatch.setattr(ServiceReference, "getServiceName", broken)
    box.guide.MenuBuscar()
    assert [k for _, k, _ in shown(box)] == ["epg", "nada", "gen1", "nada", "inet"]


def test_menu_texts_are_built_from_translated_pieces(make_guide, monkeypatch):
    box = make_guide()
    monkeypatch.setattr(box.p, "_", lambda t: "<%s>" % t)
    box.guide.MenuBuscar()
    assert box.top.text == "<Search options>.\n<Select option>:"
    assert [t for t, _, _ in shown(box)] == [
        "<Search in EPG> (<All channels>)", "<Search in> [Alpha One]", "--",
        "<Search by genre> (<All channels>)", "<Search by genre> [Alpha One]", "--",
        "<Search in Internet Database movies>"]
    box.close_top()
    box.guide.MenuOpciones()
    texts = [t for t, _, _ in shown(box)]
    assert texts[1] == "<Go to prime time> (22:00)"
    assert texts[17] == "<Hide> <genre colors in list>"
    assert box.top.text == "<EPG Options>.\n<Select option>:"


# ---- the handler ---------------------------------------------------------------

ROUTES = [
    ("epg", "ZebSearch", lambda s: (False, False, s, False)),
    ("gen1", "ZebSearch", lambda s: (True, False, s)),
    ("gen2", "ZebSearch", lambda s: (True, False, s, True)),
    ("epgc", "ZebSearch", lambda s: (False, True, s, True)),
    ("picons", "cambiaVista", lambda s: ()),
    ("colors", "cambiaColores", lambda s: ()),
    ("help", "showHelp", lambda s: ()),
    ("prime", "key9", lambda s: ()),
    ("top", "key5", lambda s: ()),
    ("+24", "nextPressed", lambda s: ()),
    ("-24", "prevPressed", lambda s: ()),
    ("time", "enterDateTime", lambda s: ()),
    ("sw", "ZebBouquetlist", lambda s: ()),
    ("record", "record_manager", lambda s: ()),
    ("event", "infoKeyPressed", lambda s: ()),
    ("single", "ZebInfoLong", lambda s: ()),
]
COMMANDS = sorted(set(m for _, m, _ in ROUTES))


@pytest.fixture
def spied(make_guide):
    """A guide whose routed commands only record their calls."""
    box = make_guide()
    box.calls = []
    for name in COMMANDS:
        def spy(*args, _name=name):
            box.calls.append((_name, args))
        setattr(box.guide, name, spy)
    return box


@pytest.mark.parametrize("key, method, args", ROUTES)
def test_each_key_runs_its_command_once(spied, key, method, args):
    spied.guide.callbackmenu(("text", key))
    assert spied.calls == [(method, args(spied.guide.services))]


@pytest.mark.parametrize("answer", [None, (), ("--", "nada"), ("x", ""), ("x", None),
                                    ("x", "EPG"), ("x", "unknown")])
def test_no_command_for_no_answer_separator_or_unknown_key(spied, answer):
    before = spied.session.dialogs()
    spied.guide.callbackmenu(answer)
    spied.guide.callbackmenu()
    assert spied.calls == [] and spied.session.dialogs() == before


def test_the_single_key_reaches_the_empty_command(make_guide):
    box = make_guide()
    before = box.session.dialogs()
    assert box.guide.callbackmenu(("x", "single")) is None
    assert box.guide.ZebInfoLong() is None
    assert box.session.dialogs() == before


def test_choosing_by_cursor_and_by_button_makes_the_same_request(make_guide):
    # Row 6 of the options menu has no button; row 2 of the search menu has "2".
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch import EPGSearch
    box = make_guide()
    requests = []
    box.action("CMenu")
    for _ in range(4):  # the separator is stepped over
        box.top.down()
    assert box.top.getCurrent()[1] == "epgc"
    box.action("ok", "WizardActions")
    box.run()
    for _ in range(2):
        search = box.top
        assert type(search) is EPGSearch
        requests.append((search.text, str(search.service), search.option, search.genero,
                         search.encanal))
        box.close_top()
        box.action("CBlue")
        box.action("2", "InputActions")
        box.run()
    assert requests == [("Evening News", box.refs()[0], False, box.guide.services, True)] * 2


@pytest.mark.parametrize("button, screen", [("8", "ZebViewSimple"), ("0", "HelpMenu"),
                                            ("3", "TimeDateInput")])
def test_a_button_runs_the_real_command(make_guide, button, screen):
    box = make_guide()
    box.action("CMenu")
    box.action(button, "InputActions")
    box.run()
    assert type(box.top).__name__ == screen and box.opened() == [box.top]


def test_leaving_the_menu_runs_nothing(spied):
    spied.guide.MenuOpciones()
    spied.action("back", "WizardActions")
    spied.run()
    assert spied.calls == [] and spied.top is spied.guide


def test_errors_of_a_command_reach_the_caller(spied):
    def broken():
        raise KeyError("timer list")

    spied.guide.record_manager = broken
    with pytest.raises(KeyError):
        spied.guide.callbackmenu(("Timer list", "record"))


# ---- movie-database lookup -------------------------------------------------------------

def imdb_screens(box):
    from Plugins.Extensions.qrmIMDB.plugin import qrmIMDBSearch
    return [d.tbusqueda for d in box.opened() if isinstance(d, qrmIMDBSearch)]


@pytest.mark.parametrize("row, extra, title", [
    (0, (), "Evening News"),
    # the plug-in gets the title itself, without the search-text rule
    (2, ((3, 0, 60, "No Information"),), "No Information"),
    (2, (), ""),  # no event at the cursor
])
def test_key_5_looks_up_the_title_under_the_cursor(make_guide, row, extra, title):
    box = make_guide(extra=extra)
    box.row(row)
    box.action("C5")
    assert imdb_screens(box) == [title]


def test_inet_without_a_selected_row_looks_up_the_empty_title(make_guide):
    box = make_guide(fill=False)
    box.guide.callbackmenu(("x", "inet"))
    assert imdb_screens(box) == [""]


def test_a_missing_movie_database_plugin_changes_nothing(make_guide, monkeypatch):
    box = make_guide()
    monkeypatch.setitem(sys.modules, "Plugins.Extensions.qrmIMDB.plugin", None)
    before = box.session.dialogs()
    box.guide.inet()
    assert box.session.dialogs() == before


def test_a_plugin_without_its_lookup_changes_nothing(make_guide, monkeypatch):
    box = make_guide()
    monkeypatch.delattr("Plugins.Extensions.qrmIMDB.plugin.qrmIMDB")
    box.action("C5")
    assert box.top is box.guide and box.guide.execing


def test_a_failing_movie_database_lookup_takes_the_hosts_path(make_guide, monkeypatch):
    # The lookup opens the plug-in's screen through the host; a failure there
    # has already put the guide aside, so it is not swallowed.
    from e2standin import FatalError
    from Screens.Screen import Screen
    import Plugins.Extensions.qrmIMDB.plugin as imdb

    class Broken(Screen):
        def __init__(self, session, *args, **kwargs):
            Screen.__init__(self, session)
            raise ValueError("no network")

    def lookup(session, tbusqueda=""):
        session.open(Broken, tbusqueda)

    box = make_guide()
    monkeypatch.setattr(imdb, "qrmIMDB", lookup)
    with pytest.raises(FatalError) as info:
        box.action("C5")
    assert isinstance(info.value.__cause__, ValueError)
    assert not box.guide.execing
