"""Host core behaviours the stand-in must share with a box: timers, signals,
geometry, references, the picture loader's call shapes, list-box resets,
MultiContent tuples, EPGList helpers and the record timer's checks."""
import time

import pytest

from conftest import pillow
from e2standin import FatalError, mainloop
from enigma import (eListbox, eListboxPythonMultiContent, ePicLoad, ePoint, eRect,
                    eServiceReference, eSize, eTimer, gFont)


# --- eTimer -------------------------------------------------------------------

def fire_times(timer):
    times = []
    timer.callback.append(lambda: times.append(mainloop.now_ms()))
    return times


def test_timer_start_takes_positional_arguments_only():
    t = eTimer()
    with pytest.raises(TypeError):
        t.start(100, singleShot=True)
    with pytest.raises(TypeError):
        t.start(msec=100)
    assert not t.isActive()
    t.start(100, True)
    assert t.isActive()


def test_timer_callback_list_cannot_be_replaced():
    t = eTimer()
    with pytest.raises(AttributeError):
        t.callback = []
    assert t.timeout is t and t.timeout.get() is t.callback


@pytest.mark.parametrize("single, expected", [
    (True, [2000]),                 # the pending activation moves by the change only
    (False, [2000, 4000, 6000]),    # and the timer keeps repeating at the new interval
])
def test_change_interval_of_an_active_timer_moves_its_activation(single, expected):
    t = eTimer()
    times = fire_times(t)
    t.start(1000, single)
    mainloop.run(400)
    t.changeInterval(2000)
    mainloop.run(5600)
    assert times == expected


def test_change_interval_of_an_idle_timer_counts_from_its_stale_activation():
    t = eTimer()
    times = fire_times(t)
    t.start(1000, True)
    mainloop.run(1000)
    mainloop.run(3000)  # idle since 1000
    t.changeInterval(500)  # 1000 + 500 lies in the past: due at once
    assert t.isActive()
    mainloop.run(0)
    assert times == [1000, 4000]
    assert not t.isActive()  # still single shot
    mainloop.run(5000)
    assert times == [1000, 4000]


def test_change_interval_starts_a_timer_that_never_ran():
    t = eTimer()
    times = fire_times(t)
    mainloop.run(700)
    t.changeInterval(300)
    mainloop.run(0)
    assert times == [700]


def test_exception_in_timer_callback_is_fatal():
    t = eTimer()
    t.callback.append(lambda: 1 / 0)
    t.start(10, True)
    with pytest.raises(FatalError):
        mainloop.run(10)


@pytest.mark.parametrize("where", ["timer", "signal"])
def test_removing_a_later_callback_while_they_run_is_fatal(where):
    """The box takes the list's length once and then reads past its end."""
    if where == "timer":
        src = eTimer()
        cbs = src.callback
    else:
        src = eListbox(None)
        cbs = src.selectionChanged.get()

    def second():
        pass

    cbs.append(lambda: cbs.remove(second))
    cbs.append(second)
    with pytest.raises(FatalError):
        if where == "timer":
            src.start(0, True)
            mainloop.run(0)
        else:
            src.setContent(eListboxPythonMultiContent())


# --- geometry -----------------------------------------------------------------

def rect(r):
    return (r.left(), r.top(), r.width(), r.height())


@pytest.mark.parametrize("op, expected", [
    (lambda r: r.setLeft(15), (15, 20, 25, 40)),       # one edge moves, the size changes
    (lambda r: r.setTop(30), (10, 30, 30, 30)),
    (lambda r: r.setRight(50), (10, 20, 40, 40)),
    (lambda r: r.setBottom(70), (10, 20, 30, 50)),
    (lambda r: r.setX(0), (0, 20, 40, 40)),
    (lambda r: r.setY(0), (10, 0, 30, 60)),
    (lambda r: r.setWidth(5), (10, 20, 5, 40)),
    (lambda r: r.setHeight(5), (10, 20, 30, 5)),
    (lambda r: r.setSize(eSize(7, 8)), (10, 20, 7, 8)),
    (lambda r: r.setCoords(1, 2, 3, 4), (1, 2, 2, 2)),
    (lambda r: r.moveTopLeft(ePoint(0, 0)), (0, 0, 30, 40)),
    (lambda r: r.moveBottomRight(ePoint(100, 100)), (70, 60, 30, 40)),
    (lambda r: r.scale(1, 2, 3, 2), (5, 30, 15, 60)),
])
def test_rect_setters(op, expected):
    r = eRect(10, 20, 30, 40)
    op(r)
    assert rect(r) == expected


