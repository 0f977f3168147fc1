"""Rows by service reference: alternatives groups resolved to the member that
plays, the row of a service, and moving the list box there."""
import shutil

import pytest

from conftest import REPO
from gridhelp import Answer, T, ev, make_grid, ref  # noqa: F401

# The settings fixture's alternatives group: members 5 and 6, 5 playable first.
GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.sport.tv" ORDER BY bouquet'
EMPTY_GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.none.tv" ORDER BY bouquet'


@pytest.fixture(autouse=True)
def channel_settings(tmp_path, monkeypatch):
    folder = tmp_path / "enigma2"
    shutil.copytree(str(REPO / "tests" / "fixtures" / "settings"), str(folder))
    (folder / "alternatives.none.tv").write_text("#NAME Nothing\n")
    monkeypatch.setenv("E2_CONFIG_DIR", str(folder))


def sref(n):
    from enigma import eServiceReference
    return eServiceReference(ref(n))


def rows_grid(make_grid, *refs):
    """A list whose rows hold these reference strings, in order."""
    g = make_grid()
    g.epgcache = Answer([(r, "n%d" % i) + ev(i + 1, "t", T, 600) for i, r in enumerate(refs)])
    g.fillZebTVGuide([], T)
    return g


@pytest.mark.parametrize("laref,expected", [
    (ref(4), ref(4)),
    (GROUP, ref(5)),
    (EMPTY_GROUP, EMPTY_GROUP),            # no member: the group's own string
    ("no reference at all", "no reference at all"),
    ("", ""),
    (None, None),
    (5, 5),
])
def test_best_playable_member(plugin, laref, expected):
    got = plugin.ZebEPGList().getmejor(laref)
    assert got == expected
    if expected == laref:
        assert got is laref


def test_best_playable_member_never_raises(plugin, monkeypatch):
    def boom(*a):
        raise KeyboardInterrupt("even this")
    monkeypatch.setattr(plugin, "getBestPlayableServiceReference", boom)
    assert plugin.ZebEPGList().getmejor(laref=GROUP) == GROUP
    monkeypatch.setattr(plugin, "getBestPlayableServiceReference", lambda *a: object())
    assert plugin.ZebEPGList().getmejor(GROUP) == GROUP


def test_group_asked_with_an_empty_reference_and_true(plugin, monkeypatch):
    seen = []

    class Member(object):
        def toString(self):
            return "member"

    def best(group, ignore, simulate):
        seen.append((group.toString(), ignore.valid(), simulate))
        return Member()
    monkeypatch.setattr(plugin, "getBestPlayableServiceReference", best)
    assert plugin.ZebEPGList().getmejor(GROUP) == "member"
    assert seen == [(GROUP, 0, True)]


def test_move_to_service(make_grid):
    g = rows_grid(make_grid, ref(1), GROUP, ref(3), ref(3))
    g.moveToService(sref(3))
    assert g.instance.getCurrentIndex() == 2 and g.cur_service[0] == ref(3)
    # a group row is found by the member that plays, not by the group
    g.moveToService(sref(5))
    assert g.instance.getCurrentIndex() == 1 and g.cur_service[0] == GROUP
    g.moveToService(sref(1))
    from enigma import eServiceReference
    g.moveToService(eServiceReference(GROUP))
    assert g.instance.getCurrentIndex() == 0
    g.moveToService(sref(9))
    assert g.instance.getCurrentIndex() == 0
    assert g.moveToService(serviceref=None) is None


def test_index_from_service(make_grid):
    from enigma import eServiceReference
    g = rows_grid(make_grid, ref(1), GROUP, ref(3), ref(3))
    assert g.getIndexFromService(sref(3)) == 2
    assert g.getIndexFromService(eServiceReference(GROUP)) == 1
    assert g.getIndexFromService(sref(5)) is None
    assert g.getIndexFromService(serviceref=sref(1)) == 0
    assert g.getIndexFromService(None) is None


def test_serviceref_is_asked_once_a_row(make_grid):
    asked = []

    class Ref(object):
        def toString(self):
            asked.append(1)
            return ref(3)
    g = rows_grid(make_grid, ref(1), ref(2), ref(3), ref(4))
    g.moveToService(Ref())
    assert len(asked) == 3
    del asked[:]
    assert g.getIndexFromService(Ref()) == 2 and len(asked) == 3


def test_empty_rows_ask_nothing_and_bad_references_raise(plugin, make_grid):
    g = rows_grid(make_grid)
    g.moveToService(object())
    assert g.getIndexFromService(object()) is None
    g = rows_grid(make_grid, ref(1))
    with pytest.raises(AttributeError):
        g.moveToService(object())
    with pytest.raises(AttributeError):
        g.getIndexFromService(object())
    # before the first fill, and without a list box, there is nothing to move
    lone = plugin.ZebEPGList()
    assert lone.moveToService(sref(1)) is None and lone.getIndexFromService(sref(1)) is None


def test_set_current_index(plugin, make_grid):
    lone = plugin.ZebEPGList()
    assert lone.setCurrentIndex(3) is None
    g = rows_grid(make_grid, ref(1), ref(2), ref(3), ref(4))
    g.setCurrentIndex(index=3)
    assert g.instance.getCurrentIndex() == 3 and g.cur_service[0] == ref(4)
    with pytest.raises(TypeError):
        g.setCurrentIndex("x")


def test_playing_member_marks_the_group_row(plugin, make_grid, monkeypatch):
    cfg = plugin.config.plugins.joviraTVGuide
    monkeypatch.setattr(cfg.show_picons, "value", False)
    g = rows_grid(make_grid, GROUP)
    g.recalcEntrySize()
    g.curr_refzeb = sref(5)
    assert g.buildEntry(GROUP, "Sport", None)[2][5] is g.ZebPiconsSelect
    g.curr_refzeb = sref(6)
    assert g.buildEntry(GROUP, "Sport", None)[2][5] is g.ZebPicons
