"""Shared set-up of the grid list tests: a list with its widget on the stand-in
host, service references, and a cache answering the grid's request."""
import pytest

from enigma import eEPGCache, eSize

# A window start on a quarter hour; every test window is measured from here.
T = 1767200400


def ref(n):
    """The reference string of test service n, as the host writes it."""
    return "1:0:1:%X:1:1:C00000:0:0:0:" % n


def services(*ns):
    from ServiceReference import ServiceReference
    return [ServiceReference(ref(n)) for n in ns]


def ev(eid, title, begin, duration, genre=0x10):
    """An answer tuple's event fields I, T, B, D, W."""
    return (eid, title, begin, duration, [(genre, 0)])


def python_box(stime, duration, start, end, width):
    """The column arithmetic as plain Python does it, on whatever numbers it gets."""
    xpos = (stime - start) * width // (end - start)
    ewidth = (stime + duration - start) * width // (end - start) + 1 - xpos
    if xpos < 0:
        ewidth, xpos = ewidth + xpos, 0
    if xpos + ewidth > width:
        ewidth = width - xpos
    return xpos, ewidth


class Cache(eEPGCache):
    """The stand-in host cache with a few events of a test, keeping each
    request the grid sends."""

    def __init__(self):
        eEPGCache.__init__(self)
        self.queries = []

    def add(self, n, name, *events):
        """Events (eid, title, begin, duration, [(genre, ...)]) of service n;
        `name` only documents the test (names come from the channel list)."""
        for eid, title, begin, duration, genres in events:
            self.add_event(ref(n), begin, duration, title, genres=genres, event_id=eid)
        return self

    def lookupEvent(self, query, *more):
        self.queries.append(list(query))
        return eEPGCache.lookupEvent(self, query, *more)


class Answer(object):
    """A cache that answers a fixed list (or raises) and keeps the requests."""

    def __init__(self, answer):
        self.answer = answer
        self.queries = []

    def lookupEvent(self, query, *more):
        self.queries.append((query,) + more)
        if isinstance(self.answer, BaseException):
            raise self.answer
        return self.answer


@pytest.fixture
def make_grid(plugin):
    """make_grid(rows=14, width=900, **constructor keywords): a list whose host
    widget exists and is sized for `rows` rows of the current row height."""

    def make(rows=14, width=900, **kw):
        g = plugin.ZebEPGList(**kw)
        g.GUIcreate(None)
        g.setItemsPerPage()
        g.instance.resize(eSize(width, rows * plugin.Zeb16))
        return g

    return make


@pytest.fixture
def calls():
    """A callback that counts its calls."""
    class Calls(list):
        def __call__(self):
            self.append(1)
    return Calls()
