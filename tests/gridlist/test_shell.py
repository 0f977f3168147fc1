"""The list's frame: class body, constructor state, pixmaps, skin and widget
hooks, fonts, row height and the cell rectangles."""
import pytest

from gridhelp import make_grid  # noqa: F401

BODY = ["__init__", "applySkin", "isSelectable", "setOverjump_Empty", "setEpoch", "setEpoch2",
        "getEventFromId", "moveToService", "getIndexFromService", "setCurrentIndex",
        "getCurrentEventId", "getCurrent", "connectSelectionChanged",
        "disconnectSelectionChanged", "serviceChanged", "findBestEvent", "selectionChanged",
        "GUI_WIDGET", "setItemsPerPage", "setServiceFontsize", "setEventFontsize",
        "postWidgetCreate", "preWidgetRemove", "recalcEntrySize", "calcEntryPosAndWidthHelper",
        "calcEntryPosAndWidth", "getmejor", "buildEntry", "selEntry", "queryEPG",
        "fillZebTVGuide", "getEventRect", "getTimeEpoch", "getTimeBase", "resetOffset",
        "ZebPiconsdef", "ZebPiconsSelectdef", "ZebNowSdef", "ZebBackSdef", "ZebBackSdef2",
        "ZebRecSdef", "ZebRecRed"]

PIC = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/Pic/"


def test_class_body_in_order(plugin):
    from Components.EpgList import EPGList
    from enigma import eListbox
    cls = plugin.ZebEPGList
    assert [k for k in vars(cls) if not k.startswith("__") or k == "__init__"] == BODY
    assert cls.__bases__ == (EPGList,) and cls.GUI_WIDGET is eListbox
    g = cls(selChangedCB=None, timer="t", time_epoch=60, overjump_empty=False)
    assert (g.timer, g.time_epoch) == ("t", 60)


def test_constructor_defaults(plugin):
    g = plugin.ZebEPGList()
    assert (g.time_epoch, g.timer, g.onSelChanged, g.offs) == (120, None, [], 0)
    assert g.cur_event is None and g.cur_service is None and g.epgcache is None
    assert g.list is None and g.time_base is None and g.event_rect is None
    assert g.curr_refzeb is None and g.instance is None and g.type is plugin.ZebEPGList
    assert g.l._selectable_func is None and g.l._build == g.buildEntry
    assert not hasattr(g, "service_rect")
    assert (g.nowForeColor, g.foreColor, g.foreColor2, g.foreColorSelected,
            g.backColorSelected, g.foreColorService, g.foreColorServiceS, g.colorBordeService,
            g.colorBordeLista, g.colorBordeListaRec, g.colorBordeListaNow,
            g.anabordeListaBack) == (0, 0x19334D, 0x27405C, 0xFFFFFF, 0xE5B243, 0xFFFFFF,
                                     0xFFFFFF, 0, 0, 0, 0, 0)
    names = list(vars(g))
    own = ["cur_event", "cur_service", "offs", "timer", "onSelChanged", "type", "picload", "l",
           "curr_refzeb", "epgcache", "ZebNowS", "ZebBackS", "ZebBackS2", "ZebRecS", "ZebPicons",
           "ZebPiconsSelect", "time_base", "time_epoch", "list", "event_rect", "nowForeColor",
           "anabordeListaBack"]
    assert [n for n in names if n in own] == own


@pytest.mark.parametrize("cb,expected", [(None, 0), (0, 1), (False, 1), ("cb", 1)])
def test_selection_callback_appended_unless_none(plugin, cb, expected):
    g = plugin.ZebEPGList(selChangedCB=cb)
    assert g.onSelChanged == ([cb] if expected else [])


@pytest.mark.parametrize("overjump,installed", [(True, True), (1, True), ("x", True),
                                                (False, False), (0, False), (None, False)])
def test_overjump_installs_the_selectable_function(plugin, overjump, installed):
    g = plugin.ZebEPGList(None, None, 240, overjump)
    assert (g.l._selectable_func == g.isSelectable) is installed
    assert g.time_epoch == 240


