"""Service references and the service centre of the host core."""
import re

from .geometry import _c_bool


def _decode(s):
    return re.sub(r"%([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), s)


def _encode(s):
    if s.isprintable() and ":" not in s and "%" not in s:
        return s  # nothing to escape (the usual case)
    out = []
    for ch in s:
        if ch in ":%" or ord(ch) < 32:
            out.append("%%%02x" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def plain_name(name):
    """A service name without its emphasis marks (\x86 ... \x87)."""
    return name.replace("\x86", "").replace("\x87", "")


def short_name(name):
    """The short name the host gives for a service: the emphasised parts of
    its name joined (an unclosed one runs to the end), else the whole name
    without marks."""
    parts = []
    rest = name
    while True:
        a = rest.find("\x86")
        if a < 0:
            break
        b = rest.find("\x87", a + 1)
        if b < 0:
            parts.append(rest[a + 1:])
            break
        parts.append(rest[a + 1:b])
        rest = rest[b + 1:]
    return "".join(parts) if parts else plain_name(name)


class eServiceReference(object):
    idInvalid = -1
    idStructure = 0
    idDVB = 1
    idFile = 2
    idUser = 0x1000
    idServiceMP3 = 0x1001

    isDirectory = 1
    mustDescent = 2
    canDescent = 4
    flagDirectory = 7
    shouldSort = 8
    hasSortKey = 16
    sort1 = 32
    isMarker = 64
    isGroup = 128
    isNumberedMarker = 256
    isInvisible = 512

    def __init__(self, *args):
        self.type = -1
        self.flags = 0
        self._data = [0] * 8
        self._path = ""
        self._name = ""
        self._provider = ""
        self._number = 0
        if not args:
            return
        if len(args) == 1:
            text = args[0]
            if not isinstance(text, str):
                raise TypeError("eServiceReference(): expected a reference string, got %s"
                                % type(text).__name__)
            self._parse(text)
        elif len(args) == 3:
            t, f, path = args
            if not isinstance(t, int) or not isinstance(f, int) or not isinstance(path, str):
                raise TypeError("eServiceReference(type, flags, path): two ints and a str are needed")
            self.type, self.flags = t, f
            self._path = path
        else:
            raise TypeError("eServiceReference() takes (), (str) or (type, flags, path)")

    def _parse(self, text):
        if not text:
            return
        if re.match(r"^[A-Za-z][^:]*://", text):
            self.type = self.idServiceMP3
            self._path = text.split(" ", 1)[0]
            return
        parts = text.split(":", 10)
        try:
            self.type = int(parts[0])
            self.flags = int(parts[1]) if len(parts) > 1 else 0
            for i in range(8):
                if 2 + i < len(parts):
                    self._data[i] = int(parts[2 + i] or "0", 16)
        except ValueError:
            self.type = -1
            return
        if len(parts) > 10:
            rest = parts[10]
            path, sep, name = rest.partition(":")
            self._path = _decode(path)
            self._name = _decode(name) if sep else ""

    def valid(self):
        return 1 if self.type != -1 else 0

    # one format for type, flags and the eight data words: toString is called
    # for every row of every fill, as the host's native one is
    _FORMAT = "%d:%d:" + "%X:" * 8

    def toString(self):
        s = self._FORMAT % (self.type, self.flags, *self._data) + _encode(self._path)
        if self._name:
            s += ":" + _encode(self._name)
        return s

    def toCompareString(self):
        return self._FORMAT % (self.type, 0, *self._data) + _encode(self._path)

    def getPath(self):
        return self._path

    def setPath(self, p):
        self._path = p

    def getName(self):
        return self._name

    def setName(self, n):
        self._name = n

    def getProvider(self):
        return self._provider

    def setProvider(self, p):
        self._provider = p

    def getChannelNum(self):
        return self._number

    def setChannelNum(self, n):
        self._number = int(n)

    def getData(self, n):
        # the words are C ints: a namespace such as 0xEEEE0000 reads negative
        if not 0 <= n < 8:
            return 0
        v = self._data[n]
        return v - 0x100000000 if v & 0x80000000 else v

    def getUnsignedData(self, n):
        return self._data[n] if 0 <= n < 8 else 0

    def setData(self, n, v):
        if 0 <= n < 8:
            self._data[n] = int(v) & 0xFFFFFFFF

    setUnsignedData = setData

    def _key(self):
        return (self.type, tuple(self._data), self._path)

    def __eq__(self, other):
        if not isinstance(other, eServiceReference):
            return NotImplemented
        return bool(self.valid() and other.valid() and self._key() == other._key())

    def __ne__(self, other):
        r = self.__eq__(other)
        return r if r is NotImplemented else not r

    def __lt__(self, other):
        return self._key() < other._key()

    __hash__ = None  # as on a box: key dictionaries by toString()

    def __repr__(self):
        return "eServiceReference(%r)" % self.toString()


def getBestPlayableServiceReference(bouquet_ref, ignore_ref, simulate=False):
    """The member of an alternatives group that can be played; None for a
    reference that is not a group, or a group without members."""
    _c_bool(simulate, "getBestPlayableServiceReference() simulate flag")
    if not bouquet_ref.flags & eServiceReference.isGroup:
        return None
    lst = eServiceCenter.getInstance().list(bouquet_ref)
    if lst is None:
        return None
    while True:
        s = lst.getNext()
        if not s.valid():
            return None
        if not s.flags & (eServiceReference.isDirectory | eServiceReference.isMarker):
            return s


def _check_ref(ref, what):
    # The box's binding takes only a real reference: None, strings and the
    # ServiceReference wrapper itself (whose base is never set up) are refused.
    if not isinstance(ref, eServiceReference) or not hasattr(ref, "_data"):
        raise TypeError("eServiceCenter.%s(): argument 1 must be an eServiceReference, not %s"
                        % (what, type(ref).__name__))


class eServiceCenter(object):
    """The service handler: lists bouquets and names services from the box's
    channel settings (the service database, enigma.servicedb).

    list(ref) gives an iListableService (getNext(), getContent()) for a list
    reference (`FROM BOUQUET "file"`), None for anything else; info(ref) gives
    an iStaticServiceInformation (getName(ref)) for a valid reference, else None."""
    _instance = None

    @classmethod
    def getInstance(cls):
        if cls._instance is None:
            cls._instance = cls()
        return cls._instance

    def list(self, ref):
        _check_ref(ref, "list")
        from .servicedb import database
        return database().list(ref)

    def info(self, ref):
        _check_ref(ref, "info")
        from .servicedb import database
        return database().info(ref)
