"""Date and time jump: the input's pre-fill, its fields, and the refill from the
moment chosen in the host's date-and-time input."""
import time

import pytest

from displayhelp import H, make_guide, ref, guidebox  # noqa: F401


def local(*fields):
    return time.mktime(tuple(fields) + (0,) * (6 - len(fields)) + (0, 0, -1))


def open_input(plugin, g):
    from Screens.TimeDateInput import TimeDateInput
    g.box.action("C3")  # the key map's Enter Date Time
    dlg = g.session.current_dialog
    assert isinstance(dlg, TimeDateInput)
    assert dlg.timeinput_time is plugin.prev_time and dlg.timeinput_date is plugin.prev_fecha
    return dlg


def press(g, action):
    from e2standin import keys
    # the long EXIT ("close") is the config list's, the rest the setup's
    assert keys.dispatch("ConfigListActions" if action == "close" else "SetupActions", action)
    g.run()


@pytest.mark.parametrize("begin, clock, date", [
    ((2025, 3, 5, 20, 0), [0, 0], (2025, 3, 6)),
    ((2025, 3, 5, 21, 30), [1, 30], (2025, 3, 6)),
    ((2025, 3, 4, 22, 15), [2, 15], (2025, 3, 5)),  # the 5th: day text without a zero
    ((2025, 12, 31, 20, 45), [0, 45], (2026, 1, 1)),
])
def test_prefill_is_four_hours_after_the_selected_event(plugin, make_guide, begin, clock, date):
    t = local(*begin)
    g = make_guide(services=(1,), events={1: [(10, "e", t, H, 0x10)]}, now=t)
    dlg = open_input(plugin, g)
    assert plugin.prev_time.value == clock
    assert plugin.prev_fecha.value == int(local(*date))
    assert plugin.prev_fecha.increment == 86400 and plugin.prev_fecha.formatstring == "%d.%B %Y"
    assert dlg.getTitle() == "Enter Date Time "


def test_prefill_without_an_event_is_now(plugin, make_guide):
    now = local(2025, 3, 5, 9, 41)
    g = make_guide(services=(1,), now=now)
    open_input(plugin, g)
    assert plugin.prev_time.value == [9, 41]
    assert plugin.prev_fecha.value == int(local(2025, 3, 5))


def test_texts_are_translated(plugin, monkeypatch, make_guide):
    g = make_guide(services=(1,))
    monkeypatch.setattr(plugin, "_", lambda s: "<%s>" % s)
    dlg = open_input(plugin, g)
    assert dlg.getTitle() == "<Enter Date Time> " and plugin.prev_fecha.formatstring == "<%d.%B %Y>"


def test_every_jump_gets_new_fields(plugin, make_guide):
    g = make_guide(services=(1,), now=local(2025, 3, 5, 9, 41))
    first = open_input(plugin, g)
    first.keyRight()  # a day on
    press(g, "cancel")
    fields = plugin.prev_time, plugin.prev_fecha
    open_input(plugin, g)
    assert (plugin.prev_time, plugin.prev_fecha) != fields
    assert plugin.prev_fecha.value == int(local(2025, 3, 5))


def test_confirmed_moment_starts_the_window(plugin, make_guide):
    now = local(2025, 3, 5, 9, 45)
    g = make_guide(services=(1, 2), now=now,
                   events={1: [(10, "later", local(2025, 3, 6, 15, 0), H, 0x10)]})
    g.screen.nextPressed2()
    g.grid.instance.moveSelectionTo(1)
    del g.ruler[:]
    dlg = open_input(plugin, g)
    dlg.keyRight()  # the 6th
    plugin.prev_time.value = [14, 37]
    press(g, "save")
    moment = int(local(2025, 3, 6, 14, 37))
    assert g.screen.ask_time == moment and g.grid.time_base == moment and g.grid.offs == 0
    assert g.grid.instance.getCurrentIndex() == 1 and g.ruler == [True]
    g.grid.instance.moveSelectionTo(0)
    assert g.grid.getCurrent()[0].getEventId() == 10


@pytest.mark.parametrize("action", ["cancel", "close"])
def test_cancel_and_long_exit_change_nothing(plugin, make_guide, action):
    now = local(2025, 3, 5, 9, 45)
    g = make_guide(services=(1, 2), now=now)
    g.screen.nextPressed2()
    g.grid.instance.moveSelectionTo(1)
    before = (g.screen.ask_time, g.grid.time_base, g.grid.offs, len(g.ruler))
    open_input(plugin, g)
    press(g, action)  # "close" is the long EXIT: a bare True
    assert g.session.current_dialog is g.screen
    assert (g.screen.ask_time, g.grid.time_base, g.grid.offs, len(g.ruler)) == before
    assert g.grid.instance.getCurrentIndex() == 1


@pytest.mark.parametrize("ret", [(True,), (False, 12345), (), [0, 5]])
def test_answers_without_a_chosen_moment(make_guide, ret):
    g = make_guide(services=(1,))
    base = g.grid.time_base
    g.screen.onDateTimeInputClosed(ret)
    assert g.grid.time_base == base and g.ruler == []


def test_failing_refill_propagates_after_ask_time_is_set(make_guide):
    class Broken(object):
        def lookupEvent(self, *args):
            raise RuntimeError("cache gone")

    g = make_guide(services=(1,))
    g.grid.epgcache = Broken()
    with pytest.raises(RuntimeError, match="cache gone"):
        g.screen.onDateTimeInputClosed((True, 1767222000))
    assert g.screen.ask_time == 1767222000 and g.grid.offs == 0 and g.ruler == []
