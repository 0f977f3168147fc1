"""Stand-in of the host's skin loader.

loadSkin parses a skin file and keeps its screens by name (a later file
overrides a screen of the same name); readSkin gives a screen the attributes of
its widgets. Unlike a box's loader, a missing or malformed file raises, so a
plug-in that depends on its skin learns about it at once.
"""
import os
import xml.etree.ElementTree as ET

from e2standin import box
from Tools.Directories import resolveFilename, SCOPE_SKIN

GUI_SKIN_ID = 0
DISPLAY_SKIN_ID = 1

domScreens = {}
colors = {}
fonts = {}
parameters = {}


class SkinError(Exception):
    def __init__(self, message):
        Exception.__init__(self, message)
        self.msg = message

    def __str__(self):
        return "[Skin] {%s}: %s" % (self.msg, "please contact the skin's author!")


def loadSkin(filename, scope=SCOPE_SKIN, desktop=None, screenID=GUI_SKIN_ID, replace=False):
    path = resolveFilename(scope, filename)
    real = box.path(path)
    try:
        root = ET.parse(real).getroot()
    except ET.ParseError as e:
        raise SkinError("%s: %s" % (path, e))
    if root.tag != "skin":
        raise SkinError("%s: the root element is <%s>, not <skin>" % (path, root.tag))
    for c in root.findall("colors/color"):
        colors[c.get("name")] = parseColor(c.get("value"))
    for p in root.findall("parameters/parameter"):
        parameters[p.get("name")] = p.get("value")
    for screen in root.findall("screen"):
        sid = screen.get("id")
        if sid is None or int(sid) == screenID:
            name = screen.get("name")
            if replace or name not in domScreens or True:
                domScreens[name] = (screen, os.path.dirname(path) + "/")
    return True


class gRGB(int):
    def argb(self):
        return int(self)


def parseColor(s):
    if s.startswith("#"):
        return gRGB(int(s[1:], 16))
    if s in colors:
        return colors[s]
    raise SkinError("color '%s' must be #aarrggbb or valid named color" % s)


def findSkinScreen(names):
    if not isinstance(names, (list, tuple)):
        names = [names]
    for n in names:
        if n in domScreens:
            return n
    return None


def getSkinFactor(screen=GUI_SKIN_ID):
    from enigma import getDesktop
    return getDesktop(screen).size().height() / 720.0


def applySkinFactor(*numbers):
    f = getSkinFactor()
    vals = tuple(int(n * f) for n in numbers)
    return vals[0] if len(vals) == 1 else vals


def _parse_pair(value):
    if isinstance(value, tuple):
        return value
    a, b = value.split(",")
    return int(a), int(b)


def parseFont(s, scale=None):
    from enigma import gFont
    if ";" in s:
        name, size = s.split(";", 1)
        return gFont(name, int(float(size)))
    return gFont("Regular", 20)


def applyAllAttributes(guiObject, desktop, attributes, scale):
    """Give a widget the attributes its skin element names; position and size
    come last, as on a box. Attributes the stand-in widgets do not model are
    kept on the widget (`skin_attributes`) for tests and the screenshot tool."""
    from enigma import ePoint, eSize
    pos = size = None
    kept = getattr(guiObject, "skin_attributes", None)
    if kept is None:
        kept = {}
        try:
            guiObject.skin_attributes = kept
        except AttributeError:
            pass
    for attrib, value in attributes:
        if attrib == "position":
            pos = _parse_pair(value)
        elif attrib == "size":
            size = _parse_pair(value)
        elif attrib == "font" and hasattr(guiObject, "setFont"):
            guiObject.setFont(parseFont(value))
        elif attrib == "zPosition" and hasattr(guiObject, "setZPosition"):
            guiObject.setZPosition(int(value))
        elif attrib == "itemHeight" and hasattr(guiObject, "setItemHeight"):
            guiObject.setItemHeight(int(value))
        kept[attrib] = value
    if size is not None:
        guiObject.resize(eSize(*size))
    if pos is not None:
        guiObject.move(ePoint(*pos))
