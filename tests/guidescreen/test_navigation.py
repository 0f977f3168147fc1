"""Navigation keys: events, pages of the window, 24 hours, now, prime time,
pages of rows and the wrapping row keys."""
import time

import pytest

from displayhelp import H, T, make_guide, ref, guidebox  # noqa: F401

W = 4 * H  # one window
# Row 1: two events in the first window, one in the second, one in the fourth.
ROW1 = [(10, "a0", T, H, 0x10), (11, "a1", T + H, H, 0x10),
        (12, "b0", T + W + H, H, 0x10), (13, "d0", T + 3 * W, H, 0x10)]
EVENTS = {1: ROW1, 3: [(30, "c0", T, 2 * H, 0x20)]}


def selected(g):
    ev = g.grid.getCurrent()[0]
    return ev.getEventId() if ev is not None else None


@pytest.fixture
def guide(make_guide):
    return make_guide(services=(1, 2, 3), events=EVENTS)


def test_right_steps_through_the_row_and_pages_at_its_end(guide):
    g = guide
    g.screen.rightPressed()
    assert selected(g) == 11 and g.grid.offs == 0 and g.ruler == []
    g.screen.rightPressed()
    assert g.grid.offs == 1 and g.grid.getTimeBase() == T + W and selected(g) == 12
    assert g.ruler == [True]


def test_left_back_across_a_page(guide):
    g = guide
    g.screen.nextPressed2()
    assert g.grid.offs == 1 and selected(g) == 12
    g.screen.leftPressed()  # first event of the window: one window back, nearest event
    assert g.grid.offs == 0 and selected(g) == 11 and g.ruler == [True, True]


def test_left_at_the_anchor_goes_to_now_and_keeps_the_row(plugin, monkeypatch, guide):
    g = guide
    g.grid.instance.moveSelectionTo(2)
    monkeypatch.setattr(plugin, "time", lambda: T + 3 * H + 479.5)  # 20:07:59.5 of the window
    g.screen.leftPressed()
    assert g.grid.time_base == T + 3 * H and g.grid.offs == 0
    assert g.grid.instance.getCurrentIndex() == 2 and g.ruler == [True]


def test_left_in_an_empty_row_goes_to_now_twice(guide):
    g = guide
    g.grid.instance.moveSelectionTo(1)
    g.screen.leftPressed()
    assert g.ruler == [True, True] and g.grid.instance.getCurrentIndex() == 1


def test_left_paging_back_onto_the_same_index_goes_to_now(plugin, monkeypatch, make_guide):
    # the earlier window holds a single event of the row, index 0 as before
    g = make_guide(services=(1,), events={1: [(10, "a0", T, H, 0x10), (12, "b0", T + W, H, 0x10)]})
    g.screen.nextPressed2()
    assert g.grid.offs == 1 and g.grid.cur_event == 0
    monkeypatch.setattr(plugin, "time", lambda: T + 5 * H + 60)
    g.screen.leftPressed()
    assert g.grid.offs == 0 and g.grid.time_base == T + 5 * H and g.ruler == [True, True, True]


def test_back_at_the_anchor_goes_to_now(guide):
    g = guide
    g.screen.rightPressed()
    g.screen.prevPressed2()
    assert g.grid.offs == 0 and g.ruler == [True] and g.grid.instance.getCurrentIndex() == 0


def test_back_to_the_anchor_selects_the_first_event(guide):
    g = guide
    g.screen.rightPressed()
    g.screen.nextPressed2()  # index 0 (b0) in the second window
    g.grid.instance.moveSelectionTo(2)
    g.grid.instance.moveSelectionTo(0)  # back on row 1: nearest event b0 again
    g.screen.prevPressed2()  # a1 is nearest (index 1): changed, so the first event
    assert g.grid.offs == 0 and selected(g) == 10


def test_24_hours_forward_and_back(guide):
    g = guide
    g.screen.nextPressed()
    assert g.grid.offs == 6 and g.ruler == [True] * 6
    g.screen.prevPressed()
    assert g.grid.offs == 0 and g.ruler == [True] * 12
    assert selected(g) == 10  # index changed (None -> 0): the first event


