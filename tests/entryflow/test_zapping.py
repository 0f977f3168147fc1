"""The zap function every guide gets: the channel list is made to show the
guide's bouquet, then the service is selected and played through the session."""
import pytest

from flowbox import bref, make_box, sref  # noqa: F401

ROOT_WITH_SERVICE = ['#SERVICE 1:0:1:7:1:1:C00000:0:0:0:']  # a service right in the list of bouquets


def path_names(box):
    from flowbox import file_of
    return [file_of(r) for r in box.sl.servicePath]


@pytest.mark.parametrize("guide_on, channel_list, service, path_after", [
    # the channel list already shows the guide's bouquet: its path stays as it is
    ("news", ["news"], 1, ["news"]),
    # another bouquet is shown: list of bouquets, then the guide's bouquet
    ("news", ["bouquets.tv", "sport"], 2, ["bouquets.tv", "news"]),
    ("news", ["bouquets.tv"], 0, ["bouquets.tv", "news"]),
    # the guide's bouquet is the list of bouquets itself: entered once
    ("bouquets.tv", ["bouquets.tv", "sport"], 0, ["bouquets.tv"]),
])
def test_zap_rebuilds_the_path(make_box, guide_on, channel_list, service, path_after):
    box = make_box(extra=ROOT_WITH_SERVICE if guide_on == "bouquets.tv" else ())
    box.show(None if guide_on == "bouquets.tv" else guide_on)
    box.main()
    guide = box.top
    assert box.p.epg_bouquet == (box.sl.bouquet_root if guide_on == "bouquets.tv" else bref(guide_on))
    box.sl.clearPath()
    for name in channel_list:
        box.sl.enterPath(box.sl.bouquet_root if name == "bouquets.tv" else bref(name))
    ref = guide.services[service].ref  # what the guide's zap commands hand over
    guide.zapFunc(ref)
    assert path_names(box) == path_after
    assert box.sl.getRoot() == box.p.epg_bouquet
    assert box.sl.getCurrentSelection() == ref
    assert box.session.nav.getCurrentlyPlayingServiceReference() == ref
    assert box.top is guide and box.p.Servicelist is box.sl


def test_zap_selects_then_zaps(make_box, monkeypatch):
    box = make_box(show="news")
    box.main()
    calls = []
    for name in ("clearPath", "enterPath", "setCurrentSelection", "zap"):
        orig = getattr(box.sl, name)
        monkeypatch.setattr(box.sl, name, lambda *a, _n=name, _o=orig: (calls.append(_n), _o(*a))[1])
    box.top.zapFunc(sref(3))
    assert calls == ["setCurrentSelection", "zap"]


def test_zap_none_does_nothing(make_box):
    box = make_box(show="sport")
    box.main()
    box.sl.clearPath()
    box.sl.enterPath(bref("news"))
    assert box.p.zapToService(None) is None
    assert path_names(box) == ["news"] and box.session.nav.played == []


def test_zap_an_alternatives_group(make_box):
    box = make_box(show="sport")
    box.main()
    group = box.top.services[1].ref
    box.p.zapToService(group)
    nav = box.session.nav
    assert nav.getCurrentlyPlayingServiceOrGroup() == group
    assert nav.getCurrentlyPlayingServiceReference() == sref(5)
