"""Where the box's absolute paths live in this tree.

The stand-in runs from a staged box tree (build/box): the host's python folder
is <root>/usr/lib/enigma2/python. Code keeps the paths a box has
("/usr/lib/enigma2/python/Plugins/...", "/etc/enigma2/settings") and the
host-named functions that touch files map them here with path().
"""
import os

PYTHON_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_SUFFIX = os.path.join("usr", "lib", "enigma2", "python")
ROOT = PYTHON_DIR[: -len(_SUFFIX)].rstrip("/") if PYTHON_DIR.endswith(_SUFFIX) else PYTHON_DIR

BOX_PYTHON = "/usr/lib/enigma2/python/"


def config_dir():
    """The box's /etc/enigma2: settings, lamedb, bouquets. E2_CONFIG_DIR moves it
    (tests give every box a fresh one)."""
    return os.environ.get("E2_CONFIG_DIR") or os.path.join(ROOT, "etc", "enigma2")


def path(p):
    """The file in this tree that stands for the box path p; other paths unchanged."""
    if not isinstance(p, str) or not p.startswith("/"):
        return p
    if p.startswith(BOX_PYTHON) or p == BOX_PYTHON.rstrip("/"):
        return os.path.join(PYTHON_DIR, p[len(BOX_PYTHON):])
    if p.startswith("/etc/enigma2/") or p == "/etc/enigma2":
        return os.path.join(config_dir(), p[len("/etc/enigma2/"):])
    for prefix in ("/usr/share/enigma2/", "/media/", "/etc/epgimport/"):
        if p.startswith(prefix):
            return os.path.join(ROOT, p.lstrip("/"))
    return p
