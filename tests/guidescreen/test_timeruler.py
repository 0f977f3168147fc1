"""The time ruler: TimelineText's row of ticks and labels, and the guide's driver
that places the time lines, the marks and the current-time marker."""
import time

import pytest

from guidebox import HOUR, T0, W, guidebox  # noqa: F401

TICK, HOURLABEL, PRIME = "tick", "hour", "prime"

from enigma import RT_HALIGN_CENTER, RT_HALIGN_LEFT, RT_VALIGN_CENTER  # noqa: E402

LEFT_VCENTER = RT_HALIGN_LEFT | RT_VALIGN_CENTER
CENTER_VCENTER = RT_HALIGN_CENTER | RT_VALIGN_CENTER


def at(h, m, s=0, day=0):
    """Epoch seconds of h:m:s local time on the box's day (plus days)."""
    return time.mktime((2026, 3, 10 + day, h, m, s, 0, 0, -1))


def ruler_row(g):
    rows = g["timeline_text"].l.getList()
    assert rows is not None and len(rows) == 1
    assert rows[0][0] is None
    return rows[0]


def labels(g):
    return [(e[1], e[7]) for e in ruler_row(g)[2::2]]


def kind(e):
    if e[7] == " ":
        return TICK
    return PRIME if e[10] == 0xE5B243 else HOURLABEL


def counting(monkeypatch, obj, name):
    calls = []
    orig = getattr(obj, name)

    def wrapper(*args):
        calls.append(args)
        return orig(*args)

    monkeypatch.setattr(obj, name, wrapper)
    return calls


def test_timeline_text_component(guidebox):
    box = guidebox(load=False)
    tt = box.guide["timeline_text"]
    assert tt.hayprime is False
    assert tt.instance.getContent() is tt.l
    assert tt.l._item_height == 25
    font = tt.l._fonts[0]
    assert (font.family, font.pointSize) == ("Regular", 20)
    # the clip set by the constructor selects nothing
    clip = tt.l.clips[0]
    assert (clip.x, clip.y, clip.w, clip.h) == (0, 0, 0, 0)
    assert tt.l.getList() is None  # blank until marks are sent
    assert "preWidgetRemove" not in type(tt).__dict__


@pytest.mark.parametrize("start, expected, prime_at, hayprime", [
    ((20, 0), ["20:00", "20:30", "21:00", "21:30", "22:00", "22:30", "23:00", "23:30"], 4, True),
    ((21, 15), ["21:15", "21:45", "22:15", "22:45", "23:15", "23:45", "00:15", "00:45"], 2, True),
    ((12, 0), ["12:00", "12:30", "13:00", "13:30", "14:00", "14:30", "15:00", "15:30"], None, False),
    ((7, 0), ["07:00", "07:30", "08:00", "08:30", "09:00", "09:30", "10:00", "10:30"], None, False),
])
def test_set_entries(guidebox, start, expected, prime_at, hayprime):
    box = guidebox(load=False)
    tt = box.guide["timeline_text"]
    base = int(at(*start))
    marks = [(base + i * 1800, 260 + i * 122) for i in range(8)]
    assert tt.setEntries(marks) is None
    row = tt.l.getList()[0]
    assert len(row) == 1 + 2 * len(marks)
    assert [e[7] for e in row[2::2]] == expected
    assert tt.hayprime is hayprime
    kinds = [kind(e) for e in row[2::2]]
    assert kinds == [PRIME if i == prime_at else HOURLABEL for i in range(8)]
    for (t, x), tick, label in zip(marks, row[1::2], row[2::2]):
        # (type, x, y, w, h, font, flags, text, color, color_sel, backcolor, backcolor_sel)
        assert tick[:12] == (0, x, 3, 1, 21, 0, LEFT_VCENTER, " ", 0x9791A3, None, 0x9791A3, 0x9791A3)
        if kind(label) == PRIME:
            assert label[:12] == (0, x + 4, 1, 70, 25, 0, CENTER_VCENTER, label[7], 0x002148, None,
                                  0xE5B243, 0xE5B243)
        else:
            assert label[:12] == (0, x + 4, 1, 70, 25, 0, LEFT_VCENTER, label[7], 0xE5B243, None,
                                  0x002148, None)


def test_only_the_first_prime_label_stands_out(guidebox):
    box = guidebox(load=False)
    tt = box.guide["timeline_text"]
    base = int(at(22, 0))
    tt.setEntries([(base + i * 900, i * 50) for i in range(4)])  # 22:00 ... 22:45
    assert [kind(e) for e in tt.l.getList()[0][2::2]] == [PRIME, HOURLABEL, HOURLABEL, HOURLABEL]
    tt.setEntries([])
    assert tt.l.getList() == [[None]] and tt.hayprime is False


def test_set_entries_in_hd(guidebox, monkeypatch):
    monkeypatch.setenv("E2_DESKTOP", "1920x1080")
    box = guidebox(load=False)
    tt = box.p.TimelineText()
    assert tt.l._item_height == 38
    tt.setEntries([(int(at(22, 0)), 400)])
    tick, label = tt.l.getList()[0][1:]
    assert tick[1:5] == (400, 4, 2, 32)
    assert label[1:5] == (404, 2, 105, 38)


