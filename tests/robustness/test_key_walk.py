"""Every bound key of every screen the plug-in owns or extends, pressed through
the keymaps in each state a user can reach, with the main loop running on as a
box runs it: none may stop the box's user interface.

A state is built from a fresh box for each key, so that one key cannot hide
what another does; the keys are those that some action map bound at that
moment takes (the screen's own, its list box's, the host's global ones), each
sent as the remote sends it (make, a repeat where the binding takes repeats,
break). After the key the loop runs through the deferred closes, the 100 ms
fill, the 700 ms details and picon, and a minute tick of the ruler."""
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "guidescreen"))
from guidebox import DAY, HOUR, W, guidebox, ref_text  # noqa: E402,F401


# ---- keys ----------------------------------------------------------------------

def _taken(key, flag):
    """What the box does with one key event now: each (map, context, action)
    that a bound map takes, in the order the maps are asked."""
    from e2standin import keys
    return tuple((id(amap), context, action)
                 for amap in sorted(keys.bound, key=lambda m: m.prio)
                 for _, context, kid, flags, action in keys.bindings
                 if kid == key and flags & flag and context in amap.contexts
                 and action in amap.actions)


def bound_keys():
    """(key id, flag) of every key event that a bound action map takes now.
    Keys that raise exactly the same actions of the same maps for the same
    events (EXIT and ESC on most screens) are one key to the host: the first
    of them stands for all."""
    from e2standin import keys
    seen, pressed = set(), []
    for kid in sorted({b[2] for b in keys.bindings}):
        # a key whose repeat is bound is pressed held (its make comes first);
        # one with a long press or a release bound is pressed short and long
        # (after a long press no binding gets the release)
        flags = [keys.REPEAT if _taken(kid, keys.REPEAT) else keys.MAKE]
        if _taken(kid, keys.LONG) or _taken(kid, keys.BREAK):
            flags.append(keys.LONG)
        for flag in flags:
            events = (_taken(kid, keys.MAKE), _taken(kid, flag), _taken(kid, keys.BREAK))
            if any(events) and events not in seen:
                seen.add(events)
                pressed.append((kid, flag))
    return pressed


def send(key, flag):
    """The remote's events for one key: make, the repeat or long event when
    that is the bound one, break."""
    from e2standin import keys
    keys.press(key, keys.MAKE)
    if flag != keys.MAKE:
        keys.press(key, flag)
    keys.press(key, keys.BREAK)


def settle(box):
    for ms in (0, 100, 700, 61000):
        box.run(ms)


def tap(box, key):
    from e2standin import keys
    keys.tap(key)
    box.run()


def on_top(box, name):
    assert type(box.top).__name__ == name, type(box.top).__name__
    return box.top


# ---- states of the guide -----------------------------------------------------------

def date_jump(box, moment):
    """KEY_3, the date and time typed in, GREEN."""
    import time
    tap(box, "KEY_3")
    dlg = on_top(box, "TimeDateInput")
    t = time.localtime(moment)
    dlg.timeinput_date.value = int(time.mktime((t.tm_year, t.tm_mon, t.tm_mday, 0, 0, 0, 0, 0, -1)))
    dlg.timeinput_time.value = [t.tm_hour, t.tm_min]
    tap(box, "KEY_GREEN")
    on_top(box, "joviraTVGuide")
    return box


def timer_dialog(answer):
    def build(make):
        box = make()
        tap(box, "KEY_GREEN")  # the playing row's running event has no timer yet
        on_top(box, "TimerEntry")
        tap(box, answer)
        on_top(box, "joviraTVGuide")
        return box
    return build


def after_held_power(make):
    """POWER held over the guide: the box offers no power menu over a screen
    that allows no suspend, and the release reaches no binding."""
    from e2standin import keys
    box = make()
    keys.hold("KEY_POWER")
    box.run()
    on_top(box, "joviraTVGuide")
    return box


def given_no_services(make):
    box = make()
    box.guide.setServices([])  # as a bouquet step hands them over
    box.run(100)
    return box


def picons_off(make):
    box = make()
    tap(box, "KEY_PVR")
    return box


def from_selector(make):
    box = make(bouquet=None)
    tap(box, "KEY_OK")  # the first bouquet, news
    box.run(100)
    on_top(box, "joviraTVGuide")
    return box


def on_group_row(make):
    box = make(bouquet="sport", playing=4)
    tap(box, "KEY_DOWN")  # the alternatives group of services 5 and 6
    return box


def without_bouquet_list(make):
    """The guide on news where the channel selection cannot list its bouquets."""
    from Screens.ChannelSelection import ChannelSelection
    real = ChannelSelection.getBouquetList
    ChannelSelection.getBouquetList = lambda self: None
    try:
        return make()
    finally:
        ChannelSelection.getBouquetList = real


