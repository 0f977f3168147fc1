"""Event boxes on the time axis (exact integers, floor division), record marks
against the timer list, and the preloaded box pixmaps."""
import pytest

from gridhelp import make_grid, python_box, ref  # noqa: F401


@pytest.fixture
def grid(plugin):
    return plugin.ZebEPGList()


# start 0, end 600, width 300: two seconds per pixel.
@pytest.mark.parametrize("stime,duration,expected", [
    ((0), 120, (0, 61)),
    (120, 120, (60, 61)),
    (0, 0, (0, 1)),
    (0, 600, (0, 300)),
    (-60, 120, (0, 31)),
    (-60, 60, (0, 1)),
    (550, 120, (275, 25)),
    (600, 60, (300, 0)),
    (700, 60, (350, -50)),
    (-100, 50, (0, -24)),
    (-7, 4, (0, -1)),
])
def test_box_in_event_column(grid, stime, duration, expected):
    assert grid.calcEntryPosAndWidthHelper(stime, duration, 0, 600, 300) == expected


def test_box_arithmetic_is_exact_beyond_machine_integers(grid):
    big = 10 ** 30
    # epoch-sized values times a width overflow 32 bits; huge ones overflow 64.
    assert grid.calcEntryPosAndWidthHelper(1767200400 + 3600, 1800, 1767200400,
                                           1767200400 + 14400, 1730) == (432, 217)
    assert grid.calcEntryPosAndWidthHelper(big, 60, 0, 600, 300) == (big // 2, 300 - big // 2)
    assert grid.calcEntryPosAndWidthHelper(-big - 7, 4, -big, -big + 600, 300) == (0, -1)
    x, w = grid.calcEntryPosAndWidthHelper(2 ** 61, 2 ** 61, 0, 3, 2 ** 62)
    assert (x, w) == ((2 ** 61 * 2 ** 62) // 3, 2 ** 62 - (2 ** 61 * 2 ** 62) // 3)


I64 = 2 ** 63


# At the edges of 32 and 64 bits: each input, difference, product and sum either
# just fits or just overflows a machine word; the result must not tell which.
@pytest.mark.parametrize("args", [
    (I64 - 1, 0, 0, 1, 1),             # largest stime, product fits exactly
    (I64 - 1, 1, 0, 1, 1),             # stime + duration overflows
    (-I64, 0, 0, 1, 1),                # smallest stime
    (-I64, 0, 0, -1, 1),               # floor(-2^63 / -1) = 2^63: overflows
    (0, 0, -I64, 0, 1),                # span 2^63
    (0, 0, 1, -I64, 1),                # span -2^63 - 1
    (1, 0, 0, 2, 2 ** 62),             # products 2^62 and 2^63 (over)
    (-1, 2, 0, 3, 2 ** 62 + 1),
    (3037000499, 1, 0, 7, 3037000499),  # squares about 2^63
    (3037000500, 0, 0, 7, 3037000500),
    (2 ** 31 - 1, 1, -2 ** 31, 2 ** 31, 2 ** 31),   # 32-bit long and Py_ssize_t edges
    (2 ** 32 + 5, 2 ** 32, 0, 2 ** 32 + 1, 2 ** 32 - 1),
    (0, 0, 0, 1, I64 - 1),             # wide column, ewidth + 1 overflows
    (0, I64 - 1, 0, I64 - 1, 1),
    (-5, 3, I64 - 10, I64 - 1, 1000),   # start near the top, stime - start overflows
    (I64, 0, 0, 1, 1),                 # just past 64 bits
])
def test_box_arithmetic_at_word_edges(grid, args):
    assert grid.calcEntryPosAndWidthHelper(*args) == python_box(*args)


def test_box_follows_interpreter_for_other_numbers(grid):
    assert grid.calcEntryPosAndWidthHelper(120.0, 120, 0, 600, 300) == (60.0, 61.0)
    assert grid.calcEntryPosAndWidthHelper(True, 0, 0, 2, 4) == (2, 1)
    with pytest.raises(ZeroDivisionError):
        grid.calcEntryPosAndWidthHelper(0, 60, 600, 600, 300)
    with pytest.raises(TypeError):
        grid.calcEntryPosAndWidthHelper("0", 60, 0, 600, 300)


def test_box_in_row(plugin, grid):
    from Components.EpgList import Rect
    T = 1767200400
    assert grid.calcEntryPosAndWidth(Rect(190, 0, 300, 40), T, 10, T + 120, 120) == (250, 61)
    assert grid.calcEntryPosAndWidth(event_rect=Rect(0, 0, 300, 40), time_base=0, time_epoch=10,
                                     ev_start=-7, ev_duration=4) == (0, -1)


def test_box_in_row_uses_the_lists_own_column_method(plugin):
    from Components.EpgList import Rect

    class Narrow(plugin.ZebEPGList):
        def calcEntryPosAndWidthHelper(self, stime, duration, start, end, width):
            return (stime, width)

    assert Narrow().calcEntryPosAndWidth(Rect(10, 0, 300, 40), 0, 10, 5, 1) == (15, 300)


class Entry(object):
    def __init__(self, n, begin, end, eit=None):
        from ServiceReference import ServiceReference
        self.service_ref = ServiceReference(ref(n))
        self.begin, self.end, self.eit = begin, end, eit


class Timers(object):
    def __init__(self, *entries):
        self.timer_list = list(entries)


# An event from 100 to 160 (id 7) on service 1.
@pytest.mark.parametrize("timers,mark", [
    ([], "record"),
    ([(1, 50, 130)], "pre"),
    ([(1, 120, 200)], "post"),
    ([(1, 50, 130), (1, 120, 200)], "nichts"),
    ([(1, 50, 130), (1, 60, 140)], "pre"),
    ([(1, 50, 200)], "record"),
    ([(1, 110, 150)], "record"),
    ([(1, 100, 130)], "record"),
    ([(2, 50, 130), (2, 120, 200, 7)], "record"),
    ([(1, 50, 130), (1, 500, 600, 7), (1, 120, 200)], "record"),
])
def test_record_mark(plugin, timers, mark):
    g = plugin.ZebEPGList(timer=Timers(*(Entry(*t) for t in timers)))
    assert g.ZebRecRed(ref(1), 100, 60, 7) == mark
    assert g.ZebRecRed(refstr=ref(1), beginTime=100, duration=60, eventId=7) == mark


def test_record_mark_reads_the_timer_list_anew_and_fails_without_timers(plugin):
    t = Timers()
    g = plugin.ZebEPGList(timer=t)
    assert g.ZebRecRed(ref(1), 100, 60, 7) == "record"
    t.timer_list = [Entry(1, 50, 130)]
    assert g.ZebRecRed(ref(1), 100, 60, 7) == "pre"
    with pytest.raises(AttributeError):
        plugin.ZebEPGList().ZebRecRed(ref(1), 100, 60, 7)


def test_pixmap_getters_hand_out_the_preloaded_pixmaps(grid):
    for getter, attr in (("ZebNowSdef", "ZebNowS"), ("ZebBackSdef", "ZebBackS"),
                         ("ZebBackSdef2", "ZebBackS2"), ("ZebRecSdef", "ZebRecS")):
        got = getattr(grid, getter)("x", 0, 0, None)
        assert got is getattr(grid, attr) and got is not None
        assert getattr(grid, getter)(refstr=None, beginTime=1, duration=2, eventId=3) is got
        with pytest.raises(TypeError):
            getattr(grid, getter)()
    assert grid.ZebPiconsdef() is grid.ZebPicons
    assert grid.ZebPiconsSelectdef() is grid.ZebPiconsSelect
    assert grid.ZebBackS2.source.endswith("Pic/ZebBackSi.png")
