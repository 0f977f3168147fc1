"""Record timers from the guide: the green key's add and delete flows through
the host's dialogs and timer list, the conflict handling, the timer list key;
and the stand-in pieces those flows lean on."""
import sys

import pytest

from cmdhelp import GROUP, H, T, cmdbox, guidebox, ref  # noqa: F401


@pytest.fixture
def box(cmdbox):
    return cmdbox


def dialog(box, name):
    assert type(box.top).__name__ == name, type(box.top).__name__
    return box.top


def close(box, *answer):
    box.top.close(*answer)
    box.run()


def margins():
    from Components.config import config
    return config.recording.margin_before.value * 60, config.recording.margin_after.value * 60


# ---- adding ------------------------------------------------------------------

def test_no_event_under_the_selection_opens_nothing(box):
    g = box.open()
    box.select(g, 2)  # a row without events
    assert g["list"].getCurrent()[0] is None
    assert g.timerAdd() is None
    assert box.top is g and g.key_green_choice == g.EMPTY and g.clock_refreshes == 0


def test_green_opens_the_timer_entry_on_a_new_timer(box):
    g = box.open()
    box.select(g, 0, 1)
    g.timerAdd()
    d = dialog(box, "TimerEntry")
    t = d.timer
    before, after = margins()
    assert type(t).__name__ == "RecordTimerEntry"
    assert str(t.service_ref) == ref(1)
    assert (t.begin, t.end, t.name, t.description, t.eit) == (
        T + H - before, T + 3 * H + after, "Evening film", "about Evening film", 102)
    assert t not in box.timers.timer_list  # only the dialog's answer offers it


def test_new_timer_checks_for_old_timers(box):
    # an event more than two weeks back: the new timer begins now
    import time
    from enigma import eEPGCache
    g = box.open()
    eEPGCache.getInstance().add_event(ref(1), T - 20 * 86400, H, "Old one", event_id=111)
    g["list"].fillZebTVGuide(g.services, T - 20 * 86400)
    g.timerAdd()
    t = dialog(box, "TimerEntry").timer
    assert t.eit == 111 and abs(t.begin - time.time()) < 5


def test_saved_timer_taken_at_once(box):
    g = box.open()
    box.select(g, 1)
    g.timerAdd()
    t = box.top.timer
    box.top.keyGo()
    box.run()
    assert box.top is g
    assert box.timers.timer_list == [t]
    assert g.key_green_choice == g.REMOVE_TIMER and g.clock_refreshes == 1
    # the search module now finds it for the event, so green offers to delete it
    g.timerAdd()
    assert dialog(box, "MessageBox").text == "Do you really want to delete Weather loop?"


def test_cancelled_timer_entry_offers_nothing(box, monkeypatch):
    g = box.open()
    g.timerAdd()
    offered = []
    monkeypatch.setattr(box.timers, "record", lambda *a: offered.append(a))
    box.top.keyCancel()
    box.run()
    assert box.top is g and offered == []
    assert g.key_green_choice == g.ADD_TIMER and g.clock_refreshes == 0


class Counting(object):
    """Counts the timer list's record and timeChanged calls."""

    def __init__(self, timers, monkeypatch):
        self.record, self.changed = [], []
        rec, changed = timers.record, timers.timeChanged
        monkeypatch.setattr(timers, "record", lambda e, *a: (self.record.append(e), rec(e, *a))[1])
        monkeypatch.setattr(timers, "timeChanged",
                            lambda e: (self.changed.append(e), changed(e))[1])


@pytest.fixture
def one_tuner(monkeypatch):
    monkeypatch.setattr("RecordTimer.RecordTimer.tuner_count", 1)


def test_end_fix_resolves_the_conflicts(box, monkeypatch, one_tuner):
    # a timer on another service runs into the new one, and may end early
    g = box.open()
    early = box.timer(4, T - H, T + 2 * H, "Early")
    early.autoincrease = True
    box.select(g, 0, 1)  # Evening film: the early end is still ahead
    g.timerAdd()
    t = box.top.timer
    count = Counting(box.timers, monkeypatch)
    box.top.keyGo()
    box.run()
    assert box.top is g  # no conflict dialog
    assert count.record == [t, t] and count.changed == [early]
    assert early.end == t.begin - 30  # the new one, first in the list, was not changed
    assert t in box.timers.timer_list
    assert g.key_green_choice == g.REMOVE_TIMER and g.clock_refreshes == 1


