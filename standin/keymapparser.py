"""Stand-in of the host's keymap reader: binds remote-control keys to
(context, action) pairs; e2standin.keys.press() sends a key through them."""
import xml.etree.ElementTree as ET

from e2standin import box, keys

FLAGS = {"m": 1, "b": 2, "r": 4, "l": 8}


class KeymapError(Exception):
    pass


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
        for key in cmap.iter("key"):
            kid, mapto, flags = key.get("id"), key.get("mapto"), key.get("flags")
            # the host asserts each of them
            assert kid, "[keymapparser] %s: must specify id in context %s" % (filename, context)
            assert mapto, "[keymapparser] %s: must specify mapto in context %s" % (filename, context)
            assert flags, "[keymapparser] %s: must specify flags in context %s" % (filename, context)
            value = 0
            for f in flags:
                if f not in FLAGS:
                    raise KeymapError("[keymapparser] %s: unknown flag %r" % (filename, f))
                value |= FLAGS[f]
            keys.add_binding(filename, context, kid, value, mapto)
    return True


def removeKeymap(filename):
    keys.remove_bindings(filename)
