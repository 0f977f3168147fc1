"""Event information from the guide: its event view with next/previous steps,
similar events, and the single-service EPG of the selected row."""
import pytest

from viewhelp import H, REFS, T, make_guide  # noqa: F401  (fixture)


def view_of(box):
    views = [d for d in box.opened() if type(d) is box.p.ZebViewSimple]
    assert len(views) == 1
    return views[0]


def test_info_on_an_event_opens_the_event_view(make_guide):
    box = make_guide()
    box.guide.infoKeyPressed()
    view = box.top
    assert type(view) is box.p.ZebViewSimple and view.callback is None
    assert view.event.getEventId() == 101 and str(view.currentService) == REFS[0]
    assert view.cbFunc == box.guide.eventViewCallback
    assert view.similarEPGCB == box.guide.openSimilarList
    assert view["epg_eventname"].getText() == "News at One"
    assert view["channel"].getText() == "Alpha One"


@pytest.mark.parametrize("fill, row", [(True, 2), (False, 0)])
def test_info_without_an_event_opens_nothing(make_guide, fill, row):
    box = make_guide(fill=fill)
    if fill:
        box.row(row)
    box.guide.infoKeyPressed()
    box.guide.eventSelected()
    assert box.opened() == []


def test_event_selected_is_the_info_key(make_guide):
    box = make_guide()
    box.guide.eventSelected()
    assert view_of(box).event.getEventId() == 101


@pytest.mark.parametrize("row", [0, 2])
def test_yellow_opens_the_single_epg_of_the_row(make_guide, row):
    box = make_guide()
    box.row(row)
    box.guide.ZebInfo()
    from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSimple import zebEPGSelection
    screen = box.top
    assert type(screen) is zebEPGSelection
    assert type(screen.service).__name__ == "eServiceReference"
    assert screen.service.toString() == REFS[row]


def test_yellow_without_a_selected_row_opens_nothing(make_guide):
    box = make_guide(fill=False)
    box.guide.ZebInfo()
    assert box.opened() == []


def test_similar_list_opens_the_host_epg_selection(make_guide):
    from Components.EpgList import EPG_TYPE_SIMILAR
    from Screens.EpgSelection import EPGSelection
    box = make_guide()
    box.guide.openSimilarList(101, REFS[0])
    screen = box.top
    assert type(screen) is EPGSelection and screen.type == EPG_TYPE_SIMILAR
    assert (screen.currentService, screen.zapFunc) == (REFS[0], None)


def test_the_views_red_key_lists_similar_broadcasts(make_guide):
    from Screens.EpgSelection import EPGSelection
    box = make_guide()
    from enigma import eEPGCache
    eEPGCache.getInstance().add_event(REFS[1], T + 6 * H, H, "News at One", event_id=250)
    box.guide.infoKeyPressed()
    view = box.top
    box.run(400)
    assert view["key_red"].getText() == "Similar"
    box.action("openSimilarList", "EventViewActions")
    assert type(box.top) is EPGSelection and box.top.currentService == REFS[0]


# ---- steps of the view -------------------------------------------------------------------

class ViewRecord(object):
    """The view's two operations, recording what the guide hands back."""

    def __init__(self):
        self.calls = []

    def setEvent(self, event):
        self.calls.append(("event", event and event.getEventId()))

    def setService(self, service):
        self.calls.append(("service", str(service)))


@pytest.fixture
def stepping(make_guide):
    box = make_guide()
    box.details = []
    box.guide.actualizaclock = lambda: box.details.append(box.grid.getCurrent()[0])
    return box


def test_a_step_within_the_row(stepping):
    view = ViewRecord()
    stepping.guide.eventViewCallback(view.setEvent, view.setService, +1)
    assert view.calls == [("service", REFS[0]), ("event", 102)]
    assert [e.getEventId() for e in stepping.details] == [102]


def test_a_step_onto_an_empty_cell_of_the_same_row_ends_at_once(stepping):
    # Beyond the row's last event the window pages forward: Alpha One has
    # nothing there, and the row stays the same.
    box = stepping
    box.grid.selEntry(1)
    box.grid.selEntry(1)
    view = ViewRecord()
    box.guide.eventViewCallback(view.setEvent, view.setService, +1)
    assert box.grid.offs == 1 and box.grid.getCurrent()[0] is None
    assert view.calls == [("service", REFS[0]), ("event", None)]
    assert box.details == [None]


def test_a_real_view_follows_the_guide(stepping):
    box = stepping
    box.guide.infoKeyPressed()
    view = box.top
    box.action("nextEvent", "EventViewActions")
    assert view.event.getEventId() == 102 and box.grid.getCurrent()[0].getEventId() == 102
    box.action("prevEvent", "EventViewActions")
    assert view.event.getEventId() == 101
    assert view["epg_eventname"].getText() == "News at One"


@pytest.fixture
def row_hopping(stepping, monkeypatch):
    """A guide whose step also moves to the next row (as a selection handler
    that changes rows would): the case in which the view skips rows."""
    box = stepping
    box.steps = []
    own = box.guide.updEvent

    def updEvent(dir, visible=True):
        box.steps.append((dir, visible))
        own(dir, visible)
        box.row(box.grid.instance.getCurrentIndex() + 1)

    box.guide.updEvent = updEvent
    return box


def test_an_empty_cell_in_another_row_is_stepped_over(row_hopping):
    # Row 0 to row 1 (an event: Match), with row 2 empty in this window.
    box = row_hopping
    box.row(1)
    view = ViewRecord()
    box.guide.eventViewCallback(view.setEvent, view.setService, -1)
    # row 1 -> row 2 (empty, another row): once more -> row 3 (No Information)
    assert box.steps == [(-1, False), (-1, False)]
    assert view.calls == [("service", REFS[3]), ("event", 401)]
    assert [e.getEventId() for e in box.details] == [401]


def test_an_event_in_another_row_ends_after_one_pass(row_hopping):
    box = row_hopping
    view = ViewRecord()
    box.guide.eventViewCallback(view.setEvent, view.setService, +1)
    assert box.steps == [(1, False)]
    assert view.calls[0] == ("service", REFS[1]) and view.calls[1][0] == "event"
    assert view.calls[1][1] is not None and len(box.details) == 1


def test_errors_of_the_view_propagate_and_the_step_stays(stepping):
    box = stepping

    def broken(service):
        raise TypeError("view gone")

    with pytest.raises(TypeError):
        box.guide.eventViewCallback(lambda e: None, broken, +1)
    assert box.grid.getCurrent()[0].getEventId() == 102 and box.details == []
