"""The way into the guide: which dialog `main` opens, the bouquets it collects,
and the service lists it builds, over the stand-in's channel list."""
import pytest

from flowbox import ALL, WITH_SERVICES, bref, file_of, make_box, sids  # noqa: F401


@pytest.mark.parametrize("bouquets, show, opens, guide_on", [
    # the channel list shows a bouquet with services: its guide, whatever the host has
    (None, "news", "guide", "news"),
    (["music"], "sport", "guide", "sport"),
    ([], "news", "guide", "news"),
    # the list of bouquets (no playable entry) with 2 or more bouquets: the selector
    (None, None, "selector", None),
    (["empty", "gone"], None, "selector", None),
    # exactly one bouquet: its guide, or nothing when it has no service
    (["music"], None, "guide", "music"),
    (["markers"], None, "nothing", None),
    (["gone"], None, "nothing", None),
    # no bouquet at all
    ([], None, "nothing", None),
    # a root without playable entry of its own
    (["news", "sport"], "markers", "selector", None),
    (["news"], "empty", "guide", "news"),
])
def test_what_main_opens(make_box, bouquets, show, opens, guide_on):
    box = make_box(bouquets=bouquets, show=show)
    box.main()
    p = box.p
    listed = ALL if bouquets is None else bouquets
    assert [file_of(b[1]) for b in p.bouquets] == listed
    assert [file_of(b[1]) for b in p.zeb_bouquets] == [n for n in listed if n in WITH_SERVICES]
    assert all(any(z is b for b in p.bouquets) for z in p.zeb_bouquets)  # the entries themselves
    assert p.man_bouquets == (box.sl.bouquet_root if show is None else bref(show))
    if opens == "selector":
        sel = box.top
        assert type(sel).__name__ == "BouquetSelector"
        assert p.bouquetSel is sel and list(p.dlg_stack) == [sel]
        assert [e[1] for e in sel["menu"].list] == [b[1] for b in p.bouquets]
        assert sel["menu"].enableWrapAround is True
        assert p.epg_bouquet is None and box.cleanups == 0 and p.Session is box.session
    elif opens == "guide":
        guide = box.top
        assert list(p.dlg_stack) == [guide] and p.bouquetSel is None
        assert p.epg_bouquet == bref(guide_on)
        assert sids(guide.services) == sids(box.p.getBouquetServices(bref(guide_on)))
        assert guide.zapFunc is p.zapToService and guide.bouquetChangeCB is p.changeBouquetCB
        assert guide.bouquetname == box.db().bouquet("userbouquet.%s.tv" % guide_on).name
        assert box.cleanups == 0 and p.Session is box.session and p.Servicelist is box.sl
    else:
        assert box.top is box.session.infobar and list(p.dlg_stack) == []
        assert box.cleanups == 1 and p.Session is None and p.Servicelist is None
        assert p.epg_bouquet is None


@pytest.mark.parametrize("show, opens", [("news", "guide"), (None, "nothing")])
def test_main_without_bouquet_list(make_box, monkeypatch, show, opens):
    # getBouquetList() answers None when the host cannot list its bouquets.
    box = make_box(show=show)
    monkeypatch.setattr(box.sl, "getBouquetList", lambda: None)
    box.main(extra="ignored")
    assert box.p.bouquets is None and list(box.p.zeb_bouquets) == []
    if opens == "guide":
        assert box.top.bouquetname == "News" and box.cleanups == 0
    else:
        assert box.top is box.session.infobar and box.cleanups == 1 and box.p.Session is None


def test_main_arguments_by_keyword(make_box):
    box = make_box(show="news")
    box.p.main(servicelist=box.sl, session=box.session, what="menu")
    assert box.p.Session is box.session and box.top.bouquetname == "News"
    with pytest.raises(TypeError):
        box.p.main(box.session)


def test_flow_functions_by_keyword(make_box):
    box = make_box(show="news")
    p = box.p
    box.main()
    guide = box.top
    assert sids(p.getBouquetServices(bouquet=bref("sport"))) == [4, 0]
    p.changeBouquetCB(direction=1, epg=guide)
    assert sids(guide.loads[0]) == [4, 0] and p.epg_bouquet == bref("sport")
    ref = guide.services[0].ref
    p.zapToService(service=ref)
    assert box.session.nav.getCurrentlyPlayingServiceReference() == ref
    assert p.openBouquetEPG(bouquet=bref("music")) is True and list(p.dlg_stack) == [guide, box.top]
    box.top.close(True)
    box.run()
    assert list(p.dlg_stack) == [] and box.cleanups == 1
    p.dlg_stack.append(guide)
    assert p.closed(ret=False) is None and p.dlg_stack == [] and box.cleanups == 2


def test_second_main_refills_the_same_list(make_box):
    box = make_box(show="news")
    p = box.p
    zeb = p.zeb_bouquets
    box.main()
    first = box.top
    zeb.append("stale")
    box.show(None)
    box.main()  # from inside the open guide, as the host would
    assert p.zeb_bouquets is zeb and [file_of(b[1]) for b in zeb] == WITH_SERVICES
    assert list(p.dlg_stack) == [first, p.bouquetSel]


@pytest.mark.parametrize("name, expected", [
    ("news", [1, 2, 3]),           # marker and sub-bouquet skipped, lower-case reference kept
    ("sport", [4, 0]),             # an alternatives group is a playable entry
    ("music", [6, 0x99]),          # a service lamedb does not know
    ("markers", []),
    ("empty", []),
    ("gone", []),                  # the dangling entry
])
def test_getBouquetServices(make_box, name, expected):
    box = make_box()
    services = box.p.getBouquetServices(bref(name))
    assert type(services) is list and sids(services) == expected
    assert all(type(s).__name__ == "ServiceReference" for s in services)


def test_getBouquetServices_names_and_unlistable(make_box):
    from enigma import eServiceReference
    box = make_box()
    names = [s.getServiceName() for s in box.p.getBouquetServices(bref("news"))]
    assert names == ["Alpha One", "\x86Beta\x87 HD", "Gamma Renamed"]
    # a reference the service centre cannot list
    assert box.p.getBouquetServices(eServiceReference("1:0:1:1:1:1:C00000:0:0:0:")) == []


def test_getBouquetServices_stops_at_first_invalid(make_box):
    box = make_box()
    from enigma import eServiceReference
    box.db().bouquet("userbouquet.news.tv").entries.insert(2, eServiceReference())
    assert sids(box.p.getBouquetServices(bref("news"))) == [1]


def test_openBouquetEPG(make_box):
    box = make_box()
    p = box.p
    box.main()
    assert p.openBouquetEPG(bref("empty")) is False
    assert p.epg_bouquet is None and list(p.dlg_stack) == [p.bouquetSel]
    assert p.openBouquetEPG(bref("sport")) is True
    guide = box.top
    assert p.epg_bouquet == bref("sport") and list(p.dlg_stack) == [p.bouquetSel, guide]
    assert guide.bouquetname == "Sport"
    assert p.openBouquetEPG(bref("markers")) is False
    assert p.epg_bouquet == bref("sport") and box.top is guide


def test_selector_lists_empty_bouquets_and_stays_open(make_box):
    box = make_box()
    box.main()
    sel = box.top
    sel.down()
    sel.down()  # "empty"
    box.key("ok")
    assert box.top is sel and list(box.p.dlg_stack) == [sel]
    sel.down()
    sel.down()  # "music"
    box.key("ok")
    guide = box.top
    assert guide.bouquetname == "Music" and list(box.p.dlg_stack) == [sel, guide]
