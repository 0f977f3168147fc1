"""The load cycle: the loading state of the first show, the deferred fill 100 ms
later, later shows, another bouquet's services, the layout and the view toggles."""
import pytest

from guidebox import DAY, HOUR, W, guidebox, service, sref  # noqa: F401

OVERLAY = ["selector", "selectorservice", "selectorpixmap"]


def visible(g, *names):
    return [bool(g[n].visible) for n in names]


def count_fills(monkeypatch, grid):
    fills = []
    fill = grid.fillZebTVGuide

    def counting(*args):
        fills.append(args)
        return fill(*args)

    monkeypatch.setattr(grid, "fillZebTVGuide", counting)
    return fills


def row_names(g):
    return [row[1] for row in g["list"].list]


def test_first_show_loads_100_ms_later(guidebox):
    box = guidebox(playing=2, load=False)
    g = box.guide
    grid = g["list"]
    assert g.iniciadoLista is False
    assert g["espera"].getText() == "Loading epg data..."
    assert visible(g, "list", "timeline_now", *OVERLAY, "selector_r") == [False] * 6
    assert g.cargaguia.isActive() and grid.list is None and grid.epgcache is None
    box.run(99)
    assert grid.list is None
    box.run(1)
    assert not g.cargaguia.isActive()
    assert grid.epgcache is box.cache
    assert grid.curr_refzeb == service(2) and service(2) != sref(2)
    assert row_names(g) == ["Alpha One", "Beta", "Gamma Renamed"]
    assert grid.getTimeBase() == W == g.ask_time
    assert grid.instance.getCurrentIndex() == 1  # the playing service's row
    assert g["espera"].getText() == " "
    assert visible(g, "list", *OVERLAY) == [True] * 4
    assert visible(g, "selector_r") == [False]
    # 20:07:30 lies in the window: the ruler shows the current-time marker
    assert visible(g, "timeline_now") == [True]


def test_later_shows_only_refresh_the_details(guidebox, monkeypatch):
    from Screens.MessageBox import MessageBox
    box = guidebox()
    g = box.guide
    fills = count_fills(monkeypatch, g["list"])
    refreshed = []
    monkeypatch.setattr(g, "actualizaclock", lambda: refreshed.append(1))
    for n in (1, 2):
        box.session.open(MessageBox, "on top")
        box.top.close()
        box.run(1000)
        assert box.top is g and refreshed == [1] * n
    assert fills == [] and g["espera"].getText() == " " and not g.cargaguia.isActive()


def test_nothing_playing(guidebox):
    box = guidebox(playing=None)
    grid = box.guide["list"]
    assert grid.curr_refzeb is None
    assert grid.instance.getCurrentIndex() == 0  # where the fill put it


def test_playing_service_of_another_bouquet(guidebox):
    box = guidebox(playing=4)
    grid = box.guide["list"]
    assert grid.curr_refzeb == sref(4)
    assert grid.instance.getCurrentIndex() == 0


def test_set_services_restarts_the_load_from_the_same_start(guidebox, monkeypatch):
    box = guidebox(playing=4)
    g = box.guide
    sport = box.p.getBouquetServices(box.p.bouquets[1][1])
    g.ask_time = W + DAY  # as a date jump to tomorrow 20:00 leaves it
    g.setServices(sport)
    assert g.services is sport and g.iniciadoLista is False
    assert g["espera"].getText() == "Loading epg data..."
    assert visible(g, "list", "timeline_now", *OVERLAY, "selector_r") == [False] * 6
    box.run(100)
    # the alternatives group is named as its first member, as the EPG cache answers it
    assert row_names(g) == ["Delta", "Epsilon"]
    assert g["list"].getTimeBase() == W + DAY
    assert g["list"].instance.getCurrentIndex() == 0
    # tomorrow's window does not hold now: the marker stays hidden
    assert visible(g, "list", "timeline_now") == [True, False]


def test_cache_already_set_is_kept(guidebox):
    from enigma import eEPGCache
    box = guidebox(load=False)
    g = box.guide
    other = eEPGCache()
    g["list"].epgcache = other
    box.run(100)
    assert g["list"].epgcache is other
    assert row_names(g) == ["Alpha One", "Beta", "Gamma Renamed"]
    assert all(row[2] is None for row in g["list"].list)  # the other cache is empty


def test_picon_decode_size_is_read_when_the_fill_runs(guidebox, monkeypatch):
    from enigma import eSize
    box = guidebox(load=False)
    g = box.guide
    paras = []
    monkeypatch.setattr(g.picloadpicon, "setPara", lambda *a: paras.append(a))
    g["img_picon"].instance.resize(eSize(120, 72))
    box.run(100)
    assert paras == [((120, 72, 1, 1, 1, 1, "#000000"),)]