def test_rect_corners_and_sets():
    r = eRect(10, 20, 30, 40)
    assert (r.bottomRight().x(), r.bottomRight().y()) == (40, 60)
    assert (r.bottomRight1().x(), r.bottomRight1().y()) == (39, 59)
    assert (r.topRight().x(), r.bottomLeft().y()) == (40, 60)
    assert (r.center().x(), r.center().y()) == (25, 40)
    assert r.intersects(eRect(39, 59, 5, 5)) and not r.intersects(eRect(40, 20, 5, 5))
    assert rect(r.intersect(eRect(30, 50, 100, 100))) == (30, 50, 10, 10)
    assert rect(r.unite(eRect(0, 0, 5, 5))) == (0, 0, 40, 60)
    n = eRect(0, 0, 0, 0)
    n.setCoords(10, 10, 0, 0)
    n.normalize()
    assert rect(n) == (0, 0, 10, 10)
    assert not eRect().valid() and rect(eRect.emptyRect()) == (0, 0, 0, 0)


def test_size_helpers():
    s = eSize(3, 9)
    assert (s.expandedTo(eSize(5, 1)).width(), s.expandedTo(eSize(5, 1)).height()) == (5, 9)
    assert (s.boundedTo(eSize(5, 1)).width(), s.boundedTo(eSize(5, 1)).height()) == (3, 1)
    s.transpose()
    assert (s.width(), s.height()) == (9, 3)
    with pytest.raises(TypeError):
        s.setWidth(1.5)  # a C int


# --- eServiceReference --------------------------------------------------------

def test_reference_data_words_are_signed_ints():
    ref = eServiceReference("1:0:19:2B66:3F3:1:EEEE0000:0:0:0:")
    assert ref.getData(4) == 0xEEEE0000 - 2 ** 32
    assert ref.getUnsignedData(4) == 0xEEEE0000
    assert ref.getData(1) == 0x2B66
    assert ref.toString() == "1:0:19:2B66:3F3:1:EEEE0000:0:0:0:"
    assert (ref.getData(8), ref.getUnsignedData(-1)) == (0, 0)


def test_reference_provider_and_channel_number():
    ref = eServiceReference("1:0:1:1:1:1:0:0:0:0:")
    assert (ref.getProvider(), ref.getChannelNum()) == ("", 0)
    ref.setProvider("ACME")
    ref.setChannelNum(7)
    assert (ref.getProvider(), ref.getChannelNum()) == ("ACME", 7)


def test_named_reference_is_found_in_the_service_centre():
    """The service centre and the EPG cache key by the unsigned words."""
    from enigma import eEPGCache
    cache = eEPGCache.getInstance()
    ref = "1:0:19:2B66:3F3:1:EEEE0000:0:0:0:"
    cache.add_event(ref, 1000000, 600, "News", event_id=77)
    try:
        assert cache.lookupEventId(eServiceReference(ref), 77).getEventName() == "News"
    finally:
        cache.clear()


# --- ePicLoad -----------------------------------------------------------------

def test_picload_async_is_positional_only(tmp_path):
    p = ePicLoad()
    p.setPara((10, 10, 1, 1, 0, 1, "#00000000"))
    with pytest.raises(TypeError):
        p.startDecode(str(tmp_path / "x.png"), 0, 0, async_=False)


@pytest.mark.parametrize("para", [(10.0, 10, 1, 1, 0, 1, "#00000000"),
                                  (10, 10, 1.5, 1, 0, 1, "#00000000")])
def test_picload_set_para_sizes_and_aspect_are_ints(para):
    with pytest.raises(SystemError):
        ePicLoad().setPara(para)


@pytest.mark.parametrize("args", [
    (10, 10, 1, 1, 0, 1, "#00000000"),        # seven separate values: no such overload
    (10, 10, 1, 1, 0, 1, "#00000000", 0, 0),
])
def test_picload_set_para_separate_arguments_are_eight(args):
    with pytest.raises(TypeError):
        ePicLoad().setPara(*args)


# --- list box resets ------------------------------------------------------------

def test_set_content_on_a_sized_list_box_checks_the_first_row():
    lb = eListbox(None)
    lb.resize(eSize(300, 100))
    c = eListboxPythonMultiContent()
    c.setList([(None,), ("b",), ("c",)])  # detached: no signal, no check
    fired = []
    lb.selectionChanged.get().append(lambda: fired.append(lb.getCurrentIndex()))
    lb.setContent(c)
    assert fired == [1]  # moved off the unselectable row, one signal
    assert c.getCurrentSelection() == ("b",)


