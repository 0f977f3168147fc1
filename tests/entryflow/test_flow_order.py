"""The entry flow asks the host in the order its steps are written: when two
host calls or module names of one step both fail, the first one's error is
the one that propagates."""
import pytest

from flowbox import bref, make_box  # noqa: F401


class HostError(Exception):
    pass


def failing(*args, **kwargs):
    raise HostError("host call failed")


class Flags(object):
    """Stands for eServiceReference: both flags fail, each its own way."""

    @property
    def isDirectory(self):
        raise HostError("isDirectory")

    @property
    def isMarker(self):
        raise KeyError("isMarker")


class Entry(tuple):
    """A bouquet list entry whose reference cannot be read."""

    def __getitem__(self, i):
        raise HostError("entry")


def listing_flags(box, p, mp):
    mp.setattr(p, "eServiceReference", Flags())
    return lambda: p.getBouquetServices(bref("news")), HostError, "isDirectory"


def guide_names_unbound(box, p, mp):
    p.Session = box.session
    mp.delattr(p, "closed")
    mp.delattr(p, "changeBouquetCB")
    return lambda: p.openBouquetEPG(bref("news")), NameError, "'closed'"


def selector_names_unbound(box, p, mp):
    box.show(None)
    mp.delattr(p, "closed")
    mp.delattr(p, "openBouquetEPG")
    return box.main, NameError, "'closed'"


def zap_root_first(box, p, mp):
    box.main()
    mp.setattr(box.sl, "getRoot", failing)
    mp.delattr(p, "epg_bouquet")
    return lambda: p.zapToService(box.top.services[0].ref), HostError, "host call"


def step_entry_first(box, p, mp):
    box.main()
    p.zeb_bouquets.insert(0, Entry())
    mp.delattr(p, "man_bouquets")
    return lambda: p.changeBouquetCB(1, box.top), HostError, "entry"


@pytest.mark.parametrize("setup", [listing_flags, guide_names_unbound, selector_names_unbound,
                                   zap_root_first, step_entry_first])
def test_the_first_failure_propagates(make_box, monkeypatch, setup):
    box = make_box(show="news")
    run, error, text = setup(box, box.p, monkeypatch)
    with pytest.raises(error, match=text):
        run()
