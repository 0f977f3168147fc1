"""The stand-in list box and its multi-content: rows, cursor rules, signal
timing, painting through the build function and selection clips."""
import pytest

from e2standin import FatalError, mainloop
from enigma.pixmap import gPixmap
from enigma import eListbox, eListboxPythonMultiContent, eRect, eSize, gFont

ROWS = [("a",), ("b",), ("c",), ("d",), ("e",), ("f",), ("g",), ("h",), ("i",), ("j",)]


class Box(object):
    """A list box of 500 x height with a content, and the signal's history."""

    def __init__(self, rows, height=100, item=25, build=None, wrap=False, selectable=None):
        self.lb = eListbox(None)
        self.c = eListboxPythonMultiContent()
        self.c.setFont(0, gFont("Regular", 20))
        self.c.setItemHeight(item)
        self.built = []
        self.c.setBuildFunc(build or self.build)
        if selectable is not None:
            self.c.setSelectableFunc(selectable)
        self.lb.setContent(self.c)
        self.lb.resize(eSize(500, height))
        self.lb.setWrapAround(wrap)
        self.c.setList(rows)
        mainloop.run_idle()
        self.fired = []
        self.lb.selectionChanged.get().append(lambda: self.fired.append(self.lb.getCurrentIndex()))

    def build(self, *row):
        self.built.append((row, self.c.getCurrentSelectionIndex()))
        return [None, (0, 0, 0, 100, 25, 0, 1, row[0])]

    def paint(self):
        self.built = []
        mainloop.run_idle()
        return [r[0][0] for r in self.built]


def test_signal_fires_once_on_set_content_and_set_list():
    lb, c = eListbox(None), eListboxPythonMultiContent()
    fired = []
    lb.selectionChanged.get().append(lambda: fired.append("x"))
    c.setList([("a",)])  # detached: nothing to tell
    lb.setContent(c)
    assert fired == ["x"]
    for rows in (list(ROWS), [], []):
        c.setList(rows)
    assert fired == ["x"] * 4
    lb.setContent(None)
    assert len(fired) == 5


def test_signal_list_is_one_object_and_cannot_be_replaced():
    lb = eListbox(None)
    assert lb.selectionChanged.get() is lb.selectionChanged.get()
    with pytest.raises(AttributeError):
        lb.selectionChanged = None


@pytest.mark.parametrize("start, action, wrap, expected", [
    (0, eListbox.moveDown, False, 1),
    (0, eListbox.moveUp, False, 0),
    (0, eListbox.moveUp, True, 9),
    (9, eListbox.moveDown, False, 9),
    (9, eListbox.moveDown, True, 0),
    (5, eListbox.moveTop, False, 0),
    (2, eListbox.moveEnd, False, 9),
    (1, eListbox.pageDown, False, 5),
    (9, eListbox.pageDown, False, 9),
    (6, eListbox.pageUp, False, 2),
    (2, eListbox.pageUp, False, 0),
    (3, eListbox.justCheck, False, 3),
    (3, 17, False, 3),
])
def test_move_selection(start, action, wrap, expected):
    b = Box(list(ROWS), wrap=wrap)
    b.lb.moveSelectionTo(start)
    b.fired = []
    b.lb.moveSelection(action)
    assert b.lb.getCurrentIndex() == expected
    assert b.c.getCurrentSelection() is b.c.getList()[expected]
    assert b.fired == ([expected] if expected != start else [])


@pytest.mark.parametrize("start, action, wrap, expected", [
    (0, eListbox.moveDown, False, 3),      # rows 1 and 2 cannot be selected
    (3, eListbox.moveUp, False, 0),
    (9, eListbox.moveDown, True, 0),
    (8, eListbox.moveDown, False, 9),
])
def test_move_selection_skips_rows_that_cannot_be_selected(start, action, wrap, expected):
    rows = list(ROWS)
    rows[1] = (None,)
    rows[2] = (None,)
    b = Box(rows, wrap=wrap)
    b.lb.moveSelectionTo(start)
    b.lb.moveSelection(action)
    assert b.lb.getCurrentIndex() == expected


@pytest.mark.parametrize("target, wrap, expected, fires", [
    (4, False, 4, True),
    (2, False, 2, False),   # already there
    (-5, False, 0, True),
    (10, True, 0, True),
    (10, False, 2, False),  # past the end without wrap keeps the old row
    (6, False, 7, True),    # 6 cannot be selected: the next one
])
def test_move_selection_to(target, wrap, expected, fires):
    rows = list(ROWS)
    rows[6] = (None,)
    b = Box(rows, wrap=wrap)
    b.lb.moveSelectionTo(2)
    b.fired = []
    b.lb.moveSelectionTo(target)
    assert b.lb.getCurrentIndex() == expected
    assert b.fired == ([expected] if fires else [])