def open_conflict(box, monkeypatch):
    g = box.open()
    other = box.timer(4, T - H, T + 2 * H, "Other")
    g.timerAdd()
    t = box.top.timer
    count = Counting(box.timers, monkeypatch)
    box.top.keyGo()
    box.run()
    d = dialog(box, "TimerSanityConflict")
    assert d.timer == [t, other] and count.record == [t, t] and count.changed == []
    # refreshed before the user answers
    assert g.key_green_choice == g.REMOVE_TIMER and g.clock_refreshes == 1
    return g, t, other, count


def test_conflict_dialog_gets_the_list_left_after_the_end_fix(box, monkeypatch, one_tuner):
    g = box.open()
    early = box.timer(4, T - H, T + 2 * H, "Early")
    early.autoincrease = True
    other = box.timer(4, T - H + 60, T + 4 * H, "Other")
    box.select(g, 0, 1)
    g.timerAdd()
    t = box.top.timer
    count = Counting(box.timers, monkeypatch)
    box.top.keyGo()
    box.run()
    assert count.changed == [early] and early.end == t.begin - 30
    assert dialog(box, "TimerSanityConflict").timer == [t, other]


def test_conflict_resolved_in_the_dialog(box, monkeypatch, one_tuner):
    g, t, other, count = open_conflict(box, monkeypatch)
    other.disable()
    box.timers.timeChanged(other)
    box.top.leave_ok()
    box.run()
    assert box.top is g and count.record == [t, t, t]
    assert t in box.timers.timer_list and other in box.timers.processed_timers
    assert g.key_green_choice == g.REMOVE_TIMER and g.clock_refreshes == 1


def test_conflict_still_there_asks_again(box, monkeypatch, one_tuner):
    g, t, other, count = open_conflict(box, monkeypatch)
    box.top.leave_ok()
    box.run()
    d = dialog(box, "TimerSanityConflict")
    assert d.timer == [t, other] and count.record == [t] * 4 and g.clock_refreshes == 1


def test_conflict_dialog_cancelled(box, monkeypatch, one_tuner):
    g, t, other, count = open_conflict(box, monkeypatch)
    box.top.leave_cancel()
    box.run()
    assert box.top is g and count.record == [t, t]
    assert box.timers.timer_list == [other]
    assert g.key_green_choice == g.ADD_TIMER and g.clock_refreshes == 0


def test_finishSanityCorrection_hands_the_answer_on(box, monkeypatch):
    g = box.open()
    seen = []
    monkeypatch.setattr(g, "finishedAdd", lambda answer: seen.append(answer) or "ignored")
    answer = (False, None)
    assert g.finishSanityCorrection(answer) is None and seen == [answer]


# ---- deleting ----------------------------------------------------------------

def test_question_names_the_covering_timer(box):
    g = box.open()
    t = box.timer(1, T - 300, T + H + 300, "My recording")
    g.timerAdd()
    assert dialog(box, "MessageBox").text == "Do you really want to delete My recording?"
    assert box.top.type == box.top.TYPE_YESNO


def test_answer_no_keeps_the_timer(box):
    g = box.open()
    t = box.timer(1, T - 300, T + H + 300, "My recording")
    g["key_green"].setText("before")
    g.timerAdd()
    ask = box.top.callback
    assert ask(False) is True
    close(box, False)
    assert box.top is g and box.timers.timer_list == [t]
    assert g["key_green"].getText() == "before" and g.key_green_choice == g.EMPTY
    assert g.clock_refreshes == 0


