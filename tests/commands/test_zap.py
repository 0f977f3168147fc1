"""Zapping from the guide: zap and exit unwinds the entry flow's dialogs, zap
and stay marks the row as playing and keeps the guide; groups, guides without
a zap function, and failures."""
import pytest

from cmdhelp import GROUP, T, cmdbox, guidebox, ref  # noqa: F401


@pytest.fixture
def box(cmdbox):
    return cmdbox


def playing(box):
    return box.played()


@pytest.fixture
def trace(box, monkeypatch):
    """Records the grid refills and the zaps of a guide, in order."""
    seen = []

    def watch(guide):
        grid = guide["list"]
        fill, zap = grid.fillZebTVGuide, guide.zapFunc

        def watched_fill(services, *a):
            mark = grid.curr_refzeb
            seen.append(("fill", services, mark.toString() if mark is not None else None))
            return fill(services, *a)

        monkeypatch.setattr(grid, "fillZebTVGuide", watched_fill)
        if zap is not None:
            monkeypatch.setattr(guide, "zapFunc",
                                lambda r: (seen.append(("zap", r.toString())), zap(r))[1])
        return seen

    return watch


@pytest.mark.parametrize("via_selector, closed_with", [
    (False, [(True,)]),
    (True, [(True,), (False,)]),  # the selector below is closed by the flow
])
def test_zap_and_exit(box, trace, via_selector, closed_with):
    g = box.open(via_selector=via_selector)
    box.select(g, 1)
    row = g["list"].getCurrent()[1].ref.toString()
    seen = trace(g)
    assert g.zap() is None
    assert seen == [("zap", row)] and playing(box) == [row]
    assert g.closeRecursive is True
    box.run()
    assert box.session.dialogs() == [box.session.infobar]
    assert box.closed_with == closed_with and box.cleanups == 1
    # the channel list was brought into the guide's bouquet to zap there
    assert box.sl.getCurrentSelection().toString() == row


def test_zap_and_stay(box, trace):
    g = box.open()
    grid = g["list"]
    box.select(g, 2, None)
    grid.selEntry(2)  # the next window: the refill keeps it
    base = grid.getTimeBase()
    box.select(g, 1)
    row = grid.getCurrent()[1].ref.toString()
    seen = trace(g)
    assert g.zapTo() is None
    assert seen == [("fill", None, row), ("zap", row)] and playing(box) == [row]
    box.run()
    assert box.top is g and g.closeRecursive is True
    assert grid.curr_refzeb.toString() == row
    assert grid.getTimeBase() == base and grid.instance.getCurrentIndex() == 1
    assert box.sl.getCurrentSelection().toString() == row


def test_zap_and_stay_on_a_group(box, trace):
    g = box.open("sport")
    box.select(g, 1)
    assert g["list"].getCurrent()[1].ref.toString() == GROUP
    seen = trace(g)
    g.zapTo()
    # the grid marks the member that plays; the zap gets the group itself
    assert seen == [("fill", None, ref(5)), ("zap", GROUP)]
    assert box.session.nav.getCurrentlyPlayingServiceOrGroup().toString() == GROUP


def test_group_resolution_arguments(box, monkeypatch):
    from enigma import eServiceReference
    g = box.open("sport")
    box.select(g, 1)
    seen = []
    best = box.p.getBestPlayableServiceReference
    monkeypatch.setattr(box.p, "getBestPlayableServiceReference", lambda *a: (seen.append(a), best(*a))[1])
    g.zapTo()
    (group, ignore, simulate), = seen
    assert group.toString() == GROUP and isinstance(ignore, eServiceReference)
    assert not ignore.valid() and simulate is True


@pytest.mark.parametrize("failure", [RuntimeError("no tuner"), KeyboardInterrupt()])
def test_group_resolution_failing_marks_the_group(box, trace, monkeypatch, failure):
    g = box.open("sport")
    box.select(g, 1)

    def fails(*a):
        raise failure

    monkeypatch.setattr(box.p, "getBestPlayableServiceReference", fails)
    seen = trace(g)
    g.zapTo()
    assert seen == [("fill", None, GROUP), ("zap", GROUP)]


def test_plain_row_is_not_resolved(box, monkeypatch):
    g = box.open()
    monkeypatch.setattr(box.p, "getBestPlayableServiceReference", lambda *a: pytest.fail("resolved"))
    g.zapTo()
    assert g["list"].curr_refzeb.toString() == ref(1)


@pytest.mark.parametrize("command", ["zap", "zapTo"])
def test_guide_without_zap_function_ignores_both_keys(box, trace, command):
    box.open(fill=False)
    g = box.session.open(box.p.joviraTVGuide, box.top.services)
    box.fill(g)
    assert g.zapFunc is None
    seen = trace(g)
    getattr(g, command)()
    box.run()
    assert seen == [] and playing(box) == [] and box.top is g and g.closeRecursive is False


@pytest.mark.parametrize("command", ["zap", "zapTo"])
def test_keys_before_the_first_fill(box, trace, command):
    g = box.open(fill=False)
    assert g["list"].getCurrent() == (None, None)
    seen = trace(g)
    getattr(g, command)()
    box.run()
    assert seen == [] and playing(box) == [] and box.top is g


@pytest.mark.parametrize("command, seen_before", [("zap", []), ("zapTo", [("fill", None, ref(1))])])
def test_failing_zap_function_propagates(box, trace, monkeypatch, command, seen_before):
    g = box.open()
    seen = trace(g)

    def broken(r):
        raise RuntimeError("tuner busy")

    monkeypatch.setattr(g, "zapFunc", broken)
    with pytest.raises(RuntimeError):
        getattr(g, command)()
    box.run()
    assert seen == seen_before and box.top is g


def test_keys(box):
    g = box.open()
    box.select(g, 1)
    row = g["list"].getCurrent()[1].ref.toString()
    box.action("CRed")
    box.run()
    assert box.top is g and playing(box) == [row]
    box.select(g, 0)
    box.action("COK")
    box.run()
    assert playing(box) == [row, ref(1)] and box.session.dialogs() == [box.session.infobar]
    assert box.p.ZebList is None
