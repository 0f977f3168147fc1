"""The module's import: the names and values it binds, settings, skin choice,
layout values, and what a failing step leaves behind."""
import json

import pytest

from conftest import PLUGIN, boxrun

# Prints a JSON summary of the module after import (plus anything `extra` adds to `out`).
SUMMARY = """
import json, sys
{before}
import {plugin} as p
out = {{}}
for n in ("Session", "Servicelist", "man_bouquets", "bouquetSel", "epg_bouquet",
          "baseEPGSelection__init__", "zeb_bouquets", "dlg_stack", "ZebPrimetime1", "ZebPrimetime2",
          "prev_time_period", "Zeb_Fontsize", "Zeb_Left_Fontsize", "Zeb_Timeline", "overjump",
          "items_per_page", "zeb_left16", "Zeb16", "ZebEPGheight", "channel1"):
    out[n] = getattr(p, n)
out["has_bouquets"] = hasattr(p, "bouquets")
out["has_ZebList"] = hasattr(p, "ZebList")
out["lists_distinct"] = p.zeb_bouquets is not p.dlg_stack
{extra}
print(json.dumps(out))
"""


def summary(before="", extra="", **kw):
    p = boxrun(SUMMARY.format(plugin=PLUGIN, before=before, extra=extra), **kw)
    return json.loads(p.stdout.strip().splitlines()[-1])


def test_module_values_after_import():
    out = summary()
    assert out["Session"] is None and out["Servicelist"] is None
    assert out["man_bouquets"] is None and out["bouquetSel"] is None
    assert out["epg_bouquet"] is None and out["baseEPGSelection__init__"] is None
    assert out["zeb_bouquets"] == [] and out["dlg_stack"] == [] and out["lists_distinct"]
    assert (out["ZebPrimetime1"], out["ZebPrimetime2"], out["prev_time_period"]) == (22, 0, 240)
    assert (out["Zeb_Fontsize"], out["Zeb_Left_Fontsize"], out["Zeb_Timeline"]) == (18, 20, 20)
    assert out["overjump"] is False and out["channel1"] is False
    assert not out["has_bouquets"] and not out["has_ZebList"]


def test_names_classes_and_order():
    extra = """
names = [k for k in vars(p) if not k.startswith("__")]
out["names"] = names
out["mro"] = {c: [b.__name__ for b in getattr(p, c).__bases__]
              for c in ("ZebViewSimple", "ZebEPGList", "TimelineText", "joviraTVGuide")}
import Components.EpgList, enigma
out["zeb_is_epglist"] = issubclass(p.ZebEPGList, Components.EpgList.EPGList)
out["widgets"] = [p.ZebEPGList.GUI_WIDGET is enigma.eListbox, p.TimelineText.GUI_WIDGET is enigma.eListbox]
out["timer_codes"] = [p.joviraTVGuide.EMPTY, p.joviraTVGuide.ADD_TIMER, p.joviraTVGuide.REMOVE_TIMER]
out["codes_first"] = list(k for k in vars(p.joviraTVGuide) if k in ("EMPTY", "ADD_TIMER", "REMOVE_TIMER"))
import time as T
out["time_is_time"] = p.time is T.time and p.strptime is T.strptime
"""
    out = summary(extra=extra)
    names = out["names"]
    assert out["mro"] == {"ZebViewSimple": ["Screen", "EventViewBase"], "ZebEPGList": ["EPGList"],
                          "TimelineText": ["HTMLComponent", "GUIComponent"],
                          "joviraTVGuide": ["Screen", "HelpableScreen"]}
    assert out["zeb_is_epglist"] and out["widgets"] == [True, True]
    assert out["timer_codes"] == [0, 1, 2] and out["codes_first"] == ["EMPTY", "ADD_TIMER", "REMOVE_TIMER"]
    assert out["time_is_time"]
    # The import binds in source order: imports first, functions of the entry flow last.
    order = ["_", "Screen", "loadSkin", "zebEPGSelection", "nombrepix", "Session", "dlg_stack",
             "ZebViewSimple", "EventViewEPGSelect", "changeEventView", "baseEPGSelection__init__",
             "EPGSelection__init__", "EventViewEPGSelectZEB__init__", "prev_time", "prev_fecha",
             "ZebPrimetime1", "Zeb_Timeline", "items_per_page", "ZebEPGheight", "resizaLista",
             "ZebEPGList", "TimelineText", "joviraTVGuide", "zapToService", "getBouquetServices",
             "cleanup", "closed", "openBouquetEPG", "changeBouquetCB", "main", "autostart"]
    assert [n for n in names if n in order] == order


