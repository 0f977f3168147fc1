"""The guide asks the host in the order its steps are written: when two host
calls of one step both fail, the first one's error is the one that
propagates; where the calls are only seen, they are seen in reading order."""
import pytest

from displayhelp import H, T, guidebox, make_guide, ref  # noqa: F401


def raising(error):
    def fail(*args):
        raise error
    return fail


class Size(object):
    """A widget size whose width and height fail with errors of their own."""

    def width(self):
        raise ValueError("width")

    def height(self):
        raise KeyError("height")


def grid_values_unbound(g, p, mp):
    mp.delattr(p, "prev_time_period")
    mp.delattr(p, "overjump")
    return lambda: p.joviraTVGuide(g.session, g.screen.services), NameError, "prev_time_period"


def selector_names_unbound(g, p, mp):
    mp.delattr(p, "closed")
    mp.delattr(p, "openBouquetEPG")
    return g.screen.ZebBouquetlist, NameError, "'closed'"


def prime_time_unbound(g, p, mp):
    mp.delattr(p, "ZebPrimetime1")
    mp.delattr(p, "ZebPrimetime2")
    return g.screen.key9, NameError, "ZebPrimetime1"


def label_width_first(g, p, mp):
    mp.delattr(p, "zeb_left16")
    mp.setattr(g.screen["nom_lista"].instance, "size", raising(KeyError("height")))
    return g.screen.reajusta, NameError, "zeb_left16"


def picon_width_first(g, p, mp):
    mp.setattr(g.screen["img_picon"].instance, "size", lambda: Size())
    return g.screen.onCreate, ValueError, "width"


def ruler_face_first(g, p, mp):
    mp.setattr(p, "fontHD", raising(ValueError("face")))
    mp.delattr(p, "Zeb_Timeline")
    return p.TimelineText, ValueError, "face"


def marker_after_its_place(g, p, mp):
    # xpos = (now - time_base) * width / window - marker width // 2
    class Width(object):
        def __floordiv__(self, n):
            return 900 // n

        def __rmul__(self, n):
            raise ValueError("place")

    class MarkerWidth(object):
        def __floordiv__(self, n):
            raise KeyError("marker")

    class Rect(object):
        def left(self):
            return 0

        def width(self):
            return Width()

    class MarkerSize(object):
        def width(self):
            return MarkerWidth()

    mp.setattr(g.grid, "getEventRect", lambda: Rect())
    mp.setattr(g.screen["timeline_now"].instance, "size", lambda: MarkerSize())
    return g.screen.moveTimeLines, ValueError, "place"


@pytest.mark.parametrize("setup", [grid_values_unbound, selector_names_unbound,
                                   prime_time_unbound, label_width_first, picon_width_first,
                                   ruler_face_first, marker_after_its_place])
def test_the_first_failure_propagates(make_guide, plugin, monkeypatch, setup):
    g = make_guide()
    run, error, text = setup(g, plugin, monkeypatch)
    with pytest.raises(error, match=text):
        run()


def ruler_sizes(g, p, mp, seen):
    def fhd(n, *more):
        seen.append(n)
        return n
    mp.setattr(p, "fhd", fhd)
    g.screen["timeline_text"].setEntries([(T, 10)])
    return [3, 1, 21, 1, 70, 25]


def picons_help(g, p, mp, seen):
    pieces = ["Show", "Hide", "channels picons"]
    mp.setattr(p, "_", lambda t: (t in pieces and seen.append(t)) or t)
    p.joviraTVGuide(g.session, g.screen.services).updateTimelineTimer.stop()
    return pieces


def overlay_entry(g, p, mp, seen):
    class Entry(object):
        def __getitem__(self, i):
            seen.append(i)
            return (None, "Film", T, H)[i]

    grid = g.grid
    mp.setattr(grid, "cur_service", (ref(1), "Alpha One", [Entry()]))
    mp.setattr(grid, "cur_event", 0)
    g.screen.posicionasel()
    return [0, 2, 3, 1]  # the event id for the channel name first, then the box, then the title


@pytest.mark.parametrize("run", [ruler_sizes, picons_help, overlay_entry])
def test_host_calls_are_made_in_reading_order(make_guide, plugin, monkeypatch, run):
    g = make_guide()
    seen = []
    expected = run(g, plugin, monkeypatch, seen)
    assert seen == expected
