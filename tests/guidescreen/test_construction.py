"""The guide screen as its constructor leaves it: state, widgets, key maps,
timers, and the skin and keymap that go with it."""
import time
import xml.etree.ElementTree as ET

import pytest

from conftest import REPO, needs_pillow
from guidebox import W, guidebox, sref  # noqa: F401

SKINS = REPO / "joviraTVGuide" / "skins"

HIDDEN = ["list", "selector", "selectorservice", "selectorpixmap", "selector_r", "genero",
          "sitimer", "tapa_picon"]
SHOWN = ["key_red", "key_green", "key_yellow", "key_blue", "key_rw", "key_ch", "key_info",
         "key_menu", "nom_lista", "timeline_text", "timeline0", "timeline1", "timeline2",
         "timeline3", "timeline4", "timeline5", "timeline_now", "date", "nom_canal", "espera",
         "img_gen", "img_picon"]
WIDGETS = SHOWN + HIDDEN

# (map, action, method, help text without translation or None)
KEYMAP = [
    ("actions01", "CnextBouquet", "key2", "Page Down"),
    ("actions01", "CprevBouquet", "key8", "Page Up"),
    ("actions0", "CBack", "prevPressed2", "Go to -4h."),
    ("actions0", "CFwd", "nextPressed2", "Go to +4h."),
    ("actions1", "COK", "zap", "Zap and Exit"),
    ("actions1", "Ccancel", "ZebClose", "Exit"),
    ("actions1", "CInfo", "infoKeyPressed", "Show Event Information"),
    ("actions2", "C1", "key5", "Go top"),
    ("actions2", "C2", "key9", "Go to prime time"),
    ("actions2", "C3", "enterDateTime", "Enter Date Time"),
    ("actions2", "C4", "ZebSearch", "Search in EPG"),
    ("actions2", "C5", "inet", "Search in Internet Database movies"),
    ("actions2", "C6", "ZebBouquetlist", "Select bouquet list"),
    ("actions20", "C7", "prevPressed", "Go to -24h."),
    ("actions20", "C9", "nextPressed", "Go to +24h."),
    ("actions3", "CRecord", "record_manager", "Show timer list"),
    ("actions3", "CRed", "zapTo", "Zap to selected channel"),
    ("actions3", "CGreen", "timerAdd", "Add record timer"),
    ("actions3", "CYellow", "ZebInfo", "Show current Channel single EPG"),
    ("actions3", "CBlue", "MenuBuscar", "Search in epg list or internet movie database"),
    ("actions30", "CMenu", "MenuOpciones", "Show options menu"),
    ("actions30", "Cpvr", "cambiaVista", "Show/Hide channels picons"),
    ("actions4", "Cup", "kup", None),
    ("actions4", "Cdown", "kdown", None),
    ("actions4", "Cleft", "leftPressed", None),
    ("actions4", "Cright", "rightPressed", None),
    ("actions4", "C0", "showHelp", None),
    ("actions4", "C8", "infoKeyPressed", None),
    ("actions4", "power", "apagar", None),
]
MAPS = ["actions01", "actions0", "actions1", "actions2", "actions20", "actions3", "actions30",
        "actions4"]


def construct(box, *args, **kw):
    """A guide built directly, as the host's open would build it, without opening it."""
    return box.p.joviraTVGuide(box.session, *args, **kw)