# The import statements in source order: (module, names); "" is the plug-in's own package.
IMPORTS = [
    ("", ["_"]),
    ("Screens.Screen", ["Screen"]),
    ("Screens.ChannelSelection", ["BouquetSelector"]),
    ("Screens.ChoiceBox", ["ChoiceBox"]),
    ("Screens.EpgSelection", ["EPGSelection"]),
    ("Screens.EventView", ["EventViewBase"]),
    ("Screens.HelpMenu", ["HelpableScreen"]),
    ("Screens.MessageBox", ["MessageBox"]),
    ("Screens.TimeDateInput", ["TimeDateInput"]),
    ("Screens.TimerEdit", ["TimerSanityConflict"]),
    ("Screens.TimerEntry", ["TimerEntry"]),
    ("Components.ActionMap", ["ActionMap", "HelpableActionMap"]),
    ("Components.Button", ["Button"]),
    ("Components.config", ["config", "ConfigClock", "ConfigDateTime", "ConfigSubsection", "ConfigYesNo"]),
    ("Components.EpgList", ["Rect", "EPGList", "EPG_TYPE_MULTI"]),
    ("Components.GUIComponent", ["GUIComponent"]),
    ("Components.HTMLComponent", ["HTMLComponent"]),
    ("Components.Label", ["Label"]),
    ("Components.Pixmap", ["Pixmap"]),
    ("Components.MultiContent", ["MultiContentEntryText", "MultiContentEntryPixmapAlphaTest",
                                 "MultiContentEntryPixmapAlphaBlend"]),
    ("Components.Sources.Event", ["Event"]),
    ("Tools.Directories", ["resolveFilename", "SCOPE_PLUGINS", "fileExists"]),
    ("Tools.LoadPixmap", ["LoadPixmap"]),
    ("Tools", ["Notifications"]),
    (".EPGSearch", ["EPGSearch", "rutapiconS", "isInTimer", "getgenero", "getcolorgenero"]),
    ("RecordTimer", ["RecordTimerEntry", "parseEvent", "AFTEREVENT"]),
    ("ServiceReference", ["ServiceReference"]),
    ("enigma", ["eEPGCache", "eListbox", "ePicLoad", "eSize", "ePoint", "gFont",
                "eListboxPythonMultiContent", "RT_HALIGN_LEFT", "RT_HALIGN_CENTER", "RT_VALIGN_CENTER",
                "eRect", "eTimer", "eServiceCenter", "eServiceReference",
                "getBestPlayableServiceReference"]),
    ("skin", ["loadSkin"]),
    ("time", ["localtime", "time", "strftime", "mktime", "strptime"]),
    ("Plugins.Extensions.quormMenu.plugin", ["esHD", "fhd", "fontHD"]),
    (".EPGSimple", ["zebEPGSelection"]),
]

# Everything the module body binds after the imports, in the order it binds it.
DEFINED = ["nombrepix", "Session", "Servicelist", "zeb_bouquets", "man_bouquets", "bouquetSel",
           "epg_bouquet", "dlg_stack", "ZebViewSimple", "EventViewEPGSelect", "changeEventView",
           "baseEPGSelection__init__", "EPGSelection__init__", "EventViewEPGSelectZEB__init__",
           "prev_time", "prev_fecha", "ZebPrimetime1", "ZebPrimetime2", "prev_time_period",
           "Zeb_Fontsize", "Zeb_Left_Fontsize", "Zeb_Timeline", "channel1", "items_per_page",
           "zeb_left16", "overjump", "Zeb16", "ZebEPGheight", "resizaLista", "ZebEPGList",
           "TimelineText", "joviraTVGuide", "zapToService", "getBouquetServices", "cleanup", "closed",
           "openBouquetEPG", "changeBouquetCB", "main", "autostart"]


