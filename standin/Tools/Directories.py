"""Stand-in of the host's directory helpers. Paths are the box's; the files
behind them are found through the box tree (e2standin.box)."""
import os

from e2standin import box

SCOPE_HOME = 0
SCOPE_LANGUAGE = 1
SCOPE_KEYMAPS = 2
SCOPE_METADIR = 3
SCOPE_SKINS = SCOPE_SKIN = SCOPE_SKIN_IMAGE = 4
SCOPE_GUISKIN = SCOPE_CURRENT_SKIN = SCOPE_ACTIVE_SKIN = 5
SCOPE_LCDSKIN = SCOPE_CURRENT_LCDSKIN = 6
SCOPE_FONTS = 7
SCOPE_PLUGINS = 8
SCOPE_PLUGIN = SCOPE_CURRENT_PLUGIN = 9
SCOPE_PLUGIN_ABSOLUTE = 10
SCOPE_PLUGIN_RELATIVE = 11
SCOPE_SYSETC = 12
SCOPE_TRANSPONDERDATA = 13
SCOPE_CONFIG = 14
SCOPE_PLAYLIST = 15
SCOPE_MEDIA = 16
SCOPE_HDD = 17
SCOPE_TIMESHIFT = 18
SCOPE_DEFAULTDIR = 19
SCOPE_LIBDIR = 20

_SCOPES = {
    SCOPE_HOME: "",
    SCOPE_LANGUAGE: "/usr/share/enigma2/po/",
    SCOPE_KEYMAPS: "/usr/share/keymaps/",
    SCOPE_METADIR: "/usr/share/meta/",
    SCOPE_SKINS: "/usr/share/enigma2/",
    SCOPE_GUISKIN: "/usr/share/enigma2/",
    SCOPE_LCDSKIN: "/usr/share/enigma2/display/",
    SCOPE_FONTS: "/usr/share/fonts/",
    SCOPE_PLUGINS: "/usr/lib/enigma2/python/Plugins/",
    SCOPE_PLUGIN: "/usr/lib/enigma2/python/Plugins/",
    SCOPE_SYSETC: "/etc/",
    SCOPE_TRANSPONDERDATA: "/etc/",
    SCOPE_CONFIG: "/etc/enigma2/",
    SCOPE_PLAYLIST: "/etc/enigma2/playlist/",
    SCOPE_MEDIA: "/media/",
    SCOPE_HDD: "/media/hdd/movie/",
    SCOPE_TIMESHIFT: "/media/hdd/timeshift/",
    SCOPE_DEFAULTDIR: "/usr/share/enigma2/defaults/",
    SCOPE_LIBDIR: "/usr/lib/",
}


def resolveFilename(scope, base="", path_prefix=None):
    if base.startswith("~/") and path_prefix:
        base = os.path.join(path_prefix, base[2:])
    suffix = None
    if ":" in base:
        base, suffix = base.split(":", 1)
    if base.startswith("/"):
        result = os.path.normpath(base)
    elif scope == SCOPE_PLUGIN and base:
        # joined to the plug-ins folder only when that file exists there
        joined = os.path.normpath(os.path.join(_SCOPES[scope], base))
        result = base
        if os.path.exists(box.path(joined)):
            result = joined + ("/" if os.path.isdir(box.path(joined)) else "")
    else:
        if scope not in _SCOPES:
            return None
        result = os.path.normpath(os.path.join(_SCOPES[scope], base)) if base else _SCOPES[scope]
        # As on a box: a trailing "/" only when the result is an existing directory.
        result = result.rstrip("/")
        if os.path.isdir(box.path(result)):
            result += "/"
    if suffix is not None:
        result += ":" + suffix
    return result


def fileExists(f, mode="r"):
    if mode == "r":
        acc = os.R_OK
    elif mode == "w":
        acc = os.W_OK
    else:
        acc = os.F_OK
    return os.access(box.path(f), acc)


def pathExists(path):
    return os.path.exists(box.path(path))


def createDir(path, makeParents=False):
    try:
        (os.makedirs if makeParents else os.mkdir)(box.path(path))
    except OSError:
        return 0
    return 1
