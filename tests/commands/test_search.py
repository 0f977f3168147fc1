"""The guide's programme-guide search of the event under the grid cursor."""
import pytest

from viewhelp import guidebox, make_guide  # noqa: F401  (fixtures)


def searches(box):
    """(text, service ref string or None, option, genero, encanal) of each search screen opened."""
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch import EPGSearch
    return [(d.text, d.service and str(d.service), d.option, d.genero, d.encanal)
            for d in box.opened() if isinstance(d, EPGSearch)]


# Caller (ZebSearch arguments), then the search text for an event titled
# "Quiz Time" and for a cell without an event, then the fifth and sixth arguments.
CALLERS = [
    ("C4", (), "Quiz Time", "xNAx", None, False),
    ("epg", (False, False, "S", False), "Quiz Time", "xNAx", "S", False),
    ("epgc", (False, True, "S", True), "Quiz Time", "xNAx", "S", True),
    ("gen1", (True, False, "S"), ":genero:", ":genero:", "S", False),
    ("gen2", (True, False, "S", True), ":genero:", ":genero:", "S", True),
]


def args_with(box, args):
    return tuple(box.guide.services if a == "S" else a for a in args)


def search(box, caller, args):
    if caller == "C4":
        box.action("C4")
    else:
        box.guide.ZebSearch(*args_with(box, args))


@pytest.mark.parametrize("caller, args, text, _empty, fifth, sixth", CALLERS)
def test_a_search_on_an_event(make_guide, caller, args, text, _empty, fifth, sixth):
    box = make_guide()
    box.grid.selEntry(1)
    assert box.current()[0] == "Quiz Time"
    search(box, caller, args)
    fifth = box.guide.services if fifth == "S" else fifth
    assert searches(box) == [(text, box.refs()[0], False, fifth, sixth)]
    assert box.opened()[0].genero is fifth


@pytest.mark.parametrize("caller, args, _text, text, fifth, sixth", CALLERS)
def test_a_search_on_a_cell_without_an_event_sends_no_service(make_guide, caller, args, _text,
                                                             text, fifth, sixth):
    box = make_guide()
    box.row(2)
    assert box.grid.getCurrent()[1] is not None
    search(box, caller, args)
    fifth = box.guide.services if fifth == "S" else fifth
    assert searches(box) == [(text, None, False, fifth, sixth)]


def test_a_search_without_a_selected_row(make_guide):
    box = make_guide(fill=False)
    box.guide.ZebSearch()
    assert searches(box) == [("xNAx", None, False, None, False)]


@pytest.mark.parametrize("args", [(True, False, []), (True, False, [], True)])
def test_a_genre_search_needs_services(make_guide, args):
    box = make_guide()
    box.guide.ZebSearch(*args)
    assert searches(box) == [("Evening News", box.refs()[0], False, [], len(args) == 4)]


@pytest.mark.parametrize("language, title, text", [
    (None, "No Information", "xNAx"),
    (None, "(no information)", "xNAx"),
    (None, "NO INFORMATION ", "NO INFORMATION "),
    (None, "(No Information) 2", "(No Information) 2"),
    ("es", "sin información", "xNAx"),
    ("es", "(SIN INFORMACIÓN)", "xNAx"),
    ("es", "No Information", "No Information"),
    (None, "Ça va", "Ça va"),
])
def test_the_search_text_rule(make_guide, monkeypatch, language, title, text):
    if language:
        monkeypatch.setenv("LANGUAGE", language)
    box = make_guide(extra=[(3, 0, 60, title)])
    box.row(2)
    box.action("C4")
    assert searches(box) == [(text, box.refs()[2], False, None, False)]


def test_no_search_screen_no_search(make_guide, monkeypatch):
    box = make_guide()
    monkeypatch.setattr(box.p, "EPGSearch", None)
    box.guide.ZebSearch()
    assert box.opened() == []


def test_a_failing_event_name_searches_the_empty_name(make_guide, monkeypatch):
    from enigma.epgcache import eServiceEvent
    box = make_guide()

    def broken(self):
        raise UnicodeDecodeError("utf-8", b"\xff", 0, 1, "bad title")

    monkeypatch.setattr(eServiceEvent, "getEventName", broken)
    box.guide.ZebSearch(False, False, box.guide.services, False)
    assert searches(box) == [("xNAx", None, False, box.guide.services, False)]


def test_errors_of_the_search_screen_reach_the_caller(make_guide, monkeypatch):
    box = make_guide()
    import Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch as module

    class Broken(module.EPGSearch):
        def __init__(self, *args):
            raise LookupError("search screen")

    monkeypatch.setattr(box.p, "EPGSearch", Broken)
    with pytest.raises(LookupError):
        box.guide.ZebSearch()
    assert box.top is box.guide


def test_the_search_screen_runs_its_search(make_guide):
    box = make_guide()
    box.guide.ZebSearch()
    assert [r[3] for r in box.top.results] == ["Evening News"] * 4