def test_every_name_from_its_module_in_order():
    extra = """
import importlib
pkg = p.__name__.rpartition(".")[0]
out["names"] = [k for k in vars(p) if not k.startswith("__")]
out["foreign"] = []
for mod, names in %r:
    m = importlib.import_module(pkg + mod if mod.startswith(".") else mod or pkg)
    out["foreign"] += [n for n in names if getattr(p, n) is not getattr(m, n)]
import Screens.EventView
out["foreign"] += [] if p.EventViewEPGSelect is Screens.EventView.EventViewEPGSelect else ["EventViewEPGSelect"]
""" % (IMPORTS,)
    out = summary(extra=extra)
    assert out["names"] == [n for _, names in IMPORTS for n in names] + DEFINED
    assert out["foreign"] == []


def test_settings_and_date_fields():
    extra = """
s = p.config.plugins.joviraTVGuide
from Components.config import ConfigYesNo, ConfigSubsection, ConfigClock, ConfigDateTime
out["kinds"] = [isinstance(s, ConfigSubsection), isinstance(s.show_picons, ConfigYesNo),
                isinstance(s.show_colors, ConfigYesNo)]
out["values"] = [s.show_picons.value, s.show_colors.value]
out["clock"] = isinstance(p.prev_time, ConfigClock)
out["fecha"] = [isinstance(p.prev_fecha, ConfigDateTime), p.prev_fecha.formatstring, p.prev_fecha.increment]
out["fecha_at_import"] = int(t0) <= p.prev_fecha.value <= time.time()
"""
    out = summary(before="import time\nt0 = time.time()", extra=extra)
    assert out["kinds"] == [True, True, True] and out["values"] == [True, True]
    assert out["clock"] and out["fecha"] == [True, "%d.%B %Y", 86400] and out["fecha_at_import"]


def test_date_format_passes_through_translation():
    extra = 'out["fmt"] = p.prev_fecha.formatstring'
    assert summary(extra=extra, env={"LANGUAGE": "es"})["fmt"] == "%d de %B de %Y"


SKINS = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/skins/"


@pytest.mark.parametrize("desktop, expected", [
    ("1280x720", SKINS + "skins.xml"),
    ("1920x1080", SKINS + "skinsHD.xml"),
])
def test_skin_file_follows_esHD(desktop, expected):
    before = """
import skin
calls = []
real = skin.loadSkin
def spy(filename, scope=skin.SCOPE_SKIN, desktop=None, screenID=skin.GUI_SKIN_ID):
    calls.append(((filename,), {}))
    return real(filename, scope, desktop, screenID)
skin.loadSkin = spy
"""
    extra = """
out["calls"] = [[list(a), k] for a, k in calls]
out["screen"] = "joviraTVGuide" in skin.domScreens
"""
    out = summary(before=before, extra=extra, env={"E2_DESKTOP": desktop})
    assert out["calls"] == [[[expected], {}]]
    assert out["screen"]