def test_answer_yes_removes_the_timer(box, monkeypatch):
    from RecordTimer import AFTEREVENT
    g = box.open()
    t = box.timer(1, T - 300, T + H + 300, "My recording")
    g["key_green"].setText("before")
    g.timerAdd()
    ask = box.top.callback
    order = []
    remove = box.timers.removeEntry
    monkeypatch.setattr(box.timers, "removeEntry",
                        lambda e: (order.append(("removeEntry", e.afterEvent)), remove(e))[1])
    clock = g.actualizaclock
    monkeypatch.setattr(g, "actualizaclock",
                        lambda: (order.append(("clock", g["key_green"].getText(), g.key_green_choice)),
                                 clock())[1])
    close(box, True)
    assert box.top is g and box.timers.timer_list == [] and t.afterEvent == AFTEREVENT.NONE
    # (the guide's show hook refreshed first, as the question closed)
    assert order[-2:] == [("removeEntry", AFTEREVENT.NONE), ("clock", "Timer", g.ADD_TIMER)]
    # the event is free again: green adds
    g.timerAdd()
    dialog(box, "TimerEntry")


def test_delete_answer_returns_removeTimer_result(box, monkeypatch):
    g = box.open()
    t = box.timer(1, T, T + H)
    g.timerAdd()
    ask = box.top.callback
    monkeypatch.setattr(g, "removeTimer", lambda timer: ("removed", timer))
    assert ask(True) == ("removed", t)


class Nameless(object):
    @property
    def name(self):
        raise AttributeError("name")


@pytest.mark.parametrize("found", [Nameless(), 0, ""], ids=["name-fails", "zero", "empty"])
def test_question_without_a_readable_name(box, monkeypatch, found):
    # anything but None counts as a found timer
    g = box.open()
    monkeypatch.setattr(box.p, "isInTimer", lambda *a: found)
    g.timerAdd()
    assert dialog(box, "MessageBox").text == "Do you really want to delete Record?"


@pytest.mark.parametrize("name, shown", [(("a", "b"), "('a', 'b')"), (None, "None"), ("50%", "50%")])
def test_question_names_any_name(box, monkeypatch, name, shown):
    class Found(object):
        pass

    found = Found()
    found.name = name
    g = box.open()
    monkeypatch.setattr(box.p, "isInTimer", lambda *a: found)
    g.timerAdd()
    assert dialog(box, "MessageBox").text == "Do you really want to delete %s?" % shown


def test_name_read_lets_interrupts_through(box, monkeypatch):
    class Interrupting(object):
        @property
        def name(self):
            raise KeyboardInterrupt

    g = box.open()
    monkeypatch.setattr(box.p, "isInTimer", lambda *a: Interrupting())
    with pytest.raises(KeyboardInterrupt):
        g.timerAdd()
    assert box.top is g


def test_texts_are_translated(box, monkeypatch):
    g = box.open()
    monkeypatch.setattr(box.p, "_", lambda s: "<" + s + ">")
    monkeypatch.setattr(box.p, "isInTimer", lambda *a: Nameless())
    g.timerAdd()
    assert box.top.text == "<Do you really want to delete %s?>" % "<Record>"
    g.removeTimer(box.timer(2, T, T + H))
    assert g["key_green"].getText() == "<Timer>"


# ---- the lookup --------------------------------------------------------------

@pytest.fixture
def lookups(box, monkeypatch):
    seen = []
    search = box.p.isInTimer
    monkeypatch.setattr(box.p, "isInTimer", lambda *a: (seen.append(a), search(*a))[1])
    return seen


def test_lookup_arguments(box, lookups):
    g = box.open()
    box.select(g, 1)
    g.timerAdd()
    assert lookups == [(box.timers, 201, T, 4 * H, g["list"].getCurrent()[1].ref.toString())]
    assert lookups[0][4] == "1:0:19:2:1:1:C00000:0:0:0:"


def test_group_row_looks_up_the_member_and_records_the_group(box, lookups):
    g = box.open("sport")
    box.select(g, 1)
    assert str(g["list"].getCurrent()[1]) == GROUP
    g.timerAdd()
    assert lookups[0][4] == ref(5)
    t = dialog(box, "TimerEntry").timer
    assert str(t.service_ref) == GROUP and t.eit == 501