def test_list_reset_without_a_page_does_not_ask_the_selectable_function():
    lb = eListbox(None)  # no size yet: no page
    c = eListboxPythonMultiContent()
    asked = []
    c.setSelectableFunc(lambda *row: asked.append(row) or True)
    lb.setContent(c)
    fired = []
    lb.selectionChanged.get().append(lambda: fired.append(1))
    c.setList([("a",), ("b",)])
    assert fired == [1] and asked == []
    lb.resize(eSize(300, 100))  # the size's recalculation checks
    assert asked and asked[0] == ("a",)


def test_plain_invalidate_leaves_the_list_box_selection():
    lb = eListbox(None)
    c = eListboxPythonMultiContent()
    c.setList([("a",), ("b",), ("c",)])
    lb.setContent(c)
    lb.moveSelectionTo(2)  # no page: only the content cursor moves
    c.invalidate()
    assert lb.getTopIndex() == 0
    assert lb._selected == 0 and c.getCurrentSelectionIndex() == 2


# --- MultiContent ---------------------------------------------------------------

def test_progress_pixmap_entry():
    from Components.MultiContent import MultiContentEntryProgressPixmap
    e = MultiContentEntryProgressPixmap(pos=(1, 2), size=(3, 4), percent=50, pixmap=None,
                                        borderWidth=1, foreColor="#00112233")
    assert e == (eListboxPythonMultiContent.TYPE_PROGRESS_PIXMAP, 1, 2, 3, 4, 50, None, 1,
                 0x00112233, None, None, None)
    assert eListboxPythonMultiContent.TYPE_PROGRESS_PIXMAP == 5


# --- EPGList helpers ------------------------------------------------------------

class FakeTimers(object):
    def __init__(self, answer):
        self.answer = answer
        self.calls = []

    def isInTimer(self, *args):
        self.calls.append(args)
        return self.answer


@pytest.mark.parametrize("answer, begin, expected, asked", [
    ((600, [2]), 1000, [2], True),
    (None, 1000, None, True),
    ((600, [2]), 0, None, False),     # no begin: the timers are not asked
])
def test_epglist_clock_types(answer, begin, expected, asked):
    from Components.EpgList import EPGList
    timers = FakeTimers(answer)
    lst = EPGList(timer=timers)
    assert lst.getClockTypesForEntry("1:0:1:1:1:1:0:0:0:0:", 5, begin, 60) == expected
    assert bool(timers.calls) == asked
    if asked:
        assert timers.calls[0] == (5, begin, 60, "1:0:1:1:1:1:0:0:0:0:")


def test_epglist_selected_event_id():
    from Components.EpgList import EPGList
    lst = EPGList()
    assert not lst.getSelectedEventId()
    lst.l.setList([("1:0:1:1:1:1:0:0:0:0:", 42)])
    assert lst.getSelectedEventId() == 42


# --- RecordTimer ------------------------------------------------------------------

REF = "1:0:19:2B66:3F3:1:C00000:0:0:0:"


def entry(begin, end, ref=REF, **kw):
    from RecordTimer import RecordTimerEntry
    from ServiceReference import ServiceReference
    return RecordTimerEntry(ServiceReference(ref), begin, end, "n", "d", 1, **kw)


def test_record_nudges_a_timer_that_begins_with_another():
    from RecordTimer import RecordTimer
    rt = RecordTimer()
    now = int(time.time()) + 3600
    assert rt.record(entry(now, now + 600)) is None
    other = entry(now, now + 900, ref="1:0:19:2B67:3F3:1:C00000:0:0:0:")
    assert rt.record(other) is None
    assert other.begin == now + 1 and other.start_prepare == now + 1 - 20
    assert len(rt.timer_list) == 2


def test_record_reports_a_conflict_before_a_double():
    from RecordTimer import RecordTimer
    rt = RecordTimer()
    now = int(time.time()) + 3600
    first = entry(now, now + 600)
    other = entry(now, now + 600, ref="1:0:19:2B67:3F3:1:C00000:0:0:0:")
    assert rt.record(first) is None and rt.record(other) is None
    rt.tuner_count = 1  # the two are now more than the box can record
    inside = entry(now + 60, now + 120)  # a double of `first`, but in conflict
    answer = rt.record(inside)
    assert isinstance(answer, list) and answer[0] is inside
    assert inside not in rt.timer_list
    rt.tuner_count = None
    assert rt.record(entry(now + 60, now + 120)) is None  # a plain double
    assert len(rt.timer_list) == 2


def test_gfont_size_is_truncated():
    assert gFont("Regular", 22.9).pointSize == 22


