"""The box's service database: its bouquets as lists of references and the
names of services and bouquets, which the service centre (eServiceCenter)
lists and names from. It holds the channel settings of the settings folder
(e2standin.channels reads the files), each file read once.

A bouquet file that an entry names but that does not exist is kept as an empty
bouquet without a name, as the box's database does. Tests may edit
database().bouquet(file).entries to change the box's lists; reload() reads the
files again.
"""

from e2standin import box, channels
from .service import eServiceReference, plain_name, short_name


def _data_key(ref):
    """What names a DVB service in lamedb: SID, TSID, ONID, namespace (the
    service type in a bouquet often differs from lamedb's)."""
    return (ref.getUnsignedData(1), ref.getUnsignedData(2), ref.getUnsignedData(3),
            ref.getUnsignedData(4))


def bouquet_file(ref):
    """The file a list reference reads (`FROM BOUQUET "x"`), or None."""
    if ref is None or not ref.valid():
        return None
    return channels.named_file(ref.getPath())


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


def _references(services):
    # A line that is no reference is dropped with its description.
    entries = []
    for text, description in services:
        ref = eServiceReference(text)
        if ref.valid():
            if description is not None:
                ref.setName(description)
            entries.append(ref)
    return entries


class ListableService(object):
    """What eServiceCenter.list() gives: the entries of one list, in order."""

    def __init__(self, entries):
        self._entries = [e.toString() for e in entries]
        self._pos = 0

    def getNext(self):
        if self._pos >= len(self._entries):
            return eServiceReference()
        text = self._entries[self._pos]
        self._pos += 1
        return eServiceReference(text)

    def getContent(self, format=None, sorted=False):
        fmt = format or "R"
        refs = [eServiceReference(t) for t in self._entries]
        if sorted:
            refs.sort(key=lambda r: plain_name(database().name(r)).lower())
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
                    row.append(plain_name(database().name(r)) or "<n/a>")
                elif ch == "n":
                    row.append(short_name(database().name(r)) or "<n/a>")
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
        self.services = channels.read_lamedb_services(folder)
        self.service_names = {k: v[0] for k, v in self.services.items()}
        self._by_key = None
        self.bouquets = {}

    def bouquet(self, filename):
        """The bouquet of that file, read on first use (empty when missing)."""
        b = self.bouquets.get(filename)
        if b is None:
            read = channels.read_bouquet(self.folder, filename)
            if read is None:
                b = Bouquet(filename, exists=False)
            else:
                b = Bouquet(filename, read[0], _references(read[1]))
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

    def references(self, sid, onid, tsid):
        """The reference strings of the channel list's services with that
        SID, ONID and TSID (any namespace), in the settings' order."""
        if self._by_key is None:
            self._by_key = {}
            for k, (_, stype) in self.services.items():
                self._by_key.setdefault((k[0], k[2], k[1]), []).append(
                    "1:0:%X:%X:%X:%X:%X:0:0:0:" % (stype, k[0], k[1], k[2], k[3]))
        return list(self._by_key.get((sid, onid, tsid), ()))

    def list(self, ref):
        fname = bouquet_file(ref)
        if fname is None:
            return None
        return ListableService(self.bouquet(fname).entries)

    def info(self, ref):
        if ref is None or not ref.valid():
            return None
        return StaticServiceInformation()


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
