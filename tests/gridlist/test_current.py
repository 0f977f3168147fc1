"""The selected event and service: the pair the guide reads, the selected
event's id, and the event lookup in the EPG cache."""
import pytest

from gridhelp import Cache, T, ev, make_grid, ref, services  # noqa: F401


class Counting(Cache):
    def __init__(self):
        Cache.__init__(self)
        self.id_lookups = []

    def lookupEventId(self, sref, eid):
        self.id_lookups.append((sref.toString(), eid))
        return Cache.lookupEventId(self, sref, eid)


@pytest.fixture
def grid(make_grid):
    g = make_grid()
    g.epgcache = Counting().add(1, "One", ev(10, "a0", T, 600), ev(11, "a1", T + 600, 600),
                                ev(12, "a2", T + 1200, 600)).add(2, "Two")
    g.fillZebTVGuide(services(1, 2), T)
    return g


def test_before_any_fill(plugin):
    g = plugin.ZebEPGList()
    assert g.getCurrent() == (None, None) and g.getCurrentEventId() is None


def test_empty_grid(make_grid):
    g = make_grid()
    g.epgcache = Counting()
    g.fillZebTVGuide([], T)
    assert g.getCurrent() == (None, None) and g.getCurrentEventId() is None
    assert g.epgcache.id_lookups == []


def test_selected_event(grid):
    grid.cur_event = 2
    assert grid.getCurrentEventId() == 12 and grid.epgcache.id_lookups == []
    event, service = grid.getCurrent()
    assert grid.epgcache.id_lookups == [(ref(1), 12)]
    assert (event.getEventId(), event.getEventName(), event.getBeginTime(),
            event.getDuration()) == (12, "a2", T + 1200, 600)
    assert service.ref.toString() == ref(1)
    again = grid.getCurrent()[1]
    assert again is not service and again.ref.toString() == ref(1)


@pytest.mark.parametrize("cur_event", [None, 0])
def test_row_without_events(grid, cur_event):
    grid.instance.moveSelectionTo(1)
    grid.cur_event = cur_event
    event, service = grid.getCurrent()
    assert event is None and service.ref.toString() == ref(2)
    assert grid.getCurrentEventId() is None and grid.epgcache.id_lookups == []


def test_no_event_selected_in_a_row_with_events(grid):
    grid.cur_event = None
    assert grid.getCurrent()[0] is None and grid.getCurrent()[1].ref.toString() == ref(1)


def test_without_cache_nothing_is_asked(grid):
    cache = grid.epgcache
    grid.epgcache = None
    event, service = grid.getCurrent()
    assert event is None and service.ref.toString() == ref(1) and cache.id_lookups == []


def test_event_the_cache_no_longer_has(grid):
    grid.epgcache.clear()
    assert grid.getCurrent()[0] is None and grid.getCurrentEventId() == 10


def test_event_from_id(grid):
    from ServiceReference import ServiceReference
    s = ServiceReference(ref(1))
    assert grid.getEventFromId(s, None) is None and grid.epgcache.id_lookups == []
    assert grid.getEventFromId(service=s, eventid=11).getEventName() == "a1"
    assert grid.getEventFromId(s, 99) is None


def test_reads_change_nothing(grid):
    grid.cur_event = 1
    before = (grid.cur_service, grid.cur_event, grid.offs, grid.list, len(grid.l.clips))
    grid.getCurrent()
    grid.getCurrentEventId()
    assert (grid.cur_service, grid.cur_event, grid.offs, grid.list, len(grid.l.clips)) == before


def test_host_errors_reach_the_caller(grid):
    class Broken(object):
        def lookupEventId(self, sref, eid):
            raise RuntimeError("cache gone")
    grid.epgcache = Broken()
    with pytest.raises(RuntimeError):
        grid.getCurrent()
    grid.cur_event = 5
    with pytest.raises(IndexError):
        grid.getCurrentEventId()
