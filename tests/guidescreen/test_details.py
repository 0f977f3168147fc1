"""Deferred event details: the genre text and icon, the record-timer state
(clock icon and red frame), and when they are computed."""
import shutil

import pytest

from conftest import BOX_PYTHON, REPO
from displayhelp import H, T, guidebox, make_guide, ref  # noqa: F401

ICONS = BOX_PYTHON / "Plugins/Extensions/quormMenu/qrmPlugins/vorlinSelection/qrmTeam"
ICON_PATH = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/vorlinSelection/qrmTeam/"
PNG = REPO / "joviraTVGuide" / "Pic" / "ZebRecS.png"
CLOCKS = ["epgclock", "epgclock_pre", "epgclock_post", "epgclock_add", "epgclock_prepost"]
# the selected event: 17:30 to 18:30 on service 1
EV = (10, "Film", T + 1800, H, 0x10)


@pytest.fixture
def icons():
    """Makes the named timer-state icons exist in the box's icon folder."""
    made = []
    existed = ICONS.parent.exists()
    ICONS.mkdir(parents=True, exist_ok=True)

    def make(*names):
        for n in names:
            shutil.copy(str(PNG), str(ICONS / (n + ".png")))
            made.append(ICONS / (n + ".png"))

    yield make
    for f in made:
        f.unlink(missing_ok=True)
    if not existed:
        shutil.rmtree(str(ICONS.parent), ignore_errors=True)


@pytest.fixture
def guide(make_guide):
    return make_guide(services=(1, 2), events={1: [EV]}, now=T + 1800)


def add_timer(g, begin, end, eit=None, refstr=None):
    from RecordTimer import RecordTimerEntry
    from ServiceReference import ServiceReference
    entry = RecordTimerEntry(ServiceReference(refstr or ref(1)), begin, end, "t", "", eit)
    assert g.session.nav.RecordTimer.record(entry) is None
    assert entry in g.session.nav.RecordTimer.timer_list
    return entry


def code(g, begin, duration, eid=10, refstr=ref(1)):
    return g.screen.egetClockPixmap(refstr, begin, duration, eid, refstr)


M = 60
# (timers as (begin, end, event id) in minutes from 20:00, event begin and end, code)
CASES = [
    ([], (30, 90), 0),
    ([(30, 90, 10)], (30, 90), 1),
    ([(0, 60, 99), (45, 120, 10)], (30, 90), 1),  # an earlier pre timer does not matter
    ([(0, 60, 99)], (30, 90), 2),                  # covers the start only
    ([(30, 90, 99)], (0, 60), 3),                  # covers the end only
    ([(0, 60, 98), (60, 120, 99)], (30, 90), 5),   # one each
    ([(-60, 120, 99)], (0, 60), 4),                # around the whole event
    ([(0, 30, 99)], (0, 60), 4),                   # begins with the event
    ([(30, 60, 99)], (0, 60), 4),                  # ends with the event
]


@pytest.mark.parametrize("timers, event, expected", CASES)
def test_timer_state_codes(guide, timers, event, expected):
    for b, e, eit in timers:
        add_timer(guide, T + b * M, T + e * M, eit)
    assert code(guide, T + event[0] * M, (event[1] - event[0]) * M) == expected


def test_other_services_timers_take_no_part(guide):
    add_timer(guide, T, T + 2 * H, 10, refstr=ref(2))
    assert code(guide, T + 1800, H) == 0
    # the host may still say covered (a group row whose member records): not exact
    guide.session.nav.RecordTimer.isInTimer = lambda *a: (H, [2])
    assert code(guide, T + 1800, H) == 4


def test_begin_zero_does_not_ask_the_host(guide):
    asked = []
    guide.session.nav.RecordTimer.isInTimer = lambda *a: asked.append(a) or (H, [2])
    assert code(guide, 0, H) == 0 and asked == []
    assert code(guide, T, H) == 0 and asked == [(10, T, H, ref(1))]  # empty list


@pytest.mark.parametrize("timer, icon, shown, frame", [
    ((30, 90, 10), "epgclock", True, True),
    ((0, 60, 99), "epgclock_pre", True, False),
    ((30, 90, 10), None, False, False),  # no icon file
    (None, "epgclock", False, False),    # no timer
])
def test_timer_icon_and_red_frame(guide, icons, timer, icon, shown, frame):
    if icon:
        icons(*CLOCKS)
    if timer:
        add_timer(guide, T + timer[0] * M, T + timer[1] * M, timer[2])
    s = guide.screen
    s["sitimer"].show()
    s["selector_r"].show()
    s.actualizaclock()
    assert guide.visible("sitimer") == shown and guide.visible("selector_r") == frame
    if shown:
        assert s["sitimer"].instance.pixmap.source == str(ICONS / (icon + ".png"))


