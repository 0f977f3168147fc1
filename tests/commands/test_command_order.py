"""The commands ask the host in the order their steps are written: when two
host calls of one step both fail, the first one's error is the one that
propagates, and texts are translated in reading order."""
import pytest

from viewhelp import guidebox, make_guide  # noqa: F401  (fixtures)


class Failing(object):
    """An attribute that fails with its own error when it is read or called."""

    def __init__(self, error):
        self.error = error

    def __get__(self, obj, owner=None):
        raise self.error


def unreadable_event(event, **failing):
    """The event with some of its methods failing, each with its own error."""
    ns = {"__getattr__": lambda self, name: getattr(event, name)}
    for name, error in failing.items():
        ns[name] = Failing(error)
    return type("Unreadable", (object,), ns)()


def test_timer_add_reads_the_begin_before_the_duration(make_guide, monkeypatch):
    box = make_guide()
    event, service = box.grid.getCurrent()
    broken = unreadable_event(event, getBeginTime=ValueError("begin"),
                              getDuration=KeyError("duration"))
    monkeypatch.setattr(box.grid, "getCurrent", lambda: (broken, service))
    with pytest.raises(ValueError):
        box.guide.timerAdd()


def test_event_view_step_reads_the_new_row_before_the_old(make_guide, monkeypatch):
    box = make_guide()

    class Row(object):
        def __init__(self, error):
            self.error = error

        @property
        def ref(self):
            raise self.error

    answers = iter([(None, Row(KeyError("old row"))), (None, Row(ValueError("new row")))])
    monkeypatch.setattr(box.grid, "getCurrent", lambda: next(answers))
    monkeypatch.setattr(box.guide, "updEvent", lambda *args: None)
    with pytest.raises(ValueError):
        box.guide.eventViewCallback(lambda e: None, lambda s: None, +1)


class PrimeHour(int):
    def __str__(self):
        ASKED.append("<prime hour>")
        return int.__str__(self)


ASKED = []


@pytest.mark.parametrize("menu, first, then", [
    ("MenuOpciones", "EPG Options", "Select option"),
    ("MenuBuscar", "Search options", "Select option"),
    ("MenuOpciones", "Go to prime time", "<prime hour>"),
])
def test_menu_texts_are_translated_in_reading_order(make_guide, monkeypatch, menu, first, then):
    box = make_guide()
    del ASKED[:]
    monkeypatch.setattr(box.p, "_", lambda t: ASKED.append(t) or t)
    monkeypatch.setattr(box.p, "ZebPrimetime1", PrimeHour(22))
    getattr(box.guide, menu)()
    assert ASKED.index(first) < ASKED.index(then), ASKED


def test_zap_to_reads_the_rows_flags_before_the_group_flag(make_guide, monkeypatch):
    box = make_guide()
    seen = []

    class Ref(object):
        @property
        def flags(self):
            seen.append("flags")
            return 0

    class References(object):
        @property
        def isGroup(self):
            seen.append("isGroup")
            return 4

    class Service(object):
        ref = Ref()

    monkeypatch.setattr(box.grid, "getCurrent", lambda: (None, Service()))
    monkeypatch.setattr(box.p, "eServiceReference", References())
    monkeypatch.setattr(box.guide, "zapFunc", lambda ref: None)
    box.guide.zapTo()
    assert seen == ["flags", "isGroup"]
