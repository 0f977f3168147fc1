"""A failing host call inside the entry flow: nothing is caught, the exception
reaches the caller unchanged, and the module variables keep what was set
before the failing step."""
import pytest

from flowbox import bref, file_of, make_box, sids  # noqa: F401


class HostError(Exception):
    pass


def failing(exc=HostError):
    def fail(*args, **kwargs):
        raise exc("host call failed")
    return fail


def fail_listing(monkeypatch, box, filename):
    """The service centre raises when asked for the entries of that file."""
    db = box.db()
    orig = db.list

    def listing(ref):
        from enigma import servicedb
        if servicedb.bouquet_file(ref) == filename:
            raise HostError("cannot list " + filename)
        return orig(ref)

    monkeypatch.setattr(db, "list", listing)


def failing_screen(exc=HostError):
    from Screens.Screen import Screen

    class Broken(Screen):
        def __init__(self, session, *args, **kwargs):
            Screen.__init__(self, session)
            raise exc("constructor failed")

    return Broken


def assert_left_below(box, below):
    """What a failed session.open leaves on a box: the dialog below is still
    the current one, but ended and hidden, and nothing executes."""
    assert box.top is below and not below.execing and not below.shown
    assert not box.session.in_exec


def set_before(p):
    """Values from an earlier flow, to see which ones main replaces."""
    p.man_bouquets = "earlier root"
    p.bouquets = "earlier bouquets"
    p.zeb_bouquets.append("earlier entry")
    p.epg_bouquet = "earlier bouquet"


# Which step fails, and what main has set by then: (root replaced, bouquets
# replaced, zeb_bouquets after the failure).
@pytest.mark.parametrize("fails, root_set, bouquets_set, zeb_after", [
    ("getRoot", False, False, ["earlier entry"]),
    ("getBouquetList", True, False, ["earlier entry"]),
    ("listing sport", True, True, ["news"]),      # collecting: emptied, then news appended
    ("listing the root", True, True, ["news", "sport"]),
])
def test_main_fails_in_a_host_call(make_box, monkeypatch, fails, root_set, bouquets_set, zeb_after):
    box = make_box(bouquets=["news", "sport"], show="markers")
    p = box.p
    set_before(p)
    zeb = p.zeb_bouquets
    if fails in ("getRoot", "getBouquetList"):
        monkeypatch.setattr(box.sl, fails, failing())
    else:
        fail_listing(monkeypatch, box, "userbouquet.%s.tv" % ("sport" if fails == "listing sport" else "markers"))
    with pytest.raises(HostError):
        box.main()
    assert p.Session is box.session and p.Servicelist is box.sl and box.cleanups == 0
    assert (p.man_bouquets == bref("markers")) if root_set else (p.man_bouquets == "earlier root")
    assert (p.bouquets != "earlier bouquets") if bouquets_set else (p.bouquets == "earlier bouquets")
    assert p.zeb_bouquets is zeb
    assert [z if isinstance(z, str) else file_of(z[1]) for z in zeb] == zeb_after
    assert p.epg_bouquet == "earlier bouquet" and list(p.dlg_stack) == [] and p.bouquetSel is None
    assert box.top is box.session.infobar


@pytest.mark.parametrize("show, bouquets, broken", [
    (None, None, "BouquetSelector"),    # two or more bouquets: the selector
    (None, ["sport"], "joviraTVGuide"),  # exactly one: its guide
    ("news", None, "joviraTVGuide"),     # the root's guide
])
def test_main_fails_opening_a_dialog(make_box, monkeypatch, show, bouquets, broken):
    box = make_box(bouquets=bouquets, show=show)
    p = box.p
    monkeypatch.setattr(p, broken, failing_screen())
    with pytest.raises(HostError):
        box.main()
    # Opened nothing, pushed nothing, and kept the session: no cleanup.
    assert list(p.dlg_stack) == [] and p.bouquetSel is None and box.cleanups == 0
    assert p.Session is box.session and p.Servicelist is box.sl
    # The host's open left the infobar before the constructor failed.
    assert_left_below(box, box.session.infobar)
    if broken == "joviraTVGuide":
        # The bouquet had become the current one before the guide failed.
        assert p.epg_bouquet == bref(show or bouquets[0])
    else:
        assert p.epg_bouquet is None