@pytest.mark.parametrize("resolution", [
    lambda *a: None,                                  # no playable member
    lambda *a: (_ for _ in ()).throw(RuntimeError("no tuner")),
    lambda *a: (_ for _ in ()).throw(KeyboardInterrupt),  # the guard takes every failure
])
def test_group_resolution_failing_keeps_the_group_string(box, lookups, monkeypatch, resolution):
    g = box.open("sport")
    box.select(g, 1)
    monkeypatch.setattr(box.p, "getBestPlayableServiceReference", resolution)
    g.timerAdd()
    assert lookups[0][4] == GROUP
    dialog(box, "TimerEntry")


def test_group_resolution_arguments(box, lookups, monkeypatch):
    from enigma import eServiceReference
    g = box.open("sport")
    box.select(g, 1)
    seen = []
    best = box.p.getBestPlayableServiceReference
    monkeypatch.setattr(box.p, "getBestPlayableServiceReference",
                        lambda *a: (seen.append(a), best(*a))[1])
    g.timerAdd()
    (group, ignore, simulate), = seen
    assert group.toString() == GROUP and isinstance(ignore, eServiceReference)
    assert not ignore.valid() and simulate is True


def test_host_failures_propagate(box, monkeypatch):
    g = box.open()

    def broken(ev):
        raise ValueError("parseEvent")

    monkeypatch.setattr(box.p, "parseEvent", broken)
    with pytest.raises(ValueError):
        g.timerAdd()
    assert box.top is g


# ---- the timer list ----------------------------------------------------------

def test_record_manager_opens_the_timer_list(box):
    g = box.open()
    assert g.record_manager() is None
    dialog(box, "TimerEditList").leave()
    box.run()
    assert box.top is g


def test_record_manager_imports_when_it_runs(box, monkeypatch):
    from Screens.Screen import Screen

    class OtherList(Screen):
        pass

    monkeypatch.setattr("Screens.TimerEdit.TimerEditList", OtherList)
    g = box.open()
    g.record_manager()
    assert type(box.top) is OtherList


@pytest.mark.parametrize("breakage", ["no-module", "no-name"])
def test_a_timer_list_that_cannot_be_found_opens_nothing(box, monkeypatch, breakage):
    import Screens.TimerEdit
    g = box.open()
    if breakage == "no-module":
        monkeypatch.setitem(sys.modules, "Screens.TimerEdit", None)
    else:
        monkeypatch.delattr(Screens.TimerEdit, "TimerEditList")
    box.action("CRecord")
    assert box.top is g and g.execing
    box.action("Cright")  # the guide still takes its keys
    assert box.top is g


def test_a_timer_list_failing_to_build_takes_the_hosts_path(box, monkeypatch):
    # The host has already ended and hidden the guide when the constructor
    # fails: swallowing it would leave a hidden guide and a dead remote.
    from e2standin import FatalError
    from Screens.Screen import Screen

    class Broken(Screen):
        def __init__(self, session):
            Screen.__init__(self, session)
            raise ValueError("no timer list today")

    monkeypatch.setattr("Screens.TimerEdit.TimerEditList", Broken)
    g = box.open()
    with pytest.raises(FatalError) as info:
        box.action("CRecord")
    assert isinstance(info.value.__cause__, ValueError)
    assert not g.execing and not box.session.in_exec


# ---- stand-in pieces ---------------------------------------------------------

SEARCH = "Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch"


@pytest.mark.parametrize("begin, end, service, found", [
    (T - 300, T + 300, ref(1), True),           # records the event's start
    (T + H - 1, T + 2 * H, ref(1), True),       # its last second
    (T + H, T + 2 * H, ref(1), False),          # begins as the event ends
    (T - H, T, ref(1), False),                  # ends as it begins
    (T, T + H, ref(4), False),                  # another service
    (T, T + H, ref(1) + ":Alpha", True),        # a name after the reference does not count
])
def test_standin_search_isInTimer(box, begin, end, service, found):
    import importlib
    search = importlib.import_module(SEARCH)
    box.open(fill=False)
    t = box.timer(None, begin, end, refstr=service)
    assert search.isInTimer(box.timers, 999, T, H, ref(1)) is (t if found else None)
    t.disable()
    box.timers.timeChanged(t)
    assert search.isInTimer(box.timers, 999, T, H, ref(1)) is None  # disabled ones are not


