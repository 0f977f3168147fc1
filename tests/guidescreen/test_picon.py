"""Picon of the selected row: looked up 700 ms after the selection enters a
service, decoded by the screen's picture loader, hidden when there is none."""
import shutil

import pytest

from conftest import REPO, needs_pillow
from displayhelp import T, make_guide, ref, guidebox  # noqa: F401

GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.sport.tv" ORDER BY bouquet'
PNG = REPO / "joviraTVGuide" / "Pic" / "ZebPicons.png"


@pytest.fixture
def picons(plugin, monkeypatch, tmp_path):
    """The search module's picon lookup over a folder of this test: a service
    whose file exists gets it, others get the path of a missing file. Every
    reference asked for is kept in `asked`."""
    folder = tmp_path / "picon"
    folder.mkdir()

    class Picons(dict):
        def path(self, refstr):
            return str(folder / (refstr.replace(":", "_").rstrip("_") + ".png"))

        def give(self, refstr, source=PNG):
            shutil.copy(str(source), self.path(refstr))
            return self.path(refstr)

    p = Picons()
    p.asked = []

    def rutapiconS(refstr):
        p.asked.append(refstr)
        return p.get(refstr, p.path(refstr))

    monkeypatch.setattr(plugin, "rutapiconS", rutapiconS)
    return p


def shown(g):
    return g.visible("img_picon"), g.visible("tapa_picon")


def test_picon_arrives_700ms_after_the_row_is_entered(make_guide, picons):
    picons.give(ref(2))
    g = make_guide(services=(1, 2))
    g.run(700)
    assert shown(g) == (False, False)  # no picon for the first row
    g.grid.instance.moveSelectionTo(1)
    g.run(699)
    assert shown(g) == (False, False)
    g.run(1)
    assert shown(g) == (True, True)
    pix = g.screen["img_picon"].instance.pixmap
    size = g.screen["img_picon"].instance.size()
    assert pix.source == picons.path(ref(2)) and (pix.size().width(), pix.size().height()) == \
        (size.width(), size.height())
    g.grid.instance.moveSelectionTo(0)  # to a row without one: gone at once, and stays gone
    assert shown(g) == (False, False)
    g.run(2000)
    assert shown(g) == (False, False)


@pytest.mark.parametrize("steps", [
    ["row"],
    ["row", "event"],                  # another event of the row before the lookup ran
    ["row", "event", "event"],
    ["row", "event", "row", "event"],  # on to a third row, then within it
])
def test_resting_selection_ends_with_its_rows_picon(make_guide, picons, steps):
    for n in (2, 3):
        picons.give(ref(n))
    two = [(20, "A", T, 1800, 0), (21, "B", T + 1800, 1800, 0), (22, "C", T + 3600, 1800, 0)]
    g = make_guide(services=(1, 2, 3), events={2: two, 3: two})
    g.run(700)
    row = 0
    for step in steps:
        if step == "row":
            row += 1
            g.grid.instance.moveSelectionTo(row)
        else:
            g.grid.selEntry(1)
        g.run(300)
    assert shown(g) == (False, False)
    g.run(700)
    assert shown(g) == (True, True)
    assert g.screen["img_picon"].instance.pixmap.source == picons.path(ref(row + 1))


def test_fallback_picon_counts_as_none(make_guide, picons, tmp_path):
    fallback = tmp_path / "picon_default.png"
    shutil.copy(str(PNG), str(fallback))
    picons[ref(1)] = str(fallback)
    g = make_guide(services=(1,))
    g.screen["img_picon"].show()
    g.screen["tapa_picon"].show()
    g.screen.actualizapiconT()
    g.run(700)
    assert shown(g) == (False, False)


@needs_pillow  # without it the stand-in reads only the header, which is whole
def test_undecodable_picon_hides_both(make_guide, picons, tmp_path):
    bad = tmp_path / "bad.png"
    bad.write_bytes(b"\x89PNG\r\n\x1a\n" + b"broken" * 10)
    picons[ref(1)] = str(bad)
    g = make_guide(services=(1,))
    g.screen["img_picon"].show()
    g.screen["tapa_picon"].show()
    g.run(700)
    assert shown(g) == (False, False)


def test_group_row_shows_the_best_member(make_guide, picons):
    member = ref(5)  # first member of alternatives.sport.tv
    picons.give(member)
    g = make_guide(services=[GROUP])
    g.run(700)
    assert shown(g) == (True, True)
    assert g.screen["img_picon"].instance.pixmap.source == picons.path(member)


def test_fill_restarts_the_lookup_for_the_same_row(make_guide, picons):
    picons.give(ref(1))
    g = make_guide(services=(1,))
    g.run(1000)
    assert shown(g) == (True, True)
    g.screen["img_picon"].hide()
    g.screen["tapa_picon"].hide()
    g.screen.actualizapiconT()  # re-armed whatever the state: the same row's picon again
    g.run(699)
    assert shown(g) == (False, False)
    g.run(1)
    assert shown(g) == (True, True)


def test_timer_without_rows_changes_nothing(make_guide, picons):
    g = make_guide(services=())
    del picons.asked[:]
    g.screen["img_picon"].show()
    g.screen.actualizapiconT()
    g.run(700)
    assert g.visible("img_picon") and picons.asked == []


def test_exit_while_the_lookup_is_pending(make_guide, picons):
    picons.give(ref(2))
    g = make_guide(services=(1, 2))
    g.grid.instance.moveSelectionTo(1)
    assert g.screen.picontimer.isActive()
    g.box.action("Ccancel")
    g.run(1000)  # the timer fires into the closed guide: nothing to do, no failure
    assert g.session.current_dialog is not g.screen


def test_failing_lookup_propagates(plugin, monkeypatch, make_guide, picons):
    def broken(refstr):
        raise RuntimeError("picons")

    g = make_guide(services=(1,))
    monkeypatch.setattr(plugin, "rutapiconS", broken)
    with pytest.raises(RuntimeError, match="picons"):
        g.screen.actualizapicon()
