"""Bouquet stepping from an open guide: through the open selector, or with
wrap-around through the bouquets that hold services."""
import pytest

from flowbox import bref, file_of, make_box, sids  # noqa: F401

THREE = ["news", "sport", "music"]


def step(box, direction):
    guide = box.top
    assert guide.bouquetChangeCB(direction, guide) is None
    return guide


# Without selector: n bouquets with services, the guide on `start` ("sub" is
# not among them), the step, and the bouquet it loads.
@pytest.mark.parametrize("bouquets, start, direction, target", [
    (THREE, "news", 1, "sport"),
    (THREE, "news", -1, "music"),
    (THREE, "sport", 1, "music"),
    (THREE, "sport", -1, "news"),
    (THREE, "music", 1, "news"),
    (THREE, "music", -1, "sport"),
    (["news"], "news", 1, "news"),
    (["news"], "news", -1, "news"),
    (THREE, "sub", 1, "news"),
    (THREE, "sub", -1, "sport"),
    (["music"], "sub", 1, "music"),
    (["music"], "sub", -1, "music"),
    (THREE, "news", 5, "sport"),    # any positive value is next
    (THREE, "news", 0, "music"),    # anything else is previous
])
def test_step_without_selector(make_box, bouquets, start, direction, target):
    box = make_box(bouquets=bouquets + ["empty"], show=start)
    box.main()
    guide = step(box, direction)
    assert [file_of(b[1]) for b in box.p.zeb_bouquets] == bouquets
    assert box.p.man_bouquets == bref(target) and box.p.epg_bouquet == bref(target)
    assert len(guide.loads) == 1
    assert sids(guide.loads[0]) == sids(box.p.getBouquetServices(bref(target)))
    assert guide.bouquetname == box.db().bouquet("userbouquet.%s.tv" % start).name  # name kept


def test_steps_walk_around(make_box):
    box = make_box(bouquets=THREE, show="news")
    box.main()
    seen = []
    for _ in range(4):
        step(box, 1)
        seen.append(file_of(box.p.epg_bouquet))
    assert seen == ["sport", "music", "news", "sport"]


def test_target_that_lost_its_services(make_box):
    box = make_box(bouquets=THREE, show="news")
    box.main()
    box.db().bouquet("userbouquet.sport.tv").entries[:] = []
    for _ in range(2):
        guide = step(box, 1)
        assert box.p.man_bouquets == bref("news") and box.p.epg_bouquet == bref("news")
        assert guide.loads == []
    step(box, -1)
    assert box.p.man_bouquets == bref("music") and len(guide.loads) == 1


def test_no_bouquet_with_services(make_box):
    # The host had no bouquet with services when `main` ran: stepping does nothing.
    box = make_box(bouquets=["empty", "markers"], show="news")
    box.main()
    step(box, 1)
    step(box, -1)
    assert box.p.man_bouquets == bref("news") and box.p.epg_bouquet == bref("news")
    assert box.top.loads == []


# With the selector: its highlight moves (wrap-around on), the guide loads the
# highlighted bouquet, man_bouquets stays where main put it.
@pytest.mark.parametrize("opened_at, moved, direction, target", [
    (0, 0, 1, "sport"),
    (0, 0, -1, "gone"),     # wraps to the last entry, which has no services: nothing loads
    (4, 1, 1, "news"),      # highlight on the last entry: wraps to the first
    (4, 0, 1, "gone"),
    (1, 0, -1, "news"),
    (1, 0, 1, "empty"),     # no services: nothing loads
])
def test_step_with_selector(make_box, opened_at, moved, direction, target):
    box = make_box()
    box.main()
    sel = box.top
    for _ in range(opened_at):
        sel.down()
    box.key("ok")
    guide = box.top
    for _ in range(moved):
        sel.down()
    before = box.p.epg_bouquet
    step(box, direction)
    assert file_of(sel.getCurrent()) == target
    assert box.p.man_bouquets == box.sl.bouquet_root
    services = box.p.getBouquetServices(bref(target))
    if services:
        assert box.p.epg_bouquet == bref(target) and sids(guide.loads[-1]) == sids(services)
    else:
        assert box.p.epg_bouquet == before and guide.loads == []


def test_selector_steps_on_past_an_empty_bouquet(make_box):
    box = make_box()
    box.main()
    sel = box.top
    sel.down()
    box.key("ok")  # sport
    guide = box.top
    step(box, 1)   # empty: nothing loads, the highlight stays on it
    step(box, 1)   # markers: nothing
    step(box, 1)   # music
    assert file_of(sel.getCurrent()) == "music" and box.p.epg_bouquet == bref("music")
    assert len(guide.loads) == 1


def test_selector_with_one_bouquet_from_inside_a_guide(make_box):
    box = make_box(bouquets=["news"], show="news")
    box.main()
    guide = box.top
    guide.bouquetList()
    sel = box.top
    box.key("ok")
    guide2 = box.top
    for d in (1, -1):
        step(box, d)
        assert file_of(sel.getCurrent()) == "news"
    assert len(guide2.loads) == 2 and guide.loads == []