def test_24_hours_back_from_offset_three(guide):
    g = guide
    for _ in range(3):
        g.screen.nextPressed2()
    assert g.grid.offs == 3 and selected(g) == 13
    g.screen.prevPressed()
    assert g.grid.offs == 0 and g.ruler == [True] * 6 and selected(g) == 10


def test_24_hours_back_onto_the_same_index_goes_to_now(plugin, monkeypatch, guide):
    g = guide
    g.grid.instance.moveSelectionTo(1)  # a row without events: None before and after
    g.screen.nextPressed2()
    monkeypatch.setattr(plugin, "time", lambda: T + 900 + 1)
    g.screen.prevPressed()
    assert g.grid.time_base == T + 900 and g.grid.offs == 0
    assert g.grid.instance.getCurrentIndex() == 1 and g.ruler == [True, True, True]


def test_page_keys_do_nothing_with_another_window_length(plugin, monkeypatch, guide):
    monkeypatch.setattr(plugin, "prev_time_period", 120)
    g = guide
    g.screen.nextPressed2()
    g.screen.nextPressed()
    assert g.grid.offs == 0 and g.ruler == []


@pytest.mark.parametrize("clock, anchor", [(T + 479.75, T), (T + 900, T + 900)])
def test_now_rounds_down_to_the_quarter_hour(plugin, monkeypatch, guide, clock, anchor):
    g = guide
    g.screen.nextPressed2()
    g.grid.instance.moveSelectionTo(2)
    monkeypatch.setattr(plugin, "time", lambda: clock)
    g.screen.key5()
    assert g.grid.time_base == anchor and g.grid.offs == 0
    assert g.grid.instance.getCurrentIndex() == 0 and selected(g) == 10
    assert g.screen.ask_time == T and g.ruler == [True, True]


def local(*fields):
    return time.mktime(fields + (0, 0, 0, -1))


@pytest.mark.parametrize("start, prime", [
    ((2025, 12, 31, 23, 30), (2025, 12, 31, 21, 0)),
    ((2026, 1, 1, 0, 15), (2026, 1, 1, 21, 0)),
    ((2026, 1, 1, 21, 0), (2026, 1, 1, 21, 0)),
])
def test_prime_time_of_the_shown_day(make_guide, start, prime):
    g = make_guide(services=(1, 2), now=local(*start))
    g.grid.instance.moveSelectionTo(1)
    g.screen.key9()
    assert g.grid.time_base == int(local(*prime)) and g.grid.offs == 0
    assert g.grid.instance.getCurrentIndex() == 1 and g.ruler == [True]


def test_prime_time_from_a_paged_window(make_guide):
    g = make_guide(services=(1,), now=local(2025, 12, 31, 16, 0))
    g.screen.nextPressed2()
    g.screen.nextPressed2()  # the window starts at 00:00 of the next day
    g.screen.key9()
    assert g.grid.time_base == int(local(2026, 1, 1, 21, 0)) and g.grid.offs == 0


@pytest.mark.parametrize("how", ["KEY_2", "menu row"])
def test_prime_time_before_the_first_fill_does_nothing(guidebox, how):  # noqa: F811
    # No window yet: the fill 100 ms later starts at the requested time.
    from guidebox import W
    box = guidebox(load=False)
    g = box.guide
    assert g["list"].time_base is None
    if how == "KEY_2":
        box.key("KEY_2")
    else:
        box.key("KEY_MENU")
        box.key("KEY_2")  # the options menu's "Go to prime time"
        box.run()
    assert g["list"].time_base is None and box.top is g
    box.run(100)
    assert g["list"].getTimeBase() == W == g.ask_time


@pytest.mark.parametrize("rows, start, key, end", [
    (3, 0, "kup", 2), (3, 2, "kup", 1), (3, 2, "kdown", 0), (3, 0, "kdown", 1),
    (1, 0, "kup", 0), (1, 0, "kdown", 0),
])
def test_row_keys_wrap(make_guide, rows, start, key, end):
    g = make_guide(services=range(1, rows + 1))
    g.grid.instance.moveSelectionTo(start)
    getattr(g.screen, key)()
    assert g.grid.instance.getCurrentIndex() == end