# The loaders of the images in use: the host's four parameters, the old two, one
# that takes `replace`, one with **kwargs, and one whose parameters cannot be read.
@pytest.mark.parametrize("loader, kwargs", [
    ("def loadSkin(filename, scope=0, desktop=None, screenID=0): return log(filename)", {}),
    ("def loadSkin(name, scope=0): log(name)", {}),
    ("def loadSkin(filename, scope=0, desktop=None, screenID=0, replace=False):"
     " return log(filename, replace=replace)", {"replace": False}),
    ("def loadSkin(filename, *, replace=True): return log(filename, replace=replace)", {"replace": False}),
    ("def loadSkin(filename, **kw): return log(filename, **kw)", {"replace": False}),
    ("class Builtin:\n"
     "    __signature__ = property(lambda self: (_ for _ in ()).throw(ValueError('no signature')))\n"
     "    def __call__(self, *a, **k): return log(*a, **k)\n"
     "loadSkin = Builtin()", {}),
])
def test_skin_loader_gets_replace_only_when_it_takes_it(loader, kwargs):
    before = """
import skin
calls = []
def log(filename, **kw):
    calls.append([filename, kw])
    return True
%s
skin.loadSkin = loadSkin
""" % loader
    out = summary(before=before, extra='out["calls"] = calls')
    assert out["calls"] == [[SKINS + "skins.xml", kwargs]]


KEYMAP = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/keymap.xml"


@pytest.mark.parametrize("read_before", [False, True])
def test_import_reads_the_guides_keymap_once(read_before):
    # The host reads keymap.xml only in top-level plug-in folders; the module
    # reads its own, unbinding the file's keys first so that no key is bound twice.
    before = """
from e2standin import keys
import keymapparser
import Plugins.Extensions.quormMenu.plugin  # the menu plug-in reads no hosted keymap
menu_bound = [b for b in keys.bindings if b[1] == "CTVGuideActions"]
if %s:
    keymapparser.readKeymap("%s")
""" % (read_before, KEYMAP)
    extra = """
out["menu_bound"] = len(menu_bound)
ours = [b for b in keys.bindings if b[0] == "%s"]
out["contexts"] = sorted(set(b[1] for b in ours))
out["bindings"] = len(ours)
out["distinct"] = len(set(ours))
out["ok"] = [b[4] for b in ours if b[2] == "KEY_OK"]
""" % KEYMAP
    out = summary(before=before, extra=extra)
    import xml.etree.ElementTree as ET
    from conftest import REPO
    in_file = len(ET.parse(str(REPO / "joviraTVGuide/keymap.xml")).getroot().findall("map/key"))
    assert out["menu_bound"] == 0
    assert out["contexts"] == ["CTVGuideActions"]
    assert out["bindings"] == out["distinct"] == in_file and out["ok"] == ["COK"]


@pytest.mark.parametrize("saved, desktop, layout", [
    (None, "1280x720", [11, 220, 40, 440]),
    (None, "1920x1080", [14, 330, 48, 672]),
    ("False", "1280x720", [14, 190, 32, 448]),
    ("False", "1920x1080", [14, 190, 48, 672]),
])
def test_layout_values_from_picon_setting(tmp_path, saved, desktop, layout):
    if saved is not None:
        (tmp_path / "settings").write_text("config.plugins.joviraTVGuide.show_picons=%s\n" % saved)
    out = summary(config_dir=str(tmp_path), env={"E2_DESKTOP": desktop})
    assert [out["items_per_page"], out["zeb_left16"], out["Zeb16"], out["ZebEPGheight"]] == layout


def test_layout_uses_the_answers_of_fhd():
    # The placeholder values 14, 190, 46, 644 are never seen: resizaLista replaces them at import.
    before = """
import Plugins.Extensions.quormMenu.plugin as menu
answers = {(11, 1.27): 14, (220,): 330, (40, 1.2): 48, (14, 1): 15, (32,): 33}
seen = []
def fhd(*args):
    seen.append(list(args))
    return answers[args]
menu.fhd = fhd
"""
    out = summary(before=before, extra='out["seen"] = seen')
    assert out["seen"] == [[11, 1.27], [220], [40, 1.2]]
    assert [out["items_per_page"], out["zeb_left16"], out["Zeb16"], out["ZebEPGheight"]] == [14, 330, 48, 672]