def test_no_event_hides_all_details(guide, icons):
    icons(*CLOCKS)
    s = guide.screen
    guide.grid.instance.moveSelectionTo(1)
    for name in ("sitimer", "selector_r", "genero", "img_gen"):
        s[name].show()
    s.actualizaclock()
    assert [guide.visible(n) for n in ("sitimer", "selector_r", "genero", "img_gen")] == [False] * 4


@pytest.fixture
def genre(plugin, monkeypatch, tmp_path):
    """genre(answer or exception): the search module's genre lookup answers it;
    returns the list of the lookup's arguments."""
    calls = []
    icon = tmp_path / "genre.png"
    shutil.copy(str(PNG), str(icon))

    def set_answer(answer):
        def getgenero(event, n):
            calls.append((event.getEventId(), n))
            if isinstance(answer, BaseException):
                raise answer
            return tuple(str(icon) if a == "ICON" else a for a in answer)
        monkeypatch.setattr(plugin, "getgenero", getgenero)
        return calls

    set_answer.icon = str(icon)
    return set_answer


@pytest.mark.parametrize("answer, text, icon", [
    (("Film", 0, "ICON"), "Film", True),
    (("Film", 0, None), "Film", False),
    (("", 0, "ICON"), None, False),
    (("Film", 0), None, False),        # too short: the lookup fails
    (ValueError("bad"), None, False),
    (KeyboardInterrupt(), None, False),
])
def test_genre(guide, genre, icons, answer, text, icon):
    icons(*CLOCKS)
    add_timer(guide, T, T + H, 99)
    calls = genre(answer)
    s = guide.screen
    s["genero"].show()
    s.actualizaclock()
    assert calls == [(10, 23)]
    assert guide.visible("genero") == (text is not None)
    if text is not None:
        assert s["genero"].getText() == text
    assert guide.visible("img_gen") == icon
    if icon:
        pix = s["img_gen"].instance
        assert pix.pixmap.source == genre.icon and pix.scale == 1
    assert guide.visible("sitimer")  # the timer state is shown whatever the genre did


def test_details_follow_the_resting_selection(guide, genre, icons):
    icons(*CLOCKS)
    add_timer(guide, T + 1800, T + 5400, 10)
    calls = genre(("Film", 0, "ICON"))
    s = guide.screen
    guide.run(700)
    assert guide.visible("genero") and guide.visible("selector_r")
    guide.grid.instance.moveSelectionTo(1)
    assert not guide.visible("genero") and not guide.visible("img_gen")
    assert guide.visible("selector_r")  # the old frame travels until the lookup
    guide.run(699)
    assert guide.visible("selector_r")
    guide.run(1)
    assert not guide.visible("selector_r") and not guide.visible("sitimer")
    del calls[:]
    guide.grid.instance.moveSelectionTo(0)
    s.actualizaclock()  # a direct call takes the place of the pending run
    assert not s.timeract.isActive() and calls == [(10, 23)]
    guide.run(1000)
    assert calls == [(10, 23)]


def test_exit_while_the_details_are_pending(guide, genre):
    calls = genre(("Film", 0, None))
    guide.grid.instance.moveSelectionTo(1)
    assert guide.screen.timeract.isActive()
    guide.box.action("Ccancel")
    guide.run(1000)  # the timer fires into the closed guide: nothing to do, no failure
    assert calls == [] and guide.session.current_dialog is not guide.screen


@pytest.mark.parametrize("fault", ["timer container", "event"])
def test_failures_outside_the_genre_step_propagate(guide, monkeypatch, fault):
    if fault == "timer container":
        def broken(*args):
            raise RuntimeError("timers")

        monkeypatch.setattr(guide.session.nav.RecordTimer, "isInTimer", broken)
        expected = RuntimeError
    else:
        event, service = guide.grid.getCurrent()

        class Unreadable(object):  # the begin is asked for before the duration
            def __getattr__(self, name):
                return getattr(event, name)

            def getBeginTime(self):
                raise ValueError("begin")

            def getDuration(self):
                raise KeyError("duration")

        monkeypatch.setattr(guide.grid, "getCurrent", lambda: (Unreadable(), service))
        expected = ValueError
    with pytest.raises(expected):
        guide.screen.actualizaclock()