def test_pixmaps_loaded_once_each_in_order(plugin, monkeypatch):
    seen = []
    monkeypatch.setattr(plugin, "LoadPixmap", lambda **kw: seen.append(kw) or len(seen))
    g = plugin.ZebEPGList()
    files = ["ZebNowS.png", "ZebBackS.png", "ZebBackSi.png", "ZebRecS.png", "ZebPicons.png",
             "ZebPiconsSelect.png"]
    assert seen == [{"cached": True, "path": PIC + f} for f in files]
    assert (g.ZebNowS, g.ZebBackS, g.ZebBackS2, g.ZebRecS, g.ZebPicons,
            g.ZebPiconsSelect) == (1, 2, 3, 4, 5, 6)


def test_constructor_failure_propagates(plugin, monkeypatch):
    def broken():
        raise RuntimeError("no decoder")
    monkeypatch.setattr(plugin, "ePicLoad", broken)
    with pytest.raises(RuntimeError, match="no decoder"):
        plugin.ZebEPGList()


def test_apply_skin_drops_the_entry_colour(plugin, monkeypatch):
    from Components.GUIComponent import GUIComponent
    seen = []

    def base(self, desktop, screen):
        seen.append((list(self.skinAttributes) if self.skinAttributes is not None else None,
                     desktop, screen))
        return "rc"
    monkeypatch.setattr(GUIComponent, "applySkin", base)
    g = plugin.ZebEPGList()
    heights = []
    g.setItemsPerPage = lambda: heights.append(1)
    g.skinAttributes = [("EntryForegroundColor", "#fff"), ("font", "Regular;20"),
                        ("EntryForegroundColor", "#000")]
    assert g.applySkin("desk", "scr") == "rc"
    assert seen == [([("font", "Regular;20")], "desk", "scr")] and heights == [1]
    g.skinAttributes = None
    assert g.applySkin(desktop=1, screen=2) == "rc"
    assert seen[-1] == (None, 1, 2) and heights == [1, 1]
    g.skinAttributes = [("a", 1, 2)]
    with pytest.raises(ValueError):
        g.applySkin(1, 2)
    assert g.skinAttributes == [("a", 1, 2)]


def test_widget_hooks_fonts_and_clip(plugin, make_grid):
    g = make_grid()
    lb = g.instance
    assert lb.getContent() is g.l and lb._wrap is True
    assert g.serviceChanged in lb.selectionChanged.get()
    fonts = g.l._fonts
    assert (fonts[0].family, fonts[0].pointSize) == ("Regular", 20)
    assert (fonts[1].family, fonts[1].pointSize) == ("Regular", 18)
    last = g.l.clips[-1]
    assert (last.w, last.h, last.update) == (0, 0, False)
    before = list(lb.selectionChanged.get())
    g.preWidgetRemove(lb)
    assert g.serviceChanged not in lb.selectionChanged.get()
    assert len(lb.selectionChanged.get()) == len(before) - 1 and lb.getContent() is None


def test_row_height_follows_the_layout_value(plugin, make_grid, monkeypatch):
    g = make_grid()
    assert g.instance.getItemHeight() == plugin.Zeb16
    monkeypatch.setattr(plugin, "Zeb16", 48)
    g.setItemsPerPage()
    assert g.instance.getItemHeight() == 48


@pytest.mark.parametrize("width,service,event", [
    (900, (0, 0, 220, 48), (220, 0, 680, 48)),
    (150, (0, 0, 220, 48), (220, 0, -70, 48)),
])
def test_cell_rectangles(plugin, make_grid, monkeypatch, width, service, event):
    monkeypatch.setattr(plugin, "Zeb16", 48)
    monkeypatch.setattr(plugin, "zeb_left16", 220)
    g = make_grid(width=width)
    g.recalcEntrySize()
    rect = lambda r: (r.left(), r.top(), r.width(), r.height())
    assert rect(g.service_rect) == service and rect(g.event_rect) == event


def test_event_rect_in_screen_coordinates(plugin, make_grid):
    from enigma import ePoint
    g = make_grid()
    g.recalcEntrySize()
    er = g.event_rect
    rect = lambda r: (r.left(), r.top(), r.width(), r.height())
    assert rect(g.getEventRect()) == rect(er) and g.getEventRect() is not er
    g.instance.move(ePoint(30, 5))
    assert rect(g.getEventRect()) == (er.left() + 30, er.top(), er.width(), er.height())
    assert g.event_rect is er
    lone = plugin.ZebEPGList()
    with pytest.raises(AttributeError):
        lone.getEventRect()
