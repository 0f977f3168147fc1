"""How the guide ends (Exit, power) and reaches other bouquets (the bouquet
list key, the bouquet steps), with the entry flow's dialog stack unwinding."""
import pytest

from guidebox import guidebox  # noqa: F401

MINUTE = 60000


def closing_order(box):
    """Names of the dialogs in the order they are destroyed, appended to as it happens."""
    order = []
    for i, d in enumerate(box.dialogs()[1:]):  # not the infobar
        name = type(d).__name__
        d.onClose.append(lambda name=name, i=i: order.append((i, name)))
    return order


def pick(box, bouquet):
    """Choose a bouquet in the open bouquet selector, as OK on its row does."""
    sel = box.top
    assert type(sel).__name__ == "BouquetSelector"
    names = [e[0] for e in sel["menu"].list]
    sel["menu"].moveToIndex(names.index(bouquet))
    box.action("ok", "OkCancelActions")


@pytest.mark.parametrize("how", ["Ccancel", "KEY_EXIT"])
def test_exit_closes_with_true_and_the_stack_empties(guidebox, how):
    box = guidebox()
    g = box.guide
    order = closing_order(box)
    if how.startswith("KEY_"):
        box.key(how)
    else:
        box.action(how)
    assert g.closeRecursive is True and box.p.ZebList is None
    box.run()
    assert order == [(0, "joviraTVGuide")]
    assert list(box.p.dlg_stack) == [] and box.p.Session is None
    assert box.top is box.session.infobar
    box.run(3 * MINUTE)  # nothing of the closed guide runs any more


def test_exit_on_a_guide_opened_from_the_selector(guidebox):
    box = guidebox(bouquet=None)
    assert box.guide is None
    pick(box, "Sport")
    guide = box.top
    assert type(guide).__name__ == "joviraTVGuide" and guide["nom_lista"].getText() == "Sport"
    box.run(100)
    order = closing_order(box)
    box.action("Ccancel")
    box.run()
    assert order == [(1, "joviraTVGuide"), (0, "BouquetSelector")]
    assert box.p.dlg_stack == [] and box.p.bouquetSel is None and box.p.Session is None
    box.run(3 * MINUTE)


def test_bouquet_list_then_exit_unwinds_everything(guidebox):
    box = guidebox()
    g1 = box.guide
    box.action("C6")
    sel = box.top
    assert type(sel).__name__ == "BouquetSelector"
    assert box.p.bouquetSel is sel and box.p.dlg_stack == [g1, sel]
    assert sel["menu"].enableWrapAround is True
    assert [e[1] for e in sel["menu"].list] == [b[1] for b in box.p.bouquets]
    pick(box, "Sport")
    g2 = box.top
    assert type(g2).__name__ == "joviraTVGuide" and g2 is not g1
    assert box.p.dlg_stack == [g1, sel, g2] and box.p.ZebList is g2["list"]
    box.run(100)
    order = closing_order(box)
    box.action("Ccancel")
    box.run()
    assert order == [(2, "joviraTVGuide"), (1, "BouquetSelector"), (0, "joviraTVGuide")]
    assert box.p.dlg_stack == [] and box.p.Session is None and box.p.ZebList is None
    # the guide closed by the flow (not through its own close) gets no timer call either
    box.run(3 * MINUTE)


def test_cancelling_the_bouquet_list_shows_the_guide_again(guidebox, monkeypatch):
    box = guidebox()
    g = box.guide
    refreshed = []
    monkeypatch.setattr(g, "actualizaclock", lambda: refreshed.append(1))
    fills = []
    grid = g["list"]
    fill = grid.fillZebTVGuide
    monkeypatch.setattr(grid, "fillZebTVGuide", lambda *a: (fills.append(a), fill(*a)))
    box.action("C6")
    box.action("cancel", "OkCancelActions")
    box.run(1000)
    assert box.top is g and box.p.dlg_stack == [g] and box.p.bouquetSel is None
    assert refreshed == [1] and fills == []
    assert g["espera"].getText() == " " and g["list"].visible
    assert box.p.Session is box.session


def test_power_queues_standby_then_closes_like_exit(guidebox):
    from Tools import Notifications
    from Screens import Standby
    box = guidebox()
    box.action("C6")
    pick(box, "Music")
    box.run(100)
    order = closing_order(box)
    from e2standin import keys
    # The box's power key takes the make; the release goes on to the guide.
    assert box.key("KEY_POWER", keys.MAKE) == ("GlobalActions", "power_down")
    assert box.key("KEY_POWER", keys.BREAK) == ("CTVGuideActions", "power")
    assert [n[1] for n in Notifications.notifications] == [Standby.Standby]
    box.run()
    assert order == [(2, "joviraTVGuide"), (1, "BouquetSelector"), (0, "joviraTVGuide")]
    assert box.p.dlg_stack == [] and box.p.Session is None
    # back on the infobar, the box opens the queued standby screen
    assert isinstance(box.session.current_dialog, Standby.Standby)
    assert Notifications.notifications == []


def test_a_failing_notification_leaves_the_guide_open(guidebox, monkeypatch):
    from Tools import Notifications
    box = guidebox()
    g = box.guide

    def refuse(*args, **kwargs):
        raise RuntimeError("queue full")

    monkeypatch.setattr(Notifications, "AddNotification", refuse)
    with pytest.raises(RuntimeError, match="queue full"):
        g.apagar()
    box.run(1000)
    assert box.top is g and g.closeRecursive is False and box.p.ZebList is g["list"]


def test_close_screen_keeps_the_result_and_clears_the_list_first(guidebox, monkeypatch):
    box = guidebox()
    g = box.guide
    seen = []

    def failing_close(*retval):
        seen.append((retval, box.p.ZebList))
        raise RuntimeError("cannot close")

    monkeypatch.setattr(g, "close", failing_close)
    with pytest.raises(RuntimeError):
        g.closeScreen()
    assert seen == [((False,), None)]


@pytest.mark.parametrize("method, direction", [("nextBouquet", 1), ("prevBouquet", -1)])
def test_bouquet_steps(guidebox, method, direction):
    box = guidebox()
    g = box.guide
    calls = []
    g.bouquetChangeCB = lambda d, epg: calls.append((d, epg))
    assert getattr(g, method)() is None
    assert calls == [(direction, g)]
    g.bouquetChangeCB = None
    getattr(g, method)()
    assert calls == [(direction, g)]


def test_next_bouquet_through_the_entry_flow(guidebox):
    box = guidebox()
    g = box.guide
    g.nextBouquet()
    assert [s.ref.getData(1) for s in g.services][:1] == [4]  # sport follows news
    assert g["espera"].getText() == "Loading epg data..." and not g["list"].visible
    box.run(100)
    assert [row[1] for row in g["list"].list][:1] == ["Delta"]
    g.prevBouquet()
    box.run(100)
    assert [row[1] for row in g["list"].list] == ["Alpha One", "Beta", "Gamma Renamed"]


@pytest.mark.parametrize("bouquets", [None, []])
def test_bouquet_list_key_without_bouquets_opens_nothing(guidebox, monkeypatch, bouquets):
    # None: the channel list's list of bouquets could not be read; the host's
    # selector cannot be built on it, and an empty one hands None back on OK.
    from Screens.ChannelSelection import ChannelSelection
    monkeypatch.setattr(ChannelSelection, "getBouquetList", lambda self: bouquets)
    box = guidebox()
    g = box.guide
    assert box.p.bouquets == bouquets
    box.key("KEY_6")
    box.run()
    assert box.top is g and g.execing and box.p.bouquetSel is None
    assert box.p.dlg_stack == [g]