def test_layout_worked_example(guidebox, monkeypatch):
    from enigma import ePoint
    box = guidebox(load=False)
    g = box.guide
    g["list"].instance.move(ePoint(40, 150))
    monkeypatch.setattr(box.p, "zeb_left16", 190)
    monkeypatch.setattr(box.p, "ZebEPGheight", 644)
    monkeypatch.setattr(box.p, "Zeb16", 46)
    g.reajusta()
    size = lambda n: (g[n].instance.size().width(), g[n].instance.size().height())  # noqa: E731
    assert size("list") == (1200, 644)
    assert size("nom_lista")[0] == 188
    assert size("nom_lista")[1] == 26  # keeps its skin height
    pos = g["espera"].instance.position()
    assert (pos.x(), pos.y()) == (230, 150) and size("espera") == (1010, 644)
    assert g["list"].l.getItemSize().height() == 46


@pytest.mark.parametrize("method, setting", [("cambiaVista", "show_picons"),
                                             ("cambiaColores", "show_colors")])
def test_view_toggle_flips_saves_and_refills_at_once(guidebox, monkeypatch, method, setting):
    from Components.config import config
    box = guidebox()
    g = box.guide
    section = config.plugins.joviraTVGuide
    entry = getattr(section, setting)
    saves = []
    monkeypatch.setattr(type(section), "save", lambda self: saves.append(self), raising=False)
    fills = count_fills(monkeypatch, g["list"])
    texts = []
    g["espera"].onChanged.append(lambda: texts.append(g["espera"].getText()))
    assert entry.value is True
    getattr(g, method)()
    assert entry.value is False and entry.saved_value == "False" and saves == [section]
    assert fills == [(g.services, W)] and texts == [" "]
    assert g["list"].visible and not g.cargaguia.isActive()
    getattr(g, method)()
    assert entry.value is True and len(fills) == 2


def test_picon_toggle_lays_out_before_the_refill(guidebox, monkeypatch):
    box = guidebox()
    g = box.guide
    p = box.p
    assert p.zeb_left16 == 220
    seen = []
    fill = g["list"].fillZebTVGuide

    def look(*args):
        seen.append((g["list"].instance.size().height(), g["nom_lista"].instance.size().width(),
                     g["espera"].instance.position().x(), g["list"].l.getItemSize().height()))
        return fill(*args)

    monkeypatch.setattr(g["list"], "fillZebTVGuide", look)
    first = (p.ZebEPGheight, p.zeb_left16)
    box.action("Cpvr")
    assert p.zeb_left16 == 190 and (p.ZebEPGheight, p.Zeb16) == (14 * 32, 32)
    assert seen == [(p.ZebEPGheight, 188, 40 + 190, p.Zeb16)]
    box.action("Cpvr")
    assert (p.ZebEPGheight, p.zeb_left16) == first
    assert seen[1] == (p.ZebEPGheight, 218, 40 + 220, p.Zeb16)


def test_refill_after_paging_starts_at_the_requested_time_again(guidebox):
    box = guidebox()
    g = box.guide
    grid = g["list"]
    grid.selEntry(2)
    g.moveTimeLines(True)
    assert grid.getTimeBase() == W + 4 * HOUR
    labels = [e[7] for e in g["timeline_text"].l.getList()[0][2::2]]
    assert labels[0] == "00:00"
    g.cambiaColores()
    assert grid.offs == 0 and grid.getTimeBase() == W
    assert grid.list[0][2][0][2] < W + 4 * HOUR  # rows of the 20:00 window
    labels = [e[7] for e in g["timeline_text"].l.getList()[0][2::2]]
    assert labels == ["20:00", "20:30", "21:00", "21:30", "22:00", "22:30", "23:00", "23:30"]
    assert g["timeline_now"].visible


def test_a_failing_query_stops_the_fill(guidebox):
    box = guidebox(load=False)
    g = box.guide

    class Broken(object):
        def lookupEvent(self, *args):
            raise RuntimeError("cache gone")

    g["list"].epgcache = Broken()
    with pytest.raises(RuntimeError, match="cache gone"):
        g.onCreate()
    assert g["espera"].getText() == "Loading epg data..." and not g["list"].visible


@pytest.mark.parametrize("jump", ["C2", "C1"])
def test_refill_after_a_jump_redraws_the_ruler_for_the_requested_time(guidebox, jump):
    # prime time (22:00), or now after the clock has passed the next quarter
    # hour (20:15): both re-anchor the window without changing ask_time
    box = guidebox()
    g = box.guide
    box.run(8 * 60000)
    box.action(jump)
    assert g["list"].getTimeBase() != W and g.ask_time == W
    g.cambiaColores()
    assert g["list"].getTimeBase() == W
    labels = [e[7] for e in g["timeline_text"].l.getList()[0][2::2]]
    assert labels == ["20:00", "20:30", "21:00", "21:30", "22:00", "22:30", "23:00", "23:30"]