GUIDE_STATES = {
    "before the first fill": lambda make: make(load=False),
    "after the first fill": lambda make: make(),
    "given no services": given_no_services,
    "channels without EPG": lambda make: make(bouquet="music", playing=6),
    # the last day's Night News (+4.5 h to +5.5 h) begins in the window
    "near the end of the EPG data": lambda make: date_jump(make(), W + 2 * DAY + 4 * HOUR),
    # it still runs, nothing begins later: the rows have no events
    "end of the EPG data": lambda make: date_jump(make(), W + 2 * DAY + 5 * HOUR),
    "far ahead after a date jump": lambda make: date_jump(make(), W + 30 * DAY),
    "picons off": picons_off,
    "after POWER held": after_held_power,
    "timer dialog saved": timer_dialog("KEY_GREEN"),
    "opened from the bouquet selector": from_selector,
    "on an alternatives group": on_group_row,
    "without a bouquet list": without_bouquet_list,
}


# ---- states of the other screens -------------------------------------------------

def event_view(guide_state, moves=(), view_moves=()):
    def build(make):
        box = GUIDE_STATES[guide_state](make)
        for key in moves:
            tap(box, key)
        tap(box, "KEY_INFO")
        for key in view_moves:
            tap(box, key)
        on_top(box, "ZebViewSimple")
        return box
    return build


def running_event(box):
    from enigma import eServiceReference
    return box.cache.lookupEventTime(eServiceReference(ref_text(1)), int(box.now()))


def host_event_view(with_event):
    def build(make):
        from ServiceReference import ServiceReference
        box = make()
        box.p.autostart(0)
        event = running_event(box) if with_event else None
        from Screens.EventView import EventViewEPGSelect
        box.session.open(EventViewEPGSelect, event, ServiceReference(ref_text(1)))
        on_top(box, "EventViewEPGSelect")
        return box
    return build


def epg_selection(mode):
    def build(make):
        box = make()
        from Screens.EpgSelection import EPGSelection
        from enigma import eServiceReference
        if mode == "single":
            args = (eServiceReference(ref_text(1)),)
        elif mode == "similar":  # as the event view's similar events open it
            args = (ref_text(1), None, running_event(box).getEventId())
        elif mode == "partial":  # as the event view's yellow key opens it
            args = (None, None, running_event(box).getEventName())
        elif mode == "no EPG":
            args = (eServiceReference(ref_text(3)),)
        else:
            args = ([eServiceReference(ref_text(n)) for n in (1, 2)],)
        box.session.open(EPGSelection, *args)
        on_top(box, "EPGSelection")
        return box
    return build


def selector(moves, over_guide=False):
    def build(make):
        box = make() if over_guide else make(bouquet=None)
        if over_guide:
            tap(box, "KEY_6")
        for key in moves:
            tap(box, key)
        on_top(box, "BouquetSelector")
        return box
    return build


def dialog(keys, guide_state, name):
    """A dialog that the guide opens on `keys`, over the guide in `guide_state`."""
    def build(make):
        box = GUIDE_STATES[guide_state](make)
        for key in keys:
            tap(box, key)
        on_top(box, name)
        return box
    return build


# (only the way to the event view near the end of the data)
STEPPING_STONES = ("near the end of the EPG data",)
STATES = dict(("guide, " + name, build) for name, build in GUIDE_STATES.items()
              if name not in STEPPING_STONES)
STATES.update({
    "event view, after the first fill": event_view("after the first fill"),
    "event view, near the end of the EPG data": event_view("near the end of the EPG data"),
    "event view, last event of a row": event_view("after the first fill", ["KEY_RIGHT"] * 3),
    # stepped on past the row's last event: the view shows no event
    "event view, past the row's end": event_view("after the first fill", (),
                                                 ["KEY_RIGHT"] * 6),
    "event view, picons off": event_view("picons off"),
    "event view, after a timer dialog": event_view("timer dialog saved"),
    "host event view with an event": host_event_view(True),
    "host event view without an event": host_event_view(False),
    "EPG selection, single service": epg_selection("single"),
    "EPG selection, similar events": epg_selection("similar"),
    "EPG selection, partial title": epg_selection("partial"),
    "EPG selection, several services": epg_selection("multi"),
    "EPG selection, a service without EPG": epg_selection("no EPG"),
    "bouquet selector": selector([]),
    "bouquet selector on an empty bouquet": selector(["KEY_DOWN", "KEY_DOWN"]),
    "bouquet selector on a bouquet of markers": selector(["KEY_DOWN"] * 3),
    "bouquet selector over a guide": selector([], over_guide=True),
    "date input, before the first fill": dialog(["KEY_3"], "before the first fill",
                                                "TimeDateInput"),
    "date input, given no services": dialog(["KEY_3"], "given no services", "TimeDateInput"),
    "date input, typing the time": dialog(["KEY_3", "KEY_DOWN", "KEY_2"], "after the first fill",
                                          "TimeDateInput"),
    "timer delete question": dialog(["KEY_GREEN"], "timer dialog saved", "MessageBox"),
    "options menu": dialog(["KEY_MENU"], "after the first fill", "ChoiceBox"),
    "movie database search": dialog(["KEY_5"], "after the first fill", "qrmIMDBSearch"),
    "timer list, none yet": dialog(["KEY_RECORD"], "after the first fill", "TimerEditList"),
    "timer list over a timer": dialog(["KEY_RECORD"], "timer dialog saved", "TimerEditList"),
})