def test_no_size_means_no_move_until_the_size_is_known():
    lb, c = eListbox(None), eListboxPythonMultiContent()
    assert c.getItemSize().width() == -1 and c.getItemSize().height() == -1
    lb.setContent(c)
    c.setList(list(ROWS))
    fired = []
    lb.selectionChanged.get().append(lambda: fired.append(lb.getCurrentIndex()))
    lb.moveSelection(lb.moveDown)
    lb.moveSelectionTo(3)
    assert fired == [] and c.getCurrentSelectionIndex() == 3
    lb.resize(eSize(400, 60))
    assert fired == [3]
    assert (c.getItemSize().width(), c.getItemSize().height()) == (400, 25)
    assert lb.items_per_page() == 2


def test_item_height_zero_counts_as_twenty_and_recalculates_the_page():
    b = Box(list(ROWS), height=100)
    b.c.setItemHeight(0)
    assert b.lb.items_per_page() == 5 and b.c.getItemSize().height() == 20


def test_set_list_keeps_the_object_and_clamps_the_index():
    b = Box(list(ROWS))
    b.lb.moveSelectionTo(8)
    rows = [("x",), ("y",)]
    b.fired = []
    b.c.setList(rows)
    assert b.c.getList() is rows and b.fired == [1]
    rows.append(("z",))
    assert b.c.getCurrentSelection() == ("y",)
    for bad in (("q",), None, iter([("q",)])):
        b.c.setList(bad)
        assert b.c.getCurrentSelection() is None and b.lb.getCurrentIndex() == 0


def test_invalidate_moves_back_when_rows_were_removed_in_place():
    b = Box(list(ROWS))
    b.lb.moveSelectionTo(9)
    b.fired = []
    del b.c.getList()[5:]
    b.c.invalidate()
    assert b.fired == [4]
    b.c.invalidate()
    b.c.invalidateEntry(4)
    assert b.fired == [4]


def test_paint_calls_the_build_function_for_the_visible_rows_of_the_page():
    b = Box(list(ROWS), height=100)  # 4 rows a page, the 5th partly visible
    assert sorted(b.c.painted) == [0, 1, 2, 3, 4]
    assert b.paint() == []  # nothing changed: nothing painted
    b.lb.moveSelection(b.lb.moveDown)
    assert b.paint() == ["a", "b"]  # old and new rows
    b.lb.moveSelectionTo(5)  # next page: top row 4
    assert b.paint() == ["e", "f", "g", "h", "i"]
    assert b.lb.getTopIndex() == 4
    # the cursor sits on the painted row while the build function runs
    assert [idx for _, idx in b.built] == [4, 5, 6, 7, 8]
    assert b.c.getCurrentSelectionIndex() == 5
    assert b.c.painted[5].selected and not b.c.painted[6].selected
    assert b.c.painted[5] == [(0, 0, 0, 100, 25, 0, 1, "f")]


def test_paint_waits_for_the_main_loop_and_coalesces():
    b = Box(list(ROWS))
    b.built = []
    b.c.setList(list(ROWS))
    b.c.invalidate()
    b.lb.invalidate()
    assert b.built == []
    assert len(b.paint()) == 5


def test_rows_that_are_not_tuples_are_drawn_as_they_are():
    b = Box([[None, (0, 0, 0, 10, 10, 0, 1, "list row")], "neither"])
    assert b.c.painted[0] == [(0, 0, 0, 10, 10, 0, 1, "list row")]
    assert b.c.painted[1] == [] and "not a list" in b.c.painted[1].abort
    assert b.built == []


PIX = gPixmap(10, 10)


@pytest.mark.parametrize("entries, drawn, aborted", [
    ([(0, 0, 0, 10, 10, 0, 1, "ok"), (0, 0, 0, 10, 10, 7, 1, "font 7")], 1, "font slot 7"),
    ([(2, 0, 0, 10, 10, PIX), (3, 0, 0, 10, 10, "icon.png")], 1, "not a pixmap"),
    ([(0, 0, 0, 10, 10, 0, 1, None), (4, 0, 0, 10, 10, None), (2, 0, 0, 1, 1, PIX)], 1, None),
    ([(0, 0, 0, 10, 10, 0, 1)], 0, "7 items"),
    ([(2, 0, 0, 10, 10, PIX), [0, 0, 0, 1, 1, 0, 1, "list"]], 1, "not a non-empty tuple"),
    ([(), (2, 0, 0, 10, 10, PIX)], 0, "not a non-empty tuple"),
    ([(9, 0, 0, 1, 1)], 0, "unknown entry type"),
    ([(1, 0, 0, 10, 10, 150), (1, 0, 0, 10, 10, 50)], 1, None),
])
def test_entries_are_checked_as_the_host_draws_them(entries, drawn, aborted):
    b = Box([("a",)], build=lambda *row: [None] + entries)
    row = b.c.painted[0]
    assert len(row) == drawn
    if aborted is None:
        assert row.abort is None and b.c.paint_errors == []
    else:
        assert aborted in row.abort
        assert b.c.paint_errors[-1].index == 0 and aborted in b.c.paint_errors[-1].reason