def test_state_after_construction(guidebox):
    box = guidebox(load=False)
    services = box.p.getBouquetServices(box.p.epg_bouquet)
    g = construct(box, services)
    assert g.zapFunc is None and g.bouquetChangeCB is None
    assert g.services is services
    assert g["nom_lista"].getText() == ""
    assert (g.poslistax, g.poslistay) == (-1, -1)
    assert g.closeRecursive is False and g.iniciadoLista is True
    assert g.key_green_choice == g.EMPTY == 0 and (g.ADD_TIMER, g.REMOVE_TIMER) == (1, 2)
    assert g.oldservice is None and g.session is box.session
    assert g.getTitle() == "Electronic Programa Guide (EPG)"
    assert g.time_lines == [g["timeline%d" % i] for i in range(6)]
    assert all(g.time_lines[i] is g["timeline%d" % i] for i in range(6))
    assert type(g["timeline_text"]).__name__ == "TimelineText"
    assert type(g["Event"]).__name__ == "Event"
    assert [name for name in WIDGETS if not g[name].visible] == HIDDEN
    assert g["espera"].getText() == "Loading epg data..."
    captions = [g[k].getText() for k in ("key_red", "key_green", "key_yellow", "key_blue", "key_rw",
                                         "key_ch", "key_info", "key_menu")]
    assert captions == ["Zap", "Timer", "Channel EPG", "Search...", "4h.", "Page", "Event Info",
                        "Options"]
    assert g.onShow == [g.almostrar]
    assert g.onLayoutFinish == [] and g.onClose == [] and g.onExecBegin == []
    # the ruler's timer runs from construction on; the others wait for their callers
    assert g.updateTimelineTimer.isActive()
    assert not g.picontimer.isActive() and not g.cargaguia.isActive() and not g.timeract.isActive()
    assert g.updateTimelineTimer.callback == [g.moveTimeLines]
    assert g.picontimer.callback == [g.actualizapicon]
    assert g.cargaguia.callback == [g.onCreate]
    assert g.timeract.callback == [g.actualizaclock]
    assert g.picloadpicon.PictureData.get() == [g.pintaPicon]


def test_grid_list_and_published_list(guidebox):
    box = guidebox(load=False)
    g = box.guide
    grid = g["list"]
    assert type(grid).__name__ == "ZebEPGList"
    assert box.p.ZebList is grid
    assert grid.onSelChanged == [g.onSelectionChanged]
    assert grid.timer is box.session.nav.RecordTimer
    assert grid.time_epoch == 240 and grid.epgcache is None
    # a second guide takes the published list over
    g2 = construct(box, g.services, box.p.zapToService, None, "Other")
    assert box.p.ZebList is g2["list"] and g2["list"] is not grid
    assert g2["nom_lista"].getText() == "Other"


def test_opened_by_the_entry_flow(guidebox):
    box = guidebox(load=False)
    g = box.guide
    p = box.p
    assert list(p.dlg_stack) == [g]
    assert g.zapFunc is p.zapToService and g.bouquetChangeCB is p.changeBouquetCB
    assert g["nom_lista"].getText() == "News"
    assert [s.ref.getData(1) for s in g.services] == [1, 2, 3]


@pytest.mark.parametrize("clock, expected", [
    ((20, 7, 59), (20, 0, 0)),
    ((20, 15, 0), (20, 15, 0)),
    ((0, 0, 0), (0, 0, 0)),
    ((23, 59, 59), (23, 45, 0)),
])
def test_ask_time_is_now_rounded_down_to_15_minutes(guidebox, monkeypatch, clock, expected):
    box = guidebox(load=False)
    at = lambda hms: time.mktime((2026, 3, 10) + hms + (0, 0, -1))  # noqa: E731
    fraction = 0.25 if clock[2] else 0.0
    monkeypatch.setattr(box.p, "time", lambda: at(clock) + fraction)
    g = construct(box, [])
    assert g.ask_time == at(expected)
    if not fraction:
        assert g.ask_time == at(clock)


def test_key_maps(guidebox):
    box = guidebox(load=False)
    g = box.guide
    help_entries = []
    for name in MAPS:
        amap = g[name]
        assert type(amap).__name__ == "HelpableActionMap"
        assert amap.contexts == ["CTVGuideActions"] and amap.prio == -1
    for map_name, action, method, _help in KEYMAP:
        assert g[map_name].actions[action] == getattr(g, method), action
    # one help entry per map, in order of creation, actions in table order
    own = [e for e in g.helpList if e[0] in [g[m] for m in MAPS]]
    assert [e[0] for e in own] == [g[m] for m in MAPS]
    for amap, context, actions in own:
        assert context == "CTVGuideActions"
        help_entries += actions
    assert help_entries == [(a, h) for _, a, _, h in KEYMAP]
    assert sum(1 for _, h in help_entries if h is not None) == 22
    assert sorted(set(g[m].actions) for m in MAPS) == sorted(
        set(a for m2, a, _, _ in KEYMAP if m2 == m) for m in MAPS)