# --- the list box's own keys --------------------------------------------------------

@pytest.fixture
def listbox_keys():
    from e2standin import keys
    saved = list(keys.bound)
    del keys.bound[:]
    keys.add_binding("core-test", "ListboxActions", "KEY_DOWN", keys.MAKE | keys.REPEAT, "moveDown")
    keys.add_binding("core-test", "ListboxActions", "KEY_RIGHT", keys.MAKE | keys.REPEAT, "pageDown")
    yield keys
    keys.remove_bindings("core-test")
    keys.bound[:] = saved


def sized_list(rows=10):
    lb = eListbox(None)
    c = eListboxPythonMultiContent()
    lb.setContent(c)
    lb.resize(eSize(300, 100))  # four rows a page
    c.setList([("r%d" % i,) for i in range(rows)])
    return lb, c


def test_list_box_moves_on_its_own_keys(listbox_keys):
    lb, c = sized_list()
    assert listbox_keys.press("KEY_DOWN") == ("ListboxActions", "moveDown")
    assert lb.getCurrentIndex() == 1
    assert listbox_keys.press("KEY_RIGHT") == ("ListboxActions", "pageDown")
    assert lb.getCurrentIndex() == 5


def test_list_box_keys_come_before_a_later_map_of_the_same_prio(listbox_keys):
    from Components.ActionMap import ActionMap
    lb, c = sized_list()
    seen = []
    same = ActionMap(["ListboxActions"], {"moveDown": lambda: seen.append("same")}, 0)
    same.execBegin()
    listbox_keys.press("KEY_DOWN")
    assert (seen, lb.getCurrentIndex()) == ([], 1)
    lb.hide()  # a hidden list box lets the key go on
    listbox_keys.press("KEY_DOWN")
    assert (seen, lb.getCurrentIndex()) == (["same"], 1)
    lb.show()
    first = ActionMap(["ListboxActions"], {"moveDown": lambda: seen.append("first")}, -1)
    first.execBegin()
    listbox_keys.press("KEY_DOWN")
    assert (seen, lb.getCurrentIndex()) == (["same", "first"], 1)
    first.execEnd()
    same.execEnd()


@pytest.mark.parametrize("how", ["allowNativeKeys", "lower", "gone"])
def test_list_box_without_its_keys(listbox_keys, how):
    import gc
    lb, c = sized_list()
    if how == "gone":
        del lb, c
        gc.collect()
        assert listbox_keys.bound == []  # the widget took its binding with it
    else:
        getattr(lb, how)(*((False,) if how == "allowNativeKeys" else ()))
        assert c.getCurrentSelectionIndex() == 0
    assert listbox_keys.press("KEY_DOWN") is None


# --- widgets and call shapes -----------------------------------------------------------

@pytest.mark.parametrize("call", [
    lambda: __import__("enigma").eLabel(None).setText(5),
    lambda: __import__("enigma").eLabel(None).setText(None),
    lambda: __import__("enigma").ePixmap(None).setPixmap("picon.png"),
    lambda: eServiceReference(1, 0, None),
    lambda: __import__("enigma").eEPGCache.getInstance().lookupEventTime(
        eServiceReference("1:0:1:1:1:1:0:0:0:0:"), 1000.5),
    lambda: __import__("enigma").eEPGCache.getInstance().startTimeQuery("1:0:1:1:1:1:0:0:0:0:"),
    lambda: eListboxPythonMultiContent().setItemHeight(25.0),
    lambda: eListboxPythonMultiContent().setFont(0, "Regular"),
    lambda: eListboxPythonMultiContent().setFont(0.0, gFont("Regular", 20)),
    lambda: eListbox(None).setItemHeight(None),
    lambda: eListbox(None).moveSelection(1.0),
    lambda: eTimer().start(1.5),
    lambda: eTimer().startLongTimer(0.5),
    lambda: gFont("Regular", "22"),
    lambda: __import__("enigma").eEPGCache.getInstance().lookupEventId(
        eServiceReference("1:0:1:1:1:1:0:0:0:0:"), 7.0),
])
def test_bindings_refuse_wrong_argument_types(call):
    with pytest.raises(TypeError):
        call()


