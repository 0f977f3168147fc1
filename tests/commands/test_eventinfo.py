"""Event information from the guide: its event view with next/previous steps,
similar events, and the single-service EPG of the selected row."""
import pytest

from viewhelp import guidebox, make_guide  # noqa: F401  (fixtures)


def test_info_on_an_event_opens_the_event_view(make_guide):
    box = make_guide()
    box.action("CInfo")
    view = box.top
    assert type(view) is box.p.ZebViewSimple and view.callback is None
    assert view.event.getEventName() == "Evening News"
    assert str(view.currentService) == box.refs()[0]
    assert view.cbFunc == box.guide.eventViewCallback
    assert view.similarEPGCB == box.guide.openSimilarList
    assert view["epg_eventname"].getText() == "Evening News"
    assert view["channel"].getText() == "Alpha One"
    assert view["datetime"].getText().endswith(" 19:30 - 20:30")
    assert view["duration"].getText() == "60 min"


@pytest.mark.parametrize("fill", [True, False])
def test_info_without_an_event_opens_nothing(make_guide, fill):
    box = make_guide(fill=fill)
    if fill:
        box.row(2)
    box.action("CInfo")
    box.action("C8")
    box.guide.eventSelected()
    assert box.opened() == []


def test_key_8_and_event_selected_are_the_info_key(make_guide):
    box = make_guide()
    box.action("C8")
    box.close_top()
    box.guide.eventSelected()
    views = [d for d in box.dialogs() if type(d) is box.p.ZebViewSimple]
    assert len(views) == 1 and views[0].event.getEventName() == "Evening News"


@pytest.mark.parametrize("row", [0, 2])
def test_yellow_opens_the_single_epg_of_the_row(make_guide, row):
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSimple import zebEPGSelection
    box = make_guide()
    box.row(row)
    box.action("CYellow")
    screen = box.top
    assert type(screen) is zebEPGSelection
    assert type(screen.service).__name__ == "eServiceReference"
    assert screen.service.toString() == box.refs()[row]


def test_yellow_without_a_selected_row_opens_nothing(make_guide):
    box = make_guide(fill=False)
    box.action("CYellow")
    assert box.opened() == []


def test_similar_list_opens_the_host_epg_selection(make_guide):
    from Components.EpgList import EPG_TYPE_SIMILAR
    from Screens.EpgSelection import EPGSelection
    box = make_guide()
    box.guide.openSimilarList(1234, box.refs()[1])
    screen = box.top
    assert type(screen) is EPGSelection and screen.type == EPG_TYPE_SIMILAR
    assert (screen.currentService, screen.zapFunc) == (box.refs()[1], None)


def test_the_views_red_key_lists_similar_broadcasts(make_guide):
    from Screens.EpgSelection import EPGSelection
    box = make_guide()
    box.action("CInfo")
    view = box.top
    assert view["key_red"].getText() == ""
    box.run(400)
    assert view["key_red"].getText() == "Similar"
    box.action("openSimilarList", "EventViewActions")
    assert type(box.top) is EPGSelection and box.top.currentService == box.refs()[0]


# ---- steps of the view -------------------------------------------------------------------

class ViewRecord(object):
    """The view's two operations, recording what the guide hands back."""

    def __init__(self):
        self.calls = []

    def setEvent(self, event):
        self.calls.append(("event", event and event.getEventName()))

    def setService(self, service):
        self.calls.append(("service", str(service)))


@pytest.fixture
def stepping(make_guide):
    box = make_guide()
    box.details = []
    own = box.guide.actualizaclock

    def actualizaclock():
        box.details.append(box.current()[0])
        own()

    box.guide.actualizaclock = actualizaclock
    return box


def test_a_step_within_the_row(stepping):
    view = ViewRecord()
    stepping.guide.eventViewCallback(view.setEvent, view.setService, +1)
    assert view.calls == [("service", stepping.refs()[0]), ("event", "Quiz Time")]
    assert stepping.details == ["Quiz Time"]


def test_a_step_onto_an_empty_cell_of_the_same_row_ends_at_once(stepping):
    # A row without events pages the window forward and stays the same row.
    box = stepping
    box.row(2)
    view = ViewRecord()
    box.guide.eventViewCallback(view.setEvent, view.setService, +1)
    assert box.grid.offs == 1 and box.current() == (None, box.refs()[2])
    assert view.calls == [("service", box.refs()[2]), ("event", None)]
    assert box.details == [None]


def test_a_real_view_follows_the_guide(stepping):
    box = stepping
    box.action("CInfo")
    view = box.top
    box.action("nextEvent", "EventViewActions")
    assert view.event.getEventName() == "Quiz Time" and box.current()[0] == "Quiz Time"
    assert view["epg_eventname"].getText() == "Quiz Time"
    assert view["datetime"].getText().endswith(" 20:30 - 21:00")
    assert view["duration"].getText() == "30 min"
    box.action("prevEvent", "EventViewActions")
    assert view.event.getEventName() == "Evening News"
    box.action("cancel", "OkCancelActions")
    box.run()
    assert box.top is box.guide and box.current()[0] == "Evening News"


@pytest.fixture
def row_hopping(stepping):
    """A guide whose step also moves to the next row, wrapping (as a selection
    handler that changes rows would): the case in which the view skips rows."""
    box = stepping
    box.steps = []
    own = box.guide.updEvent

    def updEvent(dir, visible=True):
        box.steps.append((dir, visible))
        own(dir, visible)
        box.row((box.grid.instance.getCurrentIndex() + 1) % len(box.grid.list))

    box.guide.updEvent = updEvent
    return box


def test_an_empty_cell_in_another_row_is_stepped_over(row_hopping):
    # Row 1 -> row 2, empty: once more -> row 0, where the view is told.
    box = row_hopping
    box.row(1)
    view = ViewRecord()
    box.guide.eventViewCallback(view.setEvent, view.setService, -1)
    assert box.steps == [(-1, False), (-1, False)]
    assert view.calls == [("service", box.refs()[0]), ("event", "Evening News")]
    assert box.details == ["Evening News"]


def test_an_event_in_another_row_ends_after_one_pass(row_hopping):
    box = row_hopping
    view = ViewRecord()
    box.guide.eventViewCallback(view.setEvent, view.setService, +1)
    assert box.steps == [(1, False)]
    assert view.calls == [("service", box.refs()[1]), ("event", "Match Live")]
    assert box.details == ["Match Live"]


def test_errors_of_the_view_propagate_and_the_step_stays(stepping):
    box = stepping

    def broken(service):
        raise TypeError("view gone")

    with pytest.raises(TypeError):
        box.guide.eventViewCallback(lambda e: None, broken, +1)
    assert box.current()[0] == "Quiz Time" and box.details == []