def test_help_texts_are_built_from_translated_pieces(guidebox, monkeypatch):
    box = guidebox(load=False)
    table = {"Go to -24h.": "Ir a -24h. (24)", "Go to +24h.": "Adelante un día",
             "Show": "Ver", "Hide": "Ocultar", "channels picons": "logos",
             "Search": "Buscar", "Loading epg data...": "Cargando..."}
    monkeypatch.setattr(box.p, "_", lambda t: table.get(t, t))
    g = construct(box, [])
    texts = dict(a for e in g.helpList if e[0] in [g[m] for m in MAPS] for a in e[2])
    assert texts["CBack"] == "Ir a -4h. (4)"  # every 24 of the translation
    assert texts["CFwd"] == "Adelante un día"  # a translation without 24 stays
    assert texts["C7"] == "Ir a -24h. (24)"
    assert texts["Cpvr"] == "Ver/Ocultar logos"
    assert g["key_blue"].getText() == "Buscar..."
    assert g["espera"].getText() == "Cargando..."


def test_a_failing_step_propagates_through_the_open(guidebox, monkeypatch):
    box = guidebox(load=False)

    def broken(*args, **kwargs):
        raise RuntimeError("no key maps today")

    monkeypatch.setattr(box.p, "HelpableActionMap", broken)
    before = box.p.ZebList
    with pytest.raises(RuntimeError, match="no key maps today"):
        box.p.openBouquetEPG(box.p.epg_bouquet)
    # the grid list was made before the key maps: the list is published already
    assert box.p.ZebList is not before and type(box.p.ZebList).__name__ == "ZebEPGList"
    assert box.top is box.guide


def test_a_step_failing_after_the_minute_timer_started_stops_it(guidebox, monkeypatch):
    # the timer would call the ruler of a screen that never filled its grid,
    # and an exception in a timer callback stops the box's user interface
    box = guidebox()
    made = []
    real = box.p.eTimer

    def fourth_fails():
        if len(made) == 3:  # timeract, the constructor's last step
            raise RuntimeError("no more timers")
        made.append(real())
        return made[-1]

    monkeypatch.setattr(box.p, "eTimer", fourth_fails)
    with pytest.raises(RuntimeError, match="no more timers"):
        box.p.openBouquetEPG(box.p.epg_bouquet)
    assert not any(t.isActive() for t in made)
    assert box.top is box.guide
    box.run(3 * 60000)


class HostError(Exception):
    pass


def _fail(*args, **kwargs):
    raise HostError("open failed")


@pytest.mark.parametrize("step", ["skin", "grid widget hook", "execBegin"])
def test_an_open_failing_after_the_constructor_leaves_nothing_behind(guidebox, monkeypatch,
                                                                     step):
    # The guide is never shown nor closed: its minute timer would call the ruler
    # of a grid that never filled (fatal in a timer), and ZebList would keep it.
    import skin
    box = guidebox()
    before = box.p.ZebList
    made = []
    real = box.p.eTimer

    def timer():
        made.append(real())
        return made[-1]

    monkeypatch.setattr(box.p, "eTimer", timer)
    if step == "skin":
        read = skin.readSkin

        def read_skin(screen, *args, **kwargs):
            if isinstance(screen, box.p.joviraTVGuide):
                _fail()
            return read(screen, *args, **kwargs)

        monkeypatch.setattr(skin, "readSkin", read_skin)
    elif step == "grid widget hook":
        monkeypatch.setattr(box.p.ZebEPGList, "postWidgetCreate", _fail)
    else:
        monkeypatch.setattr(box.p.joviraTVGuide, "execBegin", _fail)
    with pytest.raises(HostError):
        box.p.openBouquetEPG(box.p.epg_bouquet)
    assert len(made) == 4 and not any(t.isActive() for t in made)
    assert box.p.ZebList is before
    box.run(3 * 60000)