def test_pixmap_from_file(tmp_path):
    Image = pillow()
    from enigma import ePixmap
    good = tmp_path / "p.png"
    Image.new("RGBA", (40, 20), (1, 2, 3, 255)).save(str(good))
    w = ePixmap(None)
    w.resize(eSize(10, 5))
    w.setPixmapFromFile(str(good))
    assert (w.pixmap.size().width(), w.pixmap.size().height()) == (40, 20)
    w.setScale(1)
    w.setPixmapFromFile(str(good))  # scaling on: loaded at the widget's size
    assert (w.pixmap.size().width(), w.pixmap.size().height()) == (10, 5)
    old = w.pixmap
    w.setPixmapFromFile(str(tmp_path / "missing.png"))
    assert w.pixmap is old  # a failed load is only logged
    w.setPixmap(None)
    assert w.pixmap is None


def test_text_that_is_no_str_is_drawn_as_a_marker():
    lb, c = sized_list(1)
    c.setFont(0, gFont("Regular", 20))
    c.setBuildFunc(lambda name: [None, (0, 0, 0, 100, 25, 0, 0, 42), (0, 0, 0, 100, 25, 0, 0, name)])
    lb.paint_now()
    assert [e[7] for e in c.painted[0]] == ["<not-a-string>", "r0"]


# --- a fatal error that a caller swallows still fails the test ----------------------

CASES = '''
import pytest
from e2standin import FatalError
from enigma import eListbox, eListboxPythonMultiContent


def box_with_bad_callback():
    lb = eListbox(None)
    lb.selectionChanged.get().append(lambda: 1 / 0)
    return lb


def careless_caller():
    # as native code that catches every Exception around a host call would
    try:
        box_with_bad_callback().setContent(eListboxPythonMultiContent())
    except Exception:
        pass


def test_swallowed():
    careless_caller()


def test_expected():
    with pytest.raises(FatalError):
        box_with_bad_callback().setContent(eListboxPythonMultiContent())
'''


def test_swallowed_fatal_error_fails_the_test(tmp_path):
    import os
    import subprocess
    from conftest import PYTHON
    tests = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    (tmp_path / "conftest.py").write_text(
        "import importlib.util\n"
        "spec = importlib.util.spec_from_file_location('suite_conftest', %r)\n"
        "suite = importlib.util.module_from_spec(spec)\n"
        "spec.loader.exec_module(suite)\n"
        "_no_swallowed_fatal_error = suite._no_swallowed_fatal_error\n"
        % os.path.join(tests, "conftest.py"))
    (tmp_path / "test_cases.py").write_text(CASES)
    p = subprocess.run([PYTHON, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                        str(tmp_path)], capture_output=True, text=True, timeout=120,
                       cwd=str(tmp_path))
    out = p.stdout + p.stderr
    assert p.returncode == 1 and "2 passed, 1 error" in out, out
    assert "ERROR test_cases.py::test_swallowed" in out and "test_expected" not in out
    assert "a fatal host error was swallowed" in out


@pytest.mark.parametrize("old_zap, new_zap, added", [
    (False, False, False),  # a recording inside a recording: a double
    (False, True, False),   # a zap inside a recording of the service: a double too
    (True, False, True),    # a zap timer does not cover a recording
])
def test_record_doubles(old_zap, new_zap, added):
    from RecordTimer import RecordTimer
    rt = RecordTimer()
    now = int(time.time()) + 3600
    assert rt.record(entry(now, now + 600, justplay=old_zap)) is None
    new = entry(now + 60, now + 120, justplay=new_zap)
    assert rt.record(new) is None  # a double looks like success
    assert (new in rt.timer_list) == added


def test_window_starts_hidden_and_its_list_box_takes_no_keys_until_shown(listbox_keys):
    from enigma import eWindow
    win = eWindow(None)
    lb = eListbox(win)
    c = eListboxPythonMultiContent()
    lb.setContent(c)
    lb.resize(eSize(300, 100))
    c.setList([("a",), ("b",)])
    assert not lb.isVisible()
    assert listbox_keys.press("KEY_DOWN") is None
    win.show()
    assert lb.isVisible() and listbox_keys.press("KEY_DOWN") == ("ListboxActions", "moveDown")
    assert lb.getCurrentIndex() == 1


def test_widget_defaults():
    from enigma import eLabel, eWindow
    win = eWindow(None)
    label = eLabel(win)
    assert (label.halign, label.valign) == (eLabel.alignBidi, eLabel.alignTop)
    assert label.isVisible() is False and label._visible  # shown, in a hidden window
    assert (label.size().width(), label.size().height()) == (-1, -1)
    assert (label.position().x(), label.position().y()) == (0, 0)


def test_old_timer_begins_now_and_its_end_follows():
    now = int(time.time())
    e = entry(now - 30 * 86400, now - 29 * 86400, checkOldTimers=True)
    assert abs(e.begin - now) <= 1 and e.end == e.begin
