"""The entry flow on a real box's channel list: six bouquets and a dangling
entry in bouquets.tv, CRLF files, lamedb keys in lower-case, zero-padded hex."""
import os

import pytest

from conftest import DATA
from flowbox import file_of, make_box, sids  # noqa: F401

REAL = DATA / "enigma2-settings-28e-19e"
FILES = ["favourites", "hdplus", "orf", "srg", "rai", "bbc"]
NAMES = ["Favourites (TV)", "HDPLUS (TV)", "ORF (TV)", "SRG (TV)", "RAI (TV)", "BBC (TV)"]
COUNTS = [65, 44, 6, 8, 15, 38]


@pytest.fixture
def real_box(make_box):
    def make(show=None, drop=()):
        box = make_box(source=REAL, show=show)
        for f in drop:
            os.remove(box.folder / f)
        return box
    return make


def test_main_on_the_real_list_of_bouquets(real_box):
    box = real_box()
    p = box.p
    box.main()
    sel = box.top
    assert type(sel).__name__ == "BouquetSelector" and p.dlg_stack == [sel] and p.bouquetSel is sel
    # The dangling entry is listed, nameless; it has no services, so stepping never reaches it.
    assert [file_of(b[1]) for b in p.bouquets] == FILES + ["LastScanned"]
    assert [b[0] for b in p.bouquets] == NAMES + [""]
    assert [e[1] for e in sel["menu"].list] == [b[1] for b in p.bouquets]
    assert [file_of(b[1]) for b in p.zeb_bouquets] == FILES
    assert [len(p.getBouquetServices(b[1])) for b in p.zeb_bouquets] == COUNTS


@pytest.mark.parametrize("drop", [(), ("lamedb",)])  # lamedb5 when lamedb is missing
def test_real_service_names(real_box, drop):
    box = real_box(drop=drop)
    for b in box.sl.getBouquetList()[:-1]:
        names = [s.getServiceName() for s in box.p.getBouquetServices(b[1])]
        assert all(names), b[0]  # every bouquet service found in lamedb
    rai = box.p.getBouquetServices(box.sl.getBouquetList()[4][1])
    assert [s.getServiceName() for s in rai[:3]] == ["Rai 1 HD", "Rai 2 HD", "Rai 3 HD"]
    assert rai[0].ref.toString() == "1:0:19:D49:1450:13E:82ADF6:0:0:0:"


def test_choose_a_bouquet_zap_and_leave(real_box):
    box = real_box()
    p = box.p
    box.main()
    sel = box.top
    for _ in range(4):
        box.key("moveDown", "ListboxActions")
    box.key("ok")
    guide = box.top
    assert guide.bouquetname == "RAI (TV)" and len(guide.services) == 15
    assert p.epg_bouquet == p.bouquets[4][1]
    ref = guide.services[2].ref
    guide.zapFunc(ref)
    assert box.sl.servicePath == [box.sl.bouquet_root, p.bouquets[4][1]]
    assert box.session.nav.getCurrentlyPlayingServiceReference() == ref
    guide.exit()
    box.run()
    assert box.session.dialogs() == [box.session.infobar] and p.dlg_stack == []
    assert p.bouquetSel is None and box.cleanups == 1 and p.Session is None and sel not in p.dlg_stack


@pytest.mark.parametrize("start, direction, target", [
    ("favourites", -1, "bbc"),   # wraps past the dangling entry
    ("bbc", 1, "favourites"),
    ("orf", 1, "srg"),
])
def test_stepping_over_the_real_bouquets(real_box, start, direction, target):
    box = real_box()
    box.show(None)
    box.sl.enterPath([b[1] for b in box.sl.getBouquetList() if file_of(b[1]) == start][0])
    box.main()
    guide = box.top
    guide.bouquetChangeCB(direction, guide)
    assert file_of(box.p.man_bouquets) == target and file_of(box.p.epg_bouquet) == target
    assert len(guide.loads[0]) == COUNTS[FILES.index(target)]
    assert sids(guide.loads[0]) == sids(box.p.getBouquetServices(box.p.epg_bouquet))