def _skin_widgets(path):
    root = ET.parse(path).getroot()
    screens = [s for s in root.findall("screen") if s.get("name") == "joviraTVGuide"]
    assert len(screens) == 1
    return [w.get("name") for w in screens[0].iter("widget") if w.get("name")]


@pytest.mark.parametrize("skin", ["skins.xml", "skinsHD.xml"])
def test_skin_has_an_element_for_every_widget(guidebox, skin):
    box = guidebox(load=False)
    g = box.guide
    from Components.GUIComponent import GUIComponent
    widgets = sorted(k for k, v in g.items() if isinstance(v, GUIComponent))
    assert widgets == sorted(WIDGETS)
    named = _skin_widgets(SKINS / skin)
    assert sorted(named) == sorted(WIDGETS)
    assert len(named) == len(set(named))


def test_keymap_binds_every_action():
    root = ET.parse(REPO / "joviraTVGuide" / "keymap.xml").getroot()
    bound = {k.get("mapto") for m in root.findall("map") if m.get("context") == "CTVGuideActions"
             for k in m.iter("key")}
    assert {a for _, a, _, _ in KEYMAP} <= bound


def test_help_key_opens_the_key_help_of_the_guide(guidebox):
    box = guidebox()
    g = box.guide
    assert box.key("KEY_0") == ("CTVGuideActions", "C0")
    assert type(box.top).__name__ == "HelpMenu" and box.top.helplist is g.helpList
    box.top.close()
    box.run()
    assert box.top is g


def test_page_keys_do_not_change_the_bouquet(guidebox):
    box = guidebox()
    g = box.guide
    steps = []
    g.bouquetChangeCB = lambda d, epg: steps.append(d)
    services = g.services
    for action in ("CnextBouquet", "CprevBouquet"):
        box.action(action)
        box.run(100)
    assert steps == [] and g.services is services


def _box(element):
    x, y = (int(v) for v in element.get("position").split(","))
    w, h = (int(v) for v in element.get("size").split(","))
    return x, y, w, h


@needs_pillow
@pytest.mark.parametrize("skin, bar_top", [("skins.xml", 664), ("skinsHD.xml", 996)])
def test_key_captions_fit_the_key_bar(guidebox, monkeypatch, skin, bar_top):
    # the captions in English and Spanish, measured with the font the stand-in draws with
    import gettext
    from conftest import BOX_PYTHON
    from e2box.screenshot import _font
    box = guidebox(load=False)
    locale = BOX_PYTHON / "Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/locale"
    spanish = gettext.translation("joviraTVGuide", str(locale), languages=["es"])
    guides = [construct(box, [])]
    monkeypatch.setattr(box.p, "_", spanish.gettext)
    guides.append(construct(box, []))
    assert guides[1]["key_green"].getText() != guides[0]["key_green"].getText()
    screen = [s for s in ET.parse(SKINS / skin).getroot().findall("screen")
              if s.get("name") == "joviraTVGuide"][0]
    width = int(screen.get("size").split(",")[0])
    bar = sorted((_box(e), e) for e in screen if e.get("position")
                 and _box(e)[1] > bar_top and _box(e)[2] < width)
    keys = [e.get("name") for _, e in bar if e.get("name")]
    assert keys == ["key_red", "key_green", "key_yellow", "key_blue", "key_rw", "key_ch", "key_info",
                    "key_menu"]
    for ((x, _, w, _), e), ((nx, _, _, _), _) in zip(bar, bar[1:] + [((width, 0, 0, 0), None)]):
        assert x + w <= nx, "%s overlaps its neighbour" % (e.get("name") or e.get("text"))
        if not e.get("font"):
            continue
        face, size = e.get("font").split(";")
        name = e.get("name")
        texts = [g[name].getText() for g in guides] if name else [e.get("text")]
        for text in texts:
            assert _font(face, int(size)).getlength(text) <= w, (skin, text)
