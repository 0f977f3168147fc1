"""Selection movement: every direction code, paging and its refill, the clips
handed to the list box, the re-pick nearest the old time, row changes of the
list box and the selection callbacks."""
import pytest

from gridhelp import Cache, T, calls, ev, make_grid, ref, services  # noqa: F401

H = 3600
# Service 1: three events in the first two-hour window, the last one running on
# into the second window; one more in the second. Service 2 has none.
A = [ev(10, "a0", T, 1800), ev(11, "a1", T + 1800, 1800), ev(12, "a2", T + H, 2 * H),
     ev(13, "a3", T + 3 * H, H)]


@pytest.fixture
def grid(make_grid, calls):
    g = make_grid(selChangedCB=calls)
    g.epgcache = Cache().add(1, "One", *A).add(2, "Two").add(3, "Three", ev(30, "c0", T, 9 * H))
    g.fillZebTVGuide(services(1, 2, 3), T)
    del calls[:]
    g.calls = calls
    return g


def clips_of(g, n):
    return [(c.x, c.w, c.h, c.update) for c in g.l.clips[n:]]


def selected(g):
    return g.cur_service[2][g.cur_event][0] if g.cur_event is not None else None


def test_fill_selects_first_event_of_current_row(grid):
    assert grid.cur_service[0] == ref(1) and grid.cur_event == 0
    grid.instance.moveSelectionTo(1)
    assert grid.cur_service[0] == ref(2) and grid.cur_event is None


@pytest.mark.parametrize("visible", [True, False])
def test_step_inside_the_row(grid, visible):
    grid.cur_event = 1
    n = len(grid.l.clips)
    assert grid.selEntry(1, visible) is False
    assert grid.cur_event == 2 and grid.offs == 0 and len(grid.calls) == 1
    x = grid.calcEntryPosAndWidth(grid.event_rect, T, 120, T + H, 2 * H)[0]
    assert clips_of(grid, n) == [(grid.service_rect.left(), 0, 0, False), (x, 0, 0, visible)]
    assert grid.selEntry(-1, visible) is False and grid.cur_event == 1


def test_step_right_from_last_event_pages_and_reselects_by_time(grid):
    grid.cur_event = 2
    assert grid.selEntry(1) is True
    assert grid.offs == 1 and grid.cur_service[2][0][0] == 12
    # a2 began before the new window: both sides count from the window start
    assert selected(grid) == 12 and grid.calls
    last = grid.l.clips[-1]
    assert last.update is False and (last.w, last.h) == (0, 0)
    # back from the first event of the paged window: a2 again, by its own begin
    assert grid.cur_event == 0
    assert grid.selEntry(-1) is True and grid.offs == 0 and selected(grid) == 12


@pytest.mark.parametrize("code", [-1, -2])
def test_back_at_the_anchor_moves_nothing(grid, code):
    n = len(grid.l.clips)
    assert grid.selEntry(code) is False
    assert grid.offs == 0 and grid.cur_event == 0 and len(grid.calls) == 1
    x = grid.calcEntryPosAndWidth(grid.event_rect, T, 120, T, 1800)[0]
    assert clips_of(grid, n) == [(0, 0, 0, False), (x, 0, 0, True)]


def test_paging_has_no_upper_bound_and_stops_at_zero(grid):
    grid.offs = 3
    assert grid.selEntry(-2) is True and grid.offs == 2
    assert grid.epgcache.queries[-1][1] == (ref(1), 0, T + 2 * 7200, 120)
    assert grid.selEntry(2) is True and grid.selEntry(2) is True and grid.offs == 4
    grid.offs = 0
    grid.fillZebTVGuide(None)
    assert grid.cur_event == 0
    assert grid.selEntry(-2, False) is False and grid.offs == 0


def test_row_without_events(grid):
    grid.instance.moveSelectionTo(1)
    assert grid.cur_event is None
    n = len(grid.l.clips)
    assert grid.selEntry(0) is False
    left = grid.event_rect.left()
    assert clips_of(grid, n) == [(0, 0, 0, False), (left, 0, 0, False)]
    assert grid.selEntry(-1) is False and grid.offs == 0
    assert grid.selEntry(1) is True and grid.offs == 1
    assert grid.selEntry(-1) is True and grid.offs == 0


@pytest.mark.parametrize("code,visible,flag", [
    (5, True, True), (5, False, False), (0, True, False), (0, False, False),
    (1.0, True, True), ("1", True, True),
])
def test_clip_flag(grid, code, visible, flag):
    grid.cur_event = 1
    assert grid.selEntry(code, visible=visible) is False
    assert grid.l.clips[-1].update is flag
    assert grid.cur_event == (2 if code == 1 else 1)


@pytest.mark.parametrize("visible", [0, None, "", []])
def test_a_false_visible_gives_the_host_a_real_false(grid, visible):
    # the host's update flag takes only True/False: an int 0 raises TypeError there
    grid.selEntry(5, visible)
    assert grid.l.clips[-1].update is False


def test_empty_grid(make_grid, calls):
    g = make_grid(selChangedCB=calls)
    g.epgcache = Cache()
    g.fillZebTVGuide([], T)
    for code in (0, 1, -1, 2, -2, 5):
        n, k = len(g.l.clips), len(calls)
        assert g.selEntry(code) is False and g.offs == 0
        assert clips_of(g, n) == [(0, 0, 0, False), (g.event_rect.left(), 0, 0, False)]
        assert len(calls) == k + 1
    assert g.cur_service is None


