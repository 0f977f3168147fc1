"""Stand-in of the host's keymap reader: binds remote-control keys to
(context, action) pairs; e2standin.keys.press() sends a key through them."""
import re
import xml.etree.ElementTree as ET

from e2standin import box, keys
from keyids import KEYIDS

FLAGS = {"m": 1, "b": 2, "r": 4, "l": 8}


class KeymapError(Exception):
    pass


def _known_key(kid):
    # a name of the key id table, one character, or an ASCII code as \xNN or \dNNN
    return kid in KEYIDS or len(kid) == 1 or re.fullmatch(r"\\x[0-9A-Fa-f]+|\\d[0-9]+", kid)


def _bind(filename, context, key):
    kid, mapto, flags = key.get("id"), key.get("mapto"), key.get("flags")
    # the host asserts each of them
    assert kid, "[keymapparser] %s: must specify id in context %s" % (filename, context)
    assert mapto, "[keymapparser] %s: must specify mapto in context %s" % (filename, context)
    assert flags, "[keymapparser] %s: must specify flags in context %s" % (filename, context)
    if not _known_key(kid):
        raise KeymapError("[keymapparser] key id '%s' is not a key in context %s of %s"
                          % (kid, context, filename))
    value = 0
    for f in flags:
        if f not in FLAGS:
            raise KeymapError("[keymapparser] %s: unknown flag %r" % (filename, f))
        value |= FLAGS[f]
    keys.add_binding(filename, context, kid, value, mapto)


def readKeymap(filename):
    try:
        root = ET.parse(box.path(filename)).getroot()
    except (IOError, OSError):
        print("[keymapparser] keymap file %s not found" % filename)
        return None
    except ET.ParseError as e:
        raise KeymapError("keymap %s: %s" % (filename, e))
    for cmap in root.findall("map"):
        context = cmap.get("context")
        # only the map's own <key> children and those of its <device> children
        for child in cmap:
            if child.tag == "key":
                _bind(filename, context, child)
            elif child.tag == "device":
                for key in child.findall("key"):
                    _bind(filename, context, key)
    return True


def removeKeymap(filename):
    keys.remove_bindings(filename)