def test_standin_timeChanged_requeues(box):
    from RecordTimer import RecordTimerEntry
    from ServiceReference import ServiceReference
    box.open(fill=False)
    a, b = box.timer(1, T + H, T + 2 * H), box.timer(2, T + 2 * H, T + 3 * H)
    b.begin = T
    box.timers.timeChanged(b)
    assert box.timers.timer_list == [b, a] and b.start_prepare == T - b.prepare_time
    a.disable()
    box.timers.timeChanged(a)
    assert box.timers.timer_list == [b] and box.timers.processed_timers == [a]
    a.enable()
    box.timers.timeChanged(a)
    assert box.timers.timer_list == [b, a] and box.timers.processed_timers == []
    loose = RecordTimerEntry(ServiceReference(ref(3)), T, T + H, "x", "", None)
    box.timers.timeChanged(loose)  # in no list: stays out
    assert loose not in box.timers.timer_list + box.timers.processed_timers


def test_standin_timer_dialogs_answers(box):
    from RecordTimer import RecordTimerEntry
    from Screens.TimerEdit import TimerSanityConflict
    from Screens.TimerEntry import TimerEntry
    from ServiceReference import ServiceReference
    g = box.open(fill=False)
    answers = []
    t = RecordTimerEntry(ServiceReference(ref(1)), T, T + H, "x", "", None)
    saved = box.timers.saved
    box.session.openWithCallback(lambda *a: answers.append(a), TimerEntry, t).keyGo()
    box.run()
    box.session.openWithCallback(lambda *a: answers.append(a), TimerEntry, t).keyCancel()
    box.run()
    assert answers == [((True, t),), ((False,),)] and box.timers.saved == saved + 1
    assert t not in box.timers.timer_list
    queued = box.timer(2, T, T + H)
    conflict = box.session.openWithCallback(lambda *a: answers.append(a), TimerSanityConflict,
                                            [queued, t])
    conflict.leave_cancel()
    box.run()
    # the host first shows a 3 s notice that the queued timer was disabled
    assert type(box.top).__name__ == "MessageBox" and "disabled" in box.top.text
    box.run(3000)
    assert answers[-1] == ((False, queued),) and queued.disabled
    assert queued in box.timers.processed_timers and box.top is g


# ---- on the guide's display and keys -------------------------------------------

@pytest.mark.parametrize("action, opens", [("CGreen", "TimerEntry"), ("CRecord", "TimerEditList")])
def test_keys(box, action, opens):
    g = box.open()
    box.action(action)
    dialog(box, opens)


def test_clock_icon_follows_add_and_removal(box, monkeypatch):
    g = box.open()
    refills = []
    monkeypatch.setattr(g["list"], "fillZebTVGuide", lambda *a: refills.append(a))
    assert box.clock_shown(g) == (False, False)
    box.action("CGreen")
    box.top.keyGo()
    box.run()
    # a timer of this event on this service: clock and red frame at once
    assert box.clock_shown(g) == (True, True)
    box.action("CGreen")
    close(box, True)
    assert box.clock_shown(g) == (False, False) and box.timers.timer_list == []
    assert refills == []  # the rows keep their look until their next repaint


def test_removal_leaves_the_clock_of_another_timer(box):
    g = box.open()
    first = box.timer(1, T - 300, T + 600, "First part")
    box.timer(1, T + 1200, T + 2 * H, "Rest")
    g.actualizaclock()
    assert box.clock_shown(g) == (True, False)
    box.action("CGreen")
    assert box.top.text == "Do you really want to delete First part?"
    close(box, True)
    assert box.timers.timer_list[0].name == "Rest" and first not in box.timers.timer_list
    assert box.clock_shown(g) == (True, False)