@pytest.mark.parametrize("key", ["kup", "kdown"])
def test_row_keys_on_an_empty_grid(make_guide, key):
    g = make_guide(services=())
    getattr(g.screen, key)()
    assert g.grid.cur_service is None


def test_page_of_rows(plugin, make_guide):
    n = plugin.items_per_page
    g = make_guide(services=[ref(i + 1) for i in range(n + 3)])
    g.screen.key8()
    assert g.grid.instance.getCurrentIndex() == n
    assert g.screen.oldservice == ref(n + 1)  # the move reached the selection display
    g.screen.key2()
    assert g.grid.instance.getCurrentIndex() == 0


@pytest.mark.parametrize("action, offs, index, event", [
    ("Cright", 0, 0, 11),
    ("CFwd", 1, 0, 12),
    ("C9", 6, 0, None),
    ("Cdown", 0, 1, None),
    ("Cup", 0, 2, 30),
    ("CprevBouquet", 0, 2, 30),  # a page of rows down: the last row of a short grid
])
def test_actions_of_the_key_map(guide, action, offs, index, event):
    g = guide
    g.box.action(action)
    assert (g.grid.offs, g.grid.instance.getCurrentIndex(), selected(g)) == (offs, index, event)


def test_back_actions_return_to_the_first_event(guide):
    g = guide
    for _ in range(3):
        g.box.action("CFwd")
    g.box.action("C7")
    assert g.grid.offs == 0 and selected(g) == 10
    g.box.action("CFwd")
    g.box.action("CBack")
    assert g.grid.offs == 0 and selected(g) == 10


def test_left_falls_back_to_now_when_the_selection_cannot_be_read(plugin, monkeypatch, guide):
    g = guide
    g.screen.rightPressed()
    step, current, broken = g.grid.selEntry, g.grid.getCurrent, []

    def selEntry(*args):  # the first read after the step fails
        answer = step(*args)
        broken.append(1)
        return answer

    def getCurrent():
        if broken:
            del broken[:]
            raise ZeroDivisionError
        return current()

    monkeypatch.setattr(g.grid, "selEntry", selEntry)
    monkeypatch.setattr(g.grid, "getCurrent", getCurrent)
    monkeypatch.setattr(plugin, "time", lambda: T + 2 * H + 60)
    g.screen.leftPressed()
    assert g.grid.time_base == T + 2 * H and g.ruler == [True]


def test_a_failing_page_step_ends_the_24_hours(guide):
    g = guide

    def failing(force=False):
        g.ruler.append(force)
        if len(g.ruler) == 3:
            raise RuntimeError("ruler")

    g.screen.moveTimeLines = failing
    with pytest.raises(RuntimeError):
        g.screen.nextPressed()
    assert g.grid.offs == 3



@pytest.mark.parametrize("restore_fails", [False, True])
def test_back_keeps_the_index_when_the_first_event_cannot_be_selected(monkeypatch, guide,
                                                                     restore_fails):
    g = guide
    g.screen.rightPressed()
    g.screen.nextPressed2()
    g.grid.instance.moveSelectionTo(2)
    g.grid.instance.moveSelectionTo(0)  # b0, index 0, in the second window
    step, page, tried = g.grid.selEntry, g.screen.updEvent, []

    def updEvent(dir, visible=True):  # once the window paged back, re-selecting fails
        page(dir, visible)
        monkeypatch.setattr(g.grid, "selEntry", selEntry)

    def selEntry(dir, visible=True):
        tried.append(g.grid.cur_event)
        if g.grid.cur_event == 0 or restore_fails:
            raise RuntimeError("reselect")
        return step(dir, visible)

    monkeypatch.setattr(g.screen, "updEvent", updEvent)
    g.screen.prevPressed2()  # paged back onto a1 (index 1): the first event is tried
    assert tried == [0, 1] and g.grid.offs == 0 and g.grid.cur_event == 1
    if not restore_fails:
        assert selected(g) == 11