# The dialogs opened over the guide, each left with its usual key, EXIT,
# through the keymaps back to the guide.
LEFT_WITH_EXIT = ("event view, after the first fill", "host event view with an event",
                  "EPG selection, single service", "EPG selection, similar events",
                  "EPG selection, partial title", "bouquet selector over a guide",
                  "date input, before the first fill", "date input, typing the time",
                  "timer delete question", "options menu", "movie database search",
                  "timer list, none yet", "timer list over a timer")


@pytest.fixture
def make(guidebox, monkeypatch):
    """guidebox, keeping the last box made (make.last), with the plug-in's
    replacement constructor of the EPG selection in force; the host's own
    constructors of both extended screens come back after the test (autostart
    replaces the event view's for the rest of a run)."""
    import Screens.EventView as ev
    import Screens.EpgSelection as es
    monkeypatch.setattr(ev.EventViewEPGSelect, "__init__", ev.EventViewEPGSelect.__init__)
    host_init = es.EPGSelection.__init__

    # every box reads the same listing: it is parsed once
    from e2standin import xmltv
    parsed = {}
    load = xmltv.load

    def load_once(listings, mapping):
        key = tuple(Path(p).read_bytes() for p in list(listings) + [mapping])
        if key not in parsed:
            parsed[key] = load(listings, mapping)
        return parsed[key]

    monkeypatch.setattr(xmltv, "load", load_once)

    def build(**kwargs):
        build.last = guidebox(**kwargs)
        plugin = build.last.p
        # the plug-in's replacement constructor of the EPG selection, put in force
        monkeypatch.setattr(plugin, "baseEPGSelection__init__", host_init)
        monkeypatch.setattr(es.EPGSelection, "__init__", plugin.EPGSelection__init__)
        return build.last

    return build


@pytest.mark.parametrize("state", sorted(STATES))
def test_no_key_stops_the_box(make, state):
    from e2standin import FatalError, keys
    STATES[state](make)
    screen = type(make.last.top).__name__
    pressed = bound_keys()
    assert pressed, "no key is bound in %s" % state
    failures = []
    for key, flag in pressed:
        box = STATES[state](make)
        assert type(box.top).__name__ == screen
        try:
            send(key, flag)
            settle(box)
        except FatalError as e:
            held = {keys.REPEAT: " held", keys.LONG: " long"}.get(flag, "")
            failures.append("%s%s: %s" % (key, held, e.__cause__ or e))
    assert not failures, "in %s (%s):\n  %s" % (state, screen, "\n  ".join(failures))


@pytest.mark.parametrize("state", LEFT_WITH_EXIT)
def test_each_dialog_is_left_with_its_usual_key(make, state):
    box = STATES[state](make)
    tap(box, "KEY_EXIT")
    settle(box)
    assert type(box.top).__name__ == "joviraTVGuide"


# The guide's list dialogs, whose rows run the guide's commands (the key help
# runs the chosen action once the guide is back): every row chosen with OK.
LIST_DIALOGS = {
    "options menu": ("KEY_MENU", "ChoiceBox"),
    "search menu": ("KEY_BLUE", "ChoiceBox"),
    "key help": ("KEY_0", "HelpMenu"),
}


def rows(dlg):
    return len(dlg.list) if type(dlg).__name__ == "ChoiceBox" else len(dlg.entries)


def highlight(dlg, row):
    """The highlight moved to `row`, as the list's cursor keys put it there."""
    if type(dlg).__name__ == "ChoiceBox":
        dlg.selection = row
        dlg["list"].moveToIndex(row)
    else:
        dlg.index = row


FRAGILE = ["before the first fill", "given no services", "end of the EPG data"]


# the key help's rows are the guide's own keys, which the walk above presses
@pytest.mark.parametrize("name, guide_state", [("options menu", s) for s in FRAGILE] +
                         [("search menu", s) for s in FRAGILE] +
                         [("key help", "before the first fill")])
def test_no_row_of_the_guides_list_dialogs_stops_the_box(make, name, guide_state):
    from e2standin import FatalError, keys
    key, screen = LIST_DIALOGS[name]
    build = dialog([key], guide_state, screen)
    failures = []
    for row in range(rows(build(make).top)):
        box = build(make)
        highlight(box.top, row)
        try:
            keys.tap("KEY_OK")
            settle(box)
        except FatalError as e:
            failures.append("row %d: %s" % (row, e.__cause__ or e))
    assert not failures, "in %s over the guide %s:\n  %s" % (name, guide_state,
                                                             "\n  ".join(failures))
