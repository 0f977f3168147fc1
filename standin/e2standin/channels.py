"""The box's channel list, read from its settings files as Enigma2 keeps them
in /etc/enigma2 (e2standin.box.config_dir()):

- lamedb (format 4) or, when that is missing, lamedb5: the service names;
- bouquets.tv / bouquets.radio: the lists of bouquets, whose entries name
  further files with `FROM BOUQUET "file" ORDER BY bouquet`;
- userbouquet.*.tv, alternatives.*.tv ...: one bouquet each, #NAME, #SERVICE
  and #DESCRIPTION lines.

A bouquet file that an entry names but that does not exist is kept as an empty
bouquet without a name, as the box's database does. The service centre
(enigma.eServiceCenter) lists and names references through database().
check_settings() tells a caller that needs a channel list whether a folder has
one (SettingsError naming the folder or file when not).
"""
import os
import re

from . import box, DataError

_BOUQUET_PATH = re.compile(r'FROM BOUQUET "([^"]+)"')


def _data_key(ref):
    """What names a DVB service in lamedb: SID, TSID, ONID, namespace (the
    service type in a bouquet often differs from lamedb's)."""
    return (ref.getUnsignedData(1), ref.getUnsignedData(2), ref.getUnsignedData(3),
            ref.getUnsignedData(4))


def bouquet_file(ref):
    """The file a list reference reads (`FROM BOUQUET "x"`), or None."""
    if ref is None or not ref.valid():
        return None
    m = _BOUQUET_PATH.search(ref.getPath())
    return m.group(1) if m else None


class Bouquet(object):
    """One bouquet file: its #NAME and its entries (eServiceReference objects,
    in file order). Tests may edit `entries` to change the box's lists."""

    def __init__(self, filename, name="", entries=None, exists=True):
        self.filename = filename
        self.name = name
        self.entries = entries if entries is not None else []
        self.exists = exists

    def __repr__(self):
        return "<Bouquet %s %r: %d entries>" % (self.filename, self.name, len(self.entries))


def parse_bouquet(text, filename):
    from enigma import eServiceReference
    name = ""
    entries = []
    for raw in text.splitlines():
        line = raw.strip("\r\n")
        if line.startswith("#NAME "):
            name = line[6:].strip()
        elif line.startswith("#SERVICE "):
            ref = eServiceReference(line[9:].strip())
            if ref.valid():
                entries.append(ref)
            else:
                entries.append(None)  # placeholder so a #DESCRIPTION does not land on the previous entry
        elif line.startswith("#DESCRIPTION"):
            desc = line[len("#DESCRIPTION"):].lstrip(": ").rstrip()
            if entries and entries[-1] is not None:
                entries[-1].setName(desc)
    return Bouquet(filename, name, [e for e in entries if e is not None])


def _parse_lamedb4(lines):
    # "services" section: three lines per service (key, name, provider data).
    names = {}
    try:
        i = lines.index("services") + 1
    except ValueError:
        return names
    while i + 1 < len(lines) and lines[i] != "end":
        fields = lines[i].split(":")
        if len(fields) >= 4:
            try:
                key = (int(fields[0], 16), int(fields[2], 16), int(fields[3], 16), int(fields[1], 16))
            except ValueError:
                key = None
            if key is not None:
                names[key] = lines[i + 1]
        i += 3
    return names


def _parse_lamedb5(lines):
    names = {}
    for line in lines:
        if not line.startswith("s:"):
            continue
        head, _, rest = line[2:].partition(",")
        fields = head.split(":")
        m = re.match(r'"((?:[^"\\]|\\.)*)"', rest)
        if len(fields) < 4 or not m:
            continue
        try:
            key = (int(fields[0], 16), int(fields[2], 16), int(fields[3], 16), int(fields[1], 16))
        except ValueError:
            continue
        names[key] = m.group(1)
    return names


def read_lamedb(folder):
    """Service names by (SID, TSID, ONID, namespace)."""
    for fname in ("lamedb", "lamedb5"):
        path = os.path.join(folder, fname)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        if lines and "/5/" in lines[0]:
            return _parse_lamedb5(lines)
        return _parse_lamedb4(lines)
    return {}


def _strip_emphasis(name):
    return name.replace("\x86", "").replace("\x87", "")


def _short_name(name):
    m = re.search("\x86(.*?)\x87", name)
    return m.group(1) if m else _strip_emphasis(name)