NO_INT_ENTRIES = [
    (0, None, 0, 10, 10, 0, 1, "x"),                # a position None
    (0, 0.0, 0, 10, 10, 0, 1, "x"),                 # a float position
    (0, 0, 0, 10, 10, 0.0, 1, "x"),                 # a float font slot (0.0 == 0 as a key)
    (0, 0, 0, 10, 10, 0, "1", "x"),                 # flags as a string
    (0, 0, 0, 10, 10, 0, 1, "x", 1.5),              # a float colour
    (0, 0, 0, 10, 10, 0, 1, "x", None, None, None, None, 2.0),            # border width
    (0, 0, 0, 10, 10, 0, 1, "x", None, None, None, None, None, None, None),  # corner radius None
    (0, 0, 0, 10, 10, 0, 1, "x", None, None, None, None, None, None, 0, 15, 1.0),  # outline
    (0.0, 0, 0, 10, 10, 0, 1, "x"),                 # the type as a float
    (2, 0, 0, 10.5, 10, PIX),
    (2, 0, 0, 10, 10, PIX, None, None, "4"),        # blit flags as a string
    (1, 0, 0, 10, 10, None),                        # a progress without a percent
    (1, 0, 0, 10, 10, 50.0),
]


@pytest.mark.parametrize("entry", NO_INT_ENTRIES)
def test_a_number_that_is_no_int_fails_the_paint_loudly(entry):
    # The box reads it with PyLong_AsLong: the error it leaves set surfaces as
    # SystemError, here at the paint, which the main loop ran (fatal).
    with pytest.raises(FatalError) as info:
        Box([("a",)], build=lambda *row: [None, (0, 0, 0, 10, 10, 0, 1, "before"), entry])
    err = info.value.__cause__
    assert isinstance(err, SystemError) and isinstance(err.__cause__, TypeError)


@pytest.mark.parametrize("entry", [
    (0, True, False, 10, 10, 0, 1, "bools are ints"),
    (False, 0, 0, 10, 10, 0, 1, "a type False is text"),
    (0, 0, 0, 10, 10, 0, 1, "x", None, None, None, None, None, None, 0, 15, 0, None),
    (0, 0, 0, 10, 10, 0, 1, "x", 0xFF0000, 0x00FF00, 0, 0, 2, 0x123456, 0, 0),
    (2, 0, 0, 10, 10, PIX, None, 0x101010, 4),
    (1, 0, 0, 10, 10, 50, None, None, None, None, None),
])
def test_ints_bools_and_unset_colours_are_drawn(entry):
    b = Box([("a",)], build=lambda *row: [None, entry])
    assert b.c.painted[0] == [entry] and b.c.paint_errors == []


def test_a_failing_build_function_leaves_the_row_empty_and_is_recorded(capsys):
    def build(name):
        if name == "b":
            raise ValueError("bad row")
        if name == "c":
            return (None, (0, 0, 0, 1, 1, 0, 1, "tuple"))
        return [None, (0, 0, 0, 1, 1, 0, 1, name)]
    b = Box(list(ROWS[:3]), build=build)
    assert len(b.c.painted[0]) == 1
    assert b.c.painted[1] == [] and isinstance(b.c.painted[1].error, ValueError)
    assert b.c.painted[2] == [] and "not a list" in b.c.painted[2].abort
    assert [e.index for e in b.c.paint_errors] == [1]
    assert "bad row" in capsys.readouterr().err


@pytest.mark.parametrize("answer, expected", [(True, 2), (1, 0), ("yes", 0)])
def test_selectable_function_must_answer_exactly_true(answer, expected):
    b = Box([("a",), ("b",), ("c",)], selectable=lambda name: answer if name == "c" else False)
    b.lb.moveSelection(b.lb.moveDown)
    assert b.lb.getCurrentIndex() == expected


def test_a_failing_selectable_function_surfaces_as_system_error():
    def sel(name):
        if name == "b":
            raise KeyError(name)
        return True
    b = Box([("a",), ("b",), ("c",)], selectable=sel)
    with pytest.raises(SystemError) as info:
        b.lb.moveSelection(b.lb.moveDown)
    assert isinstance(info.value.__cause__, KeyError)
    assert b.lb.getCurrentIndex() == 2


