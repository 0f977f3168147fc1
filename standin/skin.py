"""Stand-in of the host's skin loader.

loadSkin parses a skin file and keeps its screens by name (a later file
overrides a screen of the same name) and registers its fonts (faces with their
scale, aliases); readSkin gives a screen the attributes of its widgets, scaled
to the desktop when the screen names the resolution it was written for.
As on a box, loadSkin takes (filename, scope, desktop, screenID) and no
`replace` keyword; a missing or malformed file is reported on the console and
answered with False.
"""
import ast
import operator
import os
import xml.etree.ElementTree as ET

from e2standin import box
from Tools.Directories import resolveFilename, SCOPE_SKIN


def _(text):
    import gettext
    return gettext.dgettext("enigma2", text)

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


def loadSkin(filename, scope=SCOPE_SKIN, desktop=None, screenID=GUI_SKIN_ID):
    path = resolveFilename(scope, filename)
    try:
        root = ET.parse(box.path(path)).getroot()
        if root.tag != "skin":
            raise SkinError("the root element is <%s>, not <skin>" % root.tag)
    except (OSError, ET.ParseError, SkinError) as e:
        print("[Skin] Error: Unable to load skin file '%s': %s" % (path, e))
        return False
    for c in root.findall("colors/color"):
        colors[c.get("name")] = parseColor(c.get("value"))
    for p in root.findall("parameters/parameter"):
        parameters[p.get("name")] = p.get("value")
    for f in root.findall("fonts/font"):
        from enigma import addFont
        from Tools.Directories import SCOPE_FONTS
        addFont(resolveFilename(SCOPE_FONTS, f.get("filename")), f.get("name"),
                int(f.get("scale") or 100), int(f.get("replacement") or 0),
                int(f.get("render") or 0))
    for a in root.findall("fonts/alias"):
        fonts[a.get("name")] = (a.get("font"), int(a.get("size")), int(a.get("height") or 0),
                                int(a.get("width") or 0))
    for screen in root.findall("screen"):
        sid = screen.get("id")
        if sid is None or int(sid) == screenID:
            domScreens[screen.get("name")] = (screen, os.path.dirname(path) + "/")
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


def _scaled(n, scale, axis=1):
    """A design size in pixels of the desktop: screens written for another
    resolution grow (or shrink) with the desktop."""
    if not scale:
        return n
    num, den = scale[axis]
    return int(n * num / den) if den else n


def parseFont(s, scale=None):
    """"Face;size" or an alias of the skins' <fonts>; anything else is the
    "Body" font (Regular 20), as on a box."""
    from enigma import gFont
    if ";" in s:
        name, size = s.split(";", 1)
        return gFont(name, _scaled(float(size), scale))
    if s in fonts:
        face, size = fonts[s][:2]
        return gFont(face, _scaled(size, scale))
    return gFont("Regular", _scaled(20, scale))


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
            guiObject.setFont(parseFont(value, scale))
        elif attrib == "zPosition" and hasattr(guiObject, "setZPosition"):
            guiObject.setZPosition(int(value))
        elif attrib == "itemHeight" and hasattr(guiObject, "setItemHeight"):
            guiObject.setItemHeight(_scaled(int(value), scale))
        elif attrib == "scale" and hasattr(guiObject, "setScale"):
            guiObject.setScale(1 if value in ("1", "on", "true", "yes") else 0)
        elif attrib == "text" and hasattr(guiObject, "setText"):
            guiObject.setText(_(value))
        elif attrib == "pixmap" and hasattr(guiObject, "setPixmap"):
            from enigma.pixmap import load_file
            guiObject.setPixmap(load_file(box.path(value)))
        elif attrib in ("backgroundColor", "foregroundColor"):
            setter = getattr(guiObject, "set" + attrib[0].upper() + attrib[1:], None)
            if setter is not None:
                setter(parseColor(value))
        kept[attrib] = value
    if size is not None:
        guiObject.resize(eSize(*size))
    if pos is not None:
        guiObject.move(ePoint(*pos))


# ---- reading a screen's skin -------------------------------------------------

class SizeTuple(tuple):
    """A parsed position or size: a pair that prints as the skin writes it."""

    def __str__(self):
        return "%s,%s" % self


_OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul,
        ast.Div: operator.truediv, ast.FloorDiv: operator.floordiv}


def _arith(text, names):
    """Skin coordinate arithmetic (e-20, c+10, 3*(e-c/2)): numbers, the given
    names, + - * / and brackets; nothing else is evaluated."""
    def ev(n):
        if isinstance(n, ast.Expression):
            return ev(n.body)
        if isinstance(n, ast.Constant) and isinstance(n.value, (int, float)):
            return n.value
        if isinstance(n, ast.Name) and n.id in names:
            return names[n.id]
        if isinstance(n, ast.BinOp) and type(n.op) in _OPS:
            return _OPS[type(n.op)](ev(n.left), ev(n.right))
        if isinstance(n, ast.UnaryOp) and isinstance(n.op, ast.USub):
            return -ev(n.operand)
        raise SkinError("bad coordinate '%s'" % text)
    try:
        tree = ast.parse(text.strip(), mode="eval")
    except SyntaxError:
        raise SkinError("bad coordinate '%s'" % text)
    return int(ev(tree))


def _coordinate(text, extent, own, factor):
    text = text.strip()
    if text == "center":
        return (extent - (own or 0)) // 2
    if text == "*":
        return None
    if text.endswith("%"):
        return int(extent * float(text[:-1]) / 100)
    return _arith(text, {"e": extent, "c": extent // 2, "f": factor})


def parseSize(value, parent_size, factor=1):
    w, h = value.split(",")
    return SizeTuple((_coordinate(w, parent_size[0], 0, factor),
                      _coordinate(h, parent_size[1], 0, factor)))


def parsePosition(value, parent_size, own_size, factor=1):
    if value in ("fill", "top", "bottom", "left", "right"):
        return SizeTuple((0, 0))
    x, y = value.split(",")
    own = own_size or (0, 0)
    return SizeTuple((_coordinate(x, parent_size[0], own[0], factor),
                      _coordinate(y, parent_size[1], own[1], factor)))


_FILE_ATTRIBUTES = ("pixmap", "backgroundPixmap", "selectionPixmap", "sliderPixmap",
                    "scrollbarbackgroundPixmap", "pointer", "seek_pointer")
_IGNORED = ("name", "source", "render", "conditional", "objectTypes", "addon", "connection",
            "resolution", "baseResolution")


_NO_SCALE = ((1, 1), (1, 1))


def _design_size(element, parent_size):
    """The element's size in the units its skin is written in."""
    value = element.get("size")
    return tuple(parseSize(value, parent_size, getSkinFactor())) if value else parent_size


def _attributes(element, parent_size, skin_dir, scale=_NO_SCALE):
    """A widget's (name, value) pairs in document order, with file names resolved
    against the skin's folder and position and size last, already parsed: in
    the skin's units against the parent's (design) size, then scaled to the
    desktop for a screen that names the resolution it was written for."""
    factor = getSkinFactor()
    out = []
    pos = size = None
    for name, value in element.attrib.items():
        if name in _IGNORED:
            continue
        if name == "position":
            pos = value
        elif name == "size":
            size = parseSize(value, parent_size, factor)
        elif name in _FILE_ATTRIBUTES:
            from Tools.Directories import SCOPE_CURRENT_SKIN
            path = value if value.startswith("/") else os.path.join(skin_dir, value)
            out.append((name, path if os.path.isfile(box.path(path)) else
                        resolveFilename(SCOPE_CURRENT_SKIN, value)))
        else:
            out.append((name, value))
    if pos is not None:
        x, y = parsePosition(pos, parent_size, size, factor)
        out.append(("position", SizeTuple((_scaled(x, scale, 0), _scaled(y, scale, 1)))))
    if size is not None:
        out.append(("size", SizeTuple((_scaled(size[0], scale, 0), _scaled(size[1], scale, 1)))))
    return out


class _StaticWidget(object):
    """An <eLabel> or <ePixmap> of the skin: a widget without a component."""

    def __init__(self, widget, attributes):
        self.widget = widget
        self.skinAttributes = attributes
        self.instance = None


def _source(screen, name):
    if name.startswith("session."):
        return getattr(screen.session, name[len("session."):], None)
    if name.startswith("parent."):
        parent = getattr(screen, "parent", None)
        return parent.get(name[len("parent."):]) if parent is not None else None
    if name.startswith("global."):
        g = getattr(screen, "globalScreen", None)
        return g.get(name[len("global."):]) if g is not None else None
    return screen.get(name)


def _renderer(screen, element, attributes):
    import importlib
    source = _source(screen, element.get("source"))
    if source is None:
        print("[Skin] source '%s' of screen %s not found" % (element.get("source"),
                                                           screen.__class__.__name__))
        return None
    for conv in element.findall("convert"):
        args = conv.text or ""
        if conv.get("nostrip") not in ("1", "true"):
            args = args.strip()
        cls = getattr(importlib.import_module("Components.Converter." + conv.get("type")),
                      conv.get("type"))
        converter = cls(args)
        converter.connect(source)
        source = converter
    render = element.get("render")
    cls = getattr(importlib.import_module("Components.Renderer." + render), render)
    renderer = cls()
    renderer.skinAttributes = attributes
    renderer.connect(source)
    return renderer


def _children(screen, element, parent_size, skin_dir, scale=_NO_SCALE):
    for child in element:
        if child.tag == "widget":
            attrs = _attributes(child, parent_size, skin_dir, scale)
            name = child.get("name")
            if name is not None:
                if name in screen:
                    screen[name].skinAttributes = attrs
                else:
                    print("[Skin] widget '%s' of screen %s has no component" %
                          (name, screen.__class__.__name__))
            elif child.get("source") is not None:
                r = _renderer(screen, child, attrs)
                if r is not None:
                    screen.renderer.append(r)
        elif child.tag in ("eLabel", "ePixmap"):
            import enigma
            screen.additionalWidgets.append(
                _StaticWidget(getattr(enigma, child.tag),
                              _attributes(child, parent_size, skin_dir, scale)))
        elif child.tag == "panel":
            found = domScreens.get(child.get("name"))
            if found is not None:
                _children(screen, found[0], parent_size, found[1], scale)


def readSkin(screen, skin, names, desktop):
    """Give the screen its skin: the first of `names` that a loaded skin file
    has, else the screen's embedded `skin` text, else nothing. Screen attributes
    go to screen.skinAttributes, widget attributes to each component's
    skinAttributes; source widgets become renderers, eLabel/ePixmap static widgets."""
    if not isinstance(names, (list, tuple)):
        names = [names]
    element, skin_dir = None, ""
    mandatory = getattr(screen, "mandatoryWidgets", None) or []
    for n in names:
        found = domScreens.get(n)
        if found is None:
            continue
        if any(found[0].find("widget[@name='%s']" % w) is None for w in mandatory):
            continue
        element, skin_dir = found
        break
    if element is None:
        embedded = skin or getattr(screen, "skin", None)
        if isinstance(embedded, (tuple, list)) and embedded and isinstance(embedded[0], str):
            if isinstance(embedded, list) and len(embedded) > 1:
                embedded = embedded[0] % tuple(applySkinFactor(*embedded[1:]) if len(embedded) > 2
                                               else (applySkinFactor(embedded[1]),))
            else:
                embedded = embedded[0]
        if isinstance(embedded, str) and embedded.strip():
            element = ET.fromstring(embedded)
            skin_dir = resolveFilename(SCOPE_SKIN)
    if element is None:
        element = ET.Element("screen")
    if desktop is None:
        from enigma import getDesktop
        desktop = getDesktop(GUI_SKIN_ID)
    dsize = desktop.size()
    desk = (dsize.width(), dsize.height())
    scale = _NO_SCALE
    resolution = element.get("resolution") or element.get("baseResolution")
    if resolution:
        rw, rh = (int(v) for v in resolution.split(","))
        scale = ((desk[0], rw), (desk[1], rh))
        desk = (rw, rh)
    screen.scale = scale
    screen.skinAttributes = _attributes(element, desk, skin_dir, scale)
    screen.additionalWidgets = []
    screen.renderer = []
    _children(screen, element, _design_size(element, desk), skin_dir, scale)