class ListableService(object):
    """What eServiceCenter.list() gives: the entries of one list, in order."""

    def __init__(self, entries):
        self._entries = [e.toString() for e in entries]
        self._pos = 0

    def getNext(self):
        from enigma import eServiceReference
        if self._pos >= len(self._entries):
            return eServiceReference()
        text = self._entries[self._pos]
        self._pos += 1
        return eServiceReference(text)

    def getContent(self, format=None, sorted=False):
        from enigma import eServiceReference
        fmt = format or "R"
        refs = [eServiceReference(t) for t in self._entries]
        if sorted:
            refs.sort(key=lambda r: _strip_emphasis(database().name(r)).lower())
        rows = []
        for r in refs:
            row = []
            for ch in fmt:
                if ch == "R":
                    row.append(r)
                elif ch == "S":
                    row.append(r.toString())
                elif ch == "C":
                    row.append(r.toCompareString())
                elif ch == "N":
                    row.append(_strip_emphasis(database().name(r)) or "<n/a>")
                elif ch == "n":
                    row.append(_short_name(database().name(r)) or "<n/a>")
                else:
                    row.append(None)
            rows.append(row[0] if len(fmt) == 1 else tuple(row))
        return rows

    def compareLessEqual(self, a, b):
        return 1 if a.toString() <= b.toString() else 0


class StaticServiceInformation(object):
    """What eServiceCenter.info() gives: names of services and bouquets."""

    def getName(self, ref):
        return database().name(ref)

    def getEvent(self, ref, start_time=-1):
        return None

    def isPlayable(self, ref, ignore, simulate=False):
        return 0 if ref.flags & 71 else 1  # directories and markers do not play

    def getLength(self, ref):
        return -1

    def getInfo(self, ref, what):
        return -1

    def getInfoString(self, ref, what):
        return ""

    def getInfoObject(self, ref, what):
        return None


class Database(object):
    """The channel settings of one settings folder, read once."""

    def __init__(self, folder):
        self.folder = folder
        self.service_names = read_lamedb(folder)
        self.bouquets = {}

    def bouquet(self, filename):
        """The bouquet of that file, read on first use (empty when missing)."""
        b = self.bouquets.get(filename)
        if b is None:
            path = os.path.join(self.folder, filename)
            if os.path.isfile(path):
                with open(path, encoding="utf-8", errors="replace") as f:
                    b = parse_bouquet(f.read(), filename)
            else:
                b = Bouquet(filename, exists=False)
            self.bouquets[filename] = b
        return b

    def name(self, ref):
        if ref is None or not ref.valid():
            return ""
        fname = bouquet_file(ref)
        if fname is not None:
            return self.bouquet(fname).name
        if ref.getName():
            return ref.getName()
        return self.service_names.get(_data_key(ref), "")

    def list(self, ref):
        fname = bouquet_file(ref)
        if fname is None:
            return None
        return ListableService(self.bouquet(fname).entries)

    def info(self, ref):
        if ref is None or not ref.valid():
            return None
        return StaticServiceInformation()


class SettingsError(DataError):
    """A settings folder without a channel list to show."""


def _readable(path):
    try:
        with open(path, "rb") as f:
            f.read(1)
    except OSError as e:
        raise SettingsError(path, "cannot be read (%s)" % (e.strerror or e).lower()) from None


def check_settings(folder=None, kind="tv"):
    """[(file, #NAME)] of the bouquets that bouquets.tv (kind "radio":
    bouquets.radio) names and the folder holds. A box starts without them, with
    an empty channel selection, so Database takes such a folder as it is; this
    is for a caller that needs a channel list, and raises SettingsError when
    the folder has none."""
    folder = folder or box.config_dir()
    if not os.path.isdir(folder):
        raise SettingsError(folder, "not a folder" if os.path.exists(folder) else "no such folder")
    top = "bouquets." + kind
    path = os.path.join(folder, top)
    if not os.path.isfile(path):
        raise SettingsError(folder, "no %s: not an Enigma2 settings folder (a box's /etc/enigma2), "
                                    "or one without a channel list" % top)
    for f in (top, "lamedb", "lamedb5"):
        if os.path.isfile(os.path.join(folder, f)):
            _readable(os.path.join(folder, f))
    db = Database(folder)
    named = [f for f in (bouquet_file(ref) for ref in db.bouquet(top).entries) if f]
    if not named:
        raise SettingsError(path, 'names no bouquets (no "#SERVICE ... FROM BOUQUET" lines)')
    present = [f for f in named if os.path.isfile(os.path.join(folder, f))]
    if not present:
        raise SettingsError(folder, "%s names %s, but none of them is here" % (top, ", ".join(named)))
    for f in present:
        _readable(os.path.join(folder, f))
    return [(f, db.bouquet(f).name) for f in present]


_cache = {}


def database():
    """The database of the current settings folder (E2_CONFIG_DIR moves it)."""
    folder = box.config_dir()
    db = _cache.get(folder)
    if db is None:
        db = _cache[folder] = Database(folder)
    return db


def reload():
    """Forget what was read: the next use reads the settings files again."""
    _cache.clear()