def test_selection_clip_moves_the_rect_in_place_and_is_recorded():
    b = Box(list(ROWS), height=100)
    b.lb.moveSelectionTo(6)  # third row of the page from 4
    b.paint()
    rect = eRect(30, 0, 0, 0)
    b.c.setSelectionClip(rect, False)
    assert (rect.x(), rect.y(), rect.width(), rect.height()) == (30, 50, 0, 0)
    b.c.setSelectionClip(eRect(5, 2, 40, 10), True)
    last = b.c.clips[-1]
    assert (last.x, last.y, last.w, last.h, last.update, last.index) == (5, 52, 40, 10, True, 6)
    assert b.c.clips[-2].rect is rect and b.c.clips[-2].update is False
    assert b.paint() == ["g"]  # update redraws the selected row
    b.c.setSelectionClip(eRect(0, 0, 0, 0))
    assert b.paint() == []


def test_a_page_change_resets_the_clip():
    b = Box(list(ROWS), height=100)
    b.c.setSelectionClip(eRect(0, 0, 50, 25), True)
    b.paint()
    assert b.c.painted[0].clip == (0, 0, 50, 25)
    b.lb.moveSelectionTo(4)
    b.paint()
    assert b.c.painted[4].clip is None
    # a clip on a row further down the page is told in the list box's coordinates
    b.lb.moveSelectionTo(6)
    b.c.setSelectionClip(eRect(5, 2, 40, 10), True)
    b.paint()
    assert b.c.painted[6].clip == (5, 52, 45, 62)


def test_multicontent_entries_are_the_hosts_tuples():
    from Components.MultiContent import (MultiContentEntryPixmapAlphaBlend,
                                         MultiContentEntryPixmapAlphaTest, MultiContentEntryText)
    pix = gPixmap(4, 4)
    assert MultiContentEntryText() == (0, 0, 0, 0, 0, 0, 1, "", None, None, None, None, None, None,
                                       0, 15, 0, None)
    t = MultiContentEntryText(pos=[3, 4], size=(5, 6), font=1, flags=17, text="x", color=0xFF,
                              color_sel="#00102030", backcolor=None, border_width=1,
                              border_color=0)
    assert t[:14] == (0, 3, 4, 5, 6, 1, 17, "x", 0xFF, 0x102030, None, None, 1, 0)
    assert MultiContentEntryText(color="no colour")[8] is None
    assert MultiContentEntryPixmapAlphaTest(pos=(1, 2), size=(3, 4), png=pix) == \
        (3, 1, 2, 3, 4, pix, None, None, 0)
    assert MultiContentEntryPixmapAlphaBlend(png=pix, backcolor=5, backcolor_sel=6) == \
        (4, 0, 0, 0, 0, pix, 5, 6, 0)
    # a file name is loaded from the skin; a missing one becomes None
    assert MultiContentEntryPixmapAlphaTest(png="no/such.png")[5] is None


def test_rect_of_the_epg_list_module():
    from Components.EpgList import Rect
    r = Rect(190, 0, -70, 48)
    assert (r.left(), r.top(), r.width(), r.height(), r.x, r.y, r.w, r.h) == \
        (190, 0, -70, 48, 190, 0, -70, 48)
    assert not hasattr(r, "right") and not hasattr(r, "bottom")


@pytest.mark.parametrize("args,error", [
    ((1.5, 0, 0, 0), TypeError), (("1", 0, 0, 0), TypeError), ((None, 0, 0, 0), TypeError),
    ((2 ** 31, 0, 0, 0), OverflowError), ((0, 0, 0), TypeError),
])
def test_rect_takes_c_ints_only(args, error):
    with pytest.raises(error):
        eRect(*args)
    assert eRect(True, -2 ** 31, 3, 4).left() == 1


def test_font_size_is_whole_pixels():
    f = gFont("Regular", 20.9)
    assert (f.family, f.pointSize) == ("Regular", 20)


def test_repaints_keep_the_main_loop_queue_and_the_clip_log_bounded():
    b = Box(list(ROWS))
    for i in range(3000):
        b.c.invalidate()           # schedules a paint
        b.lb.paint_now()           # paints at once and cancels it
        b.c.setSelectionClip(eRect(i, 0, 0, 0), False)
    assert mainloop.queued() <= 4
    assert not mainloop.pending()
    assert len(b.c.clips) == 1000 and b.c.clips[-1].x == 2999
    # a paint scheduled after all that still runs, once
    b.c.invalidate()
    assert b.paint() == ["a", "b", "c", "d", "e"]