def test_openBouquetEPG_from_the_selector_fails(make_box, monkeypatch):
    # The guide's constructor fails when the user confirms a bouquet in the
    # selector: the exception leaves the key handler, which is fatal on a box.
    box = make_box()
    p = box.p
    box.main()
    sel = box.top
    from e2standin import FatalError
    monkeypatch.setattr(p, "joviraTVGuide", failing_screen())
    with pytest.raises(FatalError) as info:
        box.key("ok")
    assert isinstance(info.value.__cause__, HostError)
    assert list(p.dlg_stack) == [sel] and p.bouquetSel is sel and p.epg_bouquet == bref("news")
    assert p.Session is box.session
    assert_left_below(box, sel)


def test_closed_fails_closing_the_dialog_beneath(make_box, monkeypatch):
    from e2standin import FatalError
    box = make_box()
    p = box.p
    box.main()
    sel = box.top
    box.key("ok")
    guide = box.top
    monkeypatch.setattr(sel, "close", failing())
    guide.exit()
    # `closed` runs from the host's main loop, where an escaping exception is fatal.
    with pytest.raises(FatalError) as info:
        box.run()
    assert isinstance(info.value.__cause__, HostError)
    assert list(p.dlg_stack) == [sel] and p.bouquetSel is sel
    assert box.cleanups == 0 and p.Session is box.session


def test_closed_fails_in_cleanup(make_box, monkeypatch):
    box = make_box(show="news")
    p = box.p
    box.main()
    monkeypatch.setattr(p, "cleanup", failing())
    with pytest.raises(HostError):
        p.closed(True)
    assert list(p.dlg_stack) == [] and p.Session is box.session


ZAP_CALLS = ["getRoot", "clearPath", "enterPath", "enterPath", "setCurrentSelection", "zap"]


@pytest.mark.parametrize("fails_at", range(len(ZAP_CALLS)))
def test_zap_fails_in_a_host_call(make_box, monkeypatch, fails_at):
    box = make_box(show="news")
    p = box.p
    box.main()
    box.show("sport")  # so the path is rebuilt: every call is made
    calls = []

    def spy(name, orig):
        def call(*args):
            calls.append(name)
            if len(calls) - 1 == fails_at:
                raise HostError(name)
            return orig(*args)
        return call

    for name in ("getRoot", "clearPath", "enterPath", "setCurrentSelection", "zap"):
        monkeypatch.setattr(box.sl, name, spy(name, getattr(box.sl, name)))
    service = box.top.services[0].ref
    with pytest.raises(HostError):
        p.zapToService(service)
    assert calls == ZAP_CALLS[:fails_at + 1]
    assert box.session.nav.played == []
    assert p.epg_bouquet == bref("news") and p.Servicelist is box.sl and p.Session is box.session


@pytest.mark.parametrize("exc", [HostError, KeyboardInterrupt])
def test_step_without_selector_fails_in_setServices(make_box, monkeypatch, exc):
    # Everything before the screen call stays set; a KeyboardInterrupt passes unchanged.
    box = make_box(bouquets=["news", "sport"], show="news")
    p = box.p
    box.main()
    guide = box.top
    monkeypatch.setattr(guide, "setServices", failing(exc))
    with pytest.raises(exc):
        p.changeBouquetCB(1, guide)
    assert p.man_bouquets == bref("sport") and p.epg_bouquet == bref("sport")


def test_step_without_selector_fails_listing_the_target(make_box, monkeypatch):
    box = make_box(bouquets=["news", "sport"], show="news")
    p = box.p
    box.main()
    guide = box.top
    fail_listing(monkeypatch, box, "userbouquet.sport.tv")
    with pytest.raises(HostError):
        p.changeBouquetCB(1, guide)
    assert p.man_bouquets == bref("news") and p.epg_bouquet == bref("news") and guide.loads == []


@pytest.mark.parametrize("fails, moved, epg_after", [
    ("down", False, "earlier"),
    ("getCurrent", True, "earlier"),
    ("setServices", True, "sport"),
])
def test_step_with_selector_fails(make_box, monkeypatch, fails, moved, epg_after):
    box = make_box()
    p = box.p
    box.main()
    sel = box.top
    box.key("ok")  # news
    guide = box.top
    p.epg_bouquet = "earlier"
    if fails == "setServices":
        monkeypatch.setattr(guide, "setServices", failing())
    else:
        monkeypatch.setattr(sel, fails, failing())
    with pytest.raises(HostError):
        p.changeBouquetCB(1, guide)
    assert sel["menu"].getSelectionIndex() == (1 if moved else 0)
    assert p.epg_bouquet == (bref(epg_after) if epg_after != "earlier" else "earlier")
    assert p.man_bouquets == box.sl.bouquet_root and guide.loads == []