def test_ruler_after_the_first_fill(guidebox):
    box = guidebox()
    g = box.guide
    grid = g["list"]
    rect = grid.getEventRect()
    left, inc = rect.left(), rect.width() // 4
    assert (left, rect.width()) == (40 + 220, 1200 - 220)
    assert [bool(t.visible) for t in g.time_lines] == [False, True, True, True, False, False]
    assert [t.position for t in g.time_lines[1:4]] == [(left + k * inc, 200) for k in (1, 2, 3)]
    assert [t.position for t in (g.time_lines[0], g.time_lines[4], g.time_lines[5])] == [(40, 200)] * 3
    marks = [(e[1] - 4, e[7]) for e in ruler_row(g)[2::2]]
    expected_x = []
    for k in range(4):
        expected_x += [left + k * inc, left + k * inc + inc // 2]
    assert [x for x, _ in marks] == expected_x
    assert [t for _, t in marks] == ["20:00", "20:30", "21:00", "21:30", "22:00", "22:30", "23:00",
                                     "23:30"]
    assert [kind(e) for e in ruler_row(g)[2::2]].index(PRIME) == 4
    assert g["timeline_text"].l.paint_errors == []
    # now is 20:07:30.1: the marker is centred on it
    marker = g["timeline_now"]
    width = marker.instance.size().width()
    x = int((T0 + 0.1 - W) * rect.width() / (240 * 60) - width // 2)
    assert marker.visible and marker.position == (x + left, 176)


@pytest.mark.parametrize("now, shown, x", [
    (0, True, -(3 // 2)),   # the window start: centred on the left edge
    (3600, True, 980 // 4 - 1),
    (14399.9, True, int(14399.9 * 980 / 14400) - 1),
    (14400, False, None),   # the window end is outside
    (-0.5, False, None),
])
def test_current_time_marker(guidebox, monkeypatch, now, shown, x):
    box = guidebox()
    g = box.guide
    marker = g["timeline_now"]
    before = marker.position
    monkeypatch.setattr(box.p, "time", lambda: W + now)
    g.moveTimeLines()
    assert bool(marker.visible) is shown
    if shown:
        assert marker.position == (260 + x, 176)
    else:
        assert marker.position == before


def test_minute_tick_moves_only_the_marker_and_repaints(guidebox, monkeypatch):
    box = guidebox()
    g = box.guide
    sent = counting(monkeypatch, g["timeline_text"], "setEntries")
    repaint = counting(monkeypatch, g["list"].l, "invalidate")
    rearm = counting(monkeypatch, g.updateTimelineTimer, "start")
    moves = counting(monkeypatch, g.time_lines[1], "setPosition")
    x0 = g["timeline_now"].position[0]
    # loaded at 20:07:30.1, re-armed for 30 s from the whole second: the tick
    # comes at 20:08:00.1
    box.run(29999)
    assert rearm == [] and repaint == []
    box.run(1)
    assert rearm == [(60000,)] and len(repaint) == 1
    assert sent == [] and moves == []
    box.run(60000 * 3)
    assert rearm == [(60000,)] * 4 and len(repaint) == 4 and sent == []
    assert g["timeline_now"].position[0] > x0


def test_a_call_without_force_sends_nothing_when_no_line_moves(guidebox, monkeypatch):
    box = guidebox()
    g = box.guide
    sent = counting(monkeypatch, g["timeline_text"], "setEntries")
    g["list"].offs = 1  # another window, same geometry
    g.moveTimeLines()
    assert sent == []
    assert labels(g)[0][1] == "20:00"
    g.moveTimeLines(True)
    assert len(sent) == 1 and labels(g)[0][1] == "00:00"
    assert not g["timeline_now"].visible


def test_first_call_without_moved_lines_leaves_the_ruler_blank(guidebox, monkeypatch):
    box = guidebox(load=False)
    g = box.guide
    # the skin already has the lines where the ruler wants them
    for k in (1, 2, 3):
        g.time_lines[k].setPosition(260 + k * 245, 200)
    box.run(100)
    assert g["timeline_text"].l.getList() is None


def test_120_minute_window_uses_half_hour_steps(guidebox):
    box = guidebox()
    g = box.guide
    g["list"].time_epoch = 120
    g.moveTimeLines(True)
    assert [bool(t.visible) for t in g.time_lines] == [False, True, True, True, False, False]
    marks = labels(g)
    assert [t for _, t in marks] == ["20:00", "20:15", "20:30", "20:45", "21:00", "21:15", "21:30",
                                     "21:45"]
    assert [x - 4 for x, _ in marks] == [260, 382, 505, 627, 750, 872, 995, 1117]


@pytest.mark.parametrize("clock, delay", [
    ((12, 0, 0.7), 60000),
    ((12, 0, 59.2), 1000),
    ((12, 0, 30), 30000),
])
def test_timer_rearmed_to_the_next_full_minute(guidebox, monkeypatch, clock, delay):
    box = guidebox()
    g = box.guide
    rearm = counting(monkeypatch, g.updateTimelineTimer, "start")
    h, m, s = clock
    monkeypatch.setattr(box.p, "time", lambda: at(h, m) + s)
    g.moveTimeLines()
    assert rearm == [(delay,)]
    assert g.updateTimelineTimer.isActive()


def test_position_cannot_be_assigned(guidebox):
    # The host's position property takes no assignment; the driver moves widgets
    # with setPosition, which is what keeps it working on a box.
    box = guidebox()
    with pytest.raises(TypeError):
        box.guide["timeline_now"].position = (1, 2)