def test_saved_setting_survives_a_restart(tmp_path):
    cfg = str(tmp_path)
    boxrun("""
import %s as p
from Components.config import configfile
p.config.plugins.joviraTVGuide.show_picons.value = False
p.config.plugins.joviraTVGuide.show_picons.save()
configfile.save()
""" % PLUGIN, config_dir=cfg)
    assert "config.plugins.joviraTVGuide.show_picons=False" in (tmp_path / "settings").read_text()
    out = summary(config_dir=cfg, extra='out["picons"] = p.config.plugins.joviraTVGuide.show_picons.value')
    assert out["picons"] is False and out["zeb_left16"] == 190


def test_import_changes_no_host_screen_and_saves_nothing(tmp_path):
    before = """
from Screens.EventView import EventViewEPGSelect
from Screens.EpgSelection import EPGSelection
inits = (EventViewEPGSelect.__init__, EPGSelection.__init__)
"""
    extra = """
out["same"] = inits == (EventViewEPGSelect.__init__, EPGSelection.__init__)
from e2standin import mainloop
from enigma import eEPGCache, servicedb
out["idle"] = [mainloop.pending(), eEPGCache._instance is None, servicedb._cache == {}]
"""
    out = summary(before=before, extra=extra, config_dir=str(tmp_path))
    assert out["same"]
    # No timer started, neither the EPG cache nor the channel list read.
    assert out["idle"] == [False, True, True]
    assert not (tmp_path / "settings").exists()


FAIL = """
import sys
{before}
try:
    import {plugin}
except BaseException as e:
    print("ERR", type(e).__name__, e)
from Components.config import config
print("SECTION", hasattr(config.plugins, "joviraTVGuide"))
print("LOADED", "{plugin}" in sys.modules)
"""


@pytest.mark.parametrize("before, error, section", [
    # Every import comes before the settings subsection: a missing one leaves no subsection.
    ("sys.modules['Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch'] = None",
     "ModuleNotFoundError", False),
    ("sys.modules['Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSimple'] = None",
     "ModuleNotFoundError", False),
    ("import Plugins.Extensions.quormMenu.plugin as m; del m.fontHD", "ImportError", False),
    ("import Components.EpgList as m; del m.EPG_TYPE_MULTI", "ImportError", False),
    # A failing step after the settings keeps the subsection attached.
    ("import Plugins.Extensions.quormMenu.plugin as m\n"
     "def boom(*a): raise ZeroDivisionError('fhd')\nm.fhd = boom", "ZeroDivisionError", True),
    ("import Plugins.Extensions.quormMenu.plugin as m\n"
     "def boom(): raise KeyError('esHD')\nm.esHD = boom", "KeyError", True),
    ("import Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide as m\n"
     "def boom(text): raise LookupError(text)\nm._ = boom", "LookupError", True),
    ("import skin\ndef boom(*a, **k): raise TypeError('replace')\nskin.loadSkin = boom",
     "TypeError", True),
    ("import keymapparser\ndef boom(path): raise keymapparser.KeymapError(path)\n"
     "keymapparser.readKeymap = boom", "KeymapError", True),
])
def test_failing_step_ends_the_import(before, error, section):
    out = boxrun(FAIL.format(plugin=PLUGIN, before=before)).stdout
    assert "ERR %s" % error in out
    assert "SECTION %s" % section in out
    assert "LOADED False" in out


@pytest.mark.parametrize("content", ["<skin><screen name='joviraTVGuide'>", "<screens/>", None])
def test_unloadable_skin_ends_the_import(tmp_path, content):
    # The host's loader answers False for a file it cannot read or parse.
    skins = tmp_path / "Extensions/quormMenu/qrmPlugins/joviraTVGuide/skins"
    skins.mkdir(parents=True)
    if content is not None:
        (skins / "skins.xml").write_text(content)
    before = """
import Tools.Directories as D
real = D.resolveFilename
D.resolveFilename = lambda scope, base="", path_prefix=None: "%s/" if scope == D.SCOPE_PLUGINS and not base else real(scope, base, path_prefix)
""" % tmp_path
    out = boxrun(FAIL.format(plugin=PLUGIN, before=before)).stdout
    assert "ERR RuntimeError cannot load the skin file %s/skins.xml" % skins in out
    assert "SECTION True" in out and "LOADED False" in out