def test_nearest_event_ties_to_the_first(plugin):
    g = plugin.ZebEPGList()
    g.time_base, g.offs, g.time_epoch = T, 0, 240
    new = (ref(1), "One", [ev(1, "x", T + 1800, 1800), ev(2, "y", T + 5400, 1800)])
    g.l.setList([new])
    g.cur_service, g.cur_event = (ref(1), "One", [ev(9, "old", T + H, 600)]), 0
    g.findBestEvent()
    assert g.cur_service is new and g.cur_event == 0


def test_nearest_event_clamps_both_sides(plugin):
    g = plugin.ZebEPGList()
    g.time_base, g.offs, g.time_epoch = T, 0, 240
    new = (ref(1), "One", [ev(1, "x", T - 1800, 3600), ev(2, "y", T + 600, 600)])
    g.l.setList([new])
    g.cur_service, g.cur_event = (ref(1), "One", [ev(8, "a", T - 7200, 10), ev(9, "b", T - H, 1)]), 1
    g.findBestEvent()
    assert g.cur_event == 0


def test_no_row_reported_keeps_cur_event(plugin):
    g = plugin.ZebEPGList()
    g.time_base = T
    g.l.setList([])
    g.cur_service, g.cur_event = (ref(1), "One", [ev(1, "x", T, 60)]), 0
    g.findBestEvent()
    assert g.cur_service is None and g.cur_event == 0
    assert (g.l.clips[-1].x, g.l.clips[-1].update) == (g.event_rect.left(), False)


def test_row_change_of_the_list_box_reselects_near_the_old_time(grid):
    grid.cur_event = 1                       # a1 at T+30min
    grid.selEntry(0)
    grid.instance.moveSelectionTo(2)        # c0 runs over the whole window
    assert grid.cur_service[0] == ref(3) and grid.cur_event == 0
    before = len(grid.calls)
    grid.serviceChanged()
    assert len(grid.calls) == before + 1


def test_service_changed_without_row_does_nothing(plugin, calls):
    g = plugin.ZebEPGList(selChangedCB=calls)
    g.serviceChanged()
    assert calls == [] and g.cur_service is None


def test_written_cur_event_on_row_without_events_fails_where_it_should(grid):
    grid.instance.moveSelectionTo(1)
    grid.cur_event = 0
    offs, n, k = grid.offs, len(grid.l.clips), len(grid.calls)
    with pytest.raises(TypeError):
        grid.selEntry(1)
    assert (grid.cur_event, grid.offs, len(grid.l.clips)) == (0, offs, n)
    with pytest.raises(TypeError):
        grid.selEntry(0, True)
    assert len(grid.l.clips) == n + 1 and len(grid.calls) == k
    grid.cur_event = None
    assert grid.selEntry(0, True) is False


def test_out_of_range_index_fails_in_the_re_pick(grid):
    grid.cur_event = 7
    with pytest.raises(IndexError):
        grid.findBestEvent()
    assert grid.cur_event == 7


def test_callbacks(plugin, make_grid):
    order = []
    a = lambda: order.append("a")
    g = make_grid(selChangedCB=a)
    g.connectSelectionChanged(a)
    assert g.onSelChanged == [a]
    g.onSelChanged.append(None)
    b = lambda: order.append("b")
    g.connectSelectionChanged(func=b)
    del order[:]
    g.selectionChanged()
    assert order == ["a", "b"]
    g.disconnectSelectionChanged(a)
    assert g.onSelChanged == [None, b]
    with pytest.raises(ValueError):
        g.disconnectSelectionChanged(a)
    assert g.onSelChanged == [None, b]


def test_callbacks_walk_the_live_list_and_stop_at_a_failure(plugin):
    g = plugin.ZebEPGList()
    seen = []
    late = lambda: seen.append("late")
    g.onSelChanged.extend([lambda: g.onSelChanged.append(late), lambda: seen.append("x")])
    g.selectionChanged()
    assert seen == ["x", "late"]

    def boom():
        raise KeyError("cb")
    g.onSelChanged[:] = [boom, late]
    del seen[:]
    with pytest.raises(KeyError):
        g.selectionChanged()
    assert seen == []


def test_failing_callback_inside_a_page_step(grid):
    def boom():
        raise RuntimeError("screen")
    grid.onSelChanged.append(boom)
    with pytest.raises(RuntimeError):
        grid.selEntry(2)
    assert grid.offs == 1 and grid.epgcache.queries[-1][1][2] == T + 7200


@pytest.mark.parametrize("events,answer", [(None, False), ([], False), ([ev(1, "x", 0, 1)], True)])
def test_is_selectable(plugin, events, answer):
    g = plugin.ZebEPGList()
    assert g.isSelectable("ref", "name", events) is answer
    assert g.isSelectable(service=None, sname=None, event_list=events) is answer


def test_overjump_skips_rows_without_events(plugin, make_grid):
    g = make_grid(overjump_empty=True)
    g.epgcache = Cache().add(1, "One", *A).add(2, "Two").add(3, "Three", ev(30, "c0", T, 9 * H))
    g.fillZebTVGuide(services(1, 2, 3), T)
    g.instance.moveSelection(g.instance.moveDown)
    assert g.cur_service[0] == ref(3)
    g.setOverjump_Empty(False)
    assert g.l._selectable_func == g.isSelectable
