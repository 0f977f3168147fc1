"""Shared set-up of the grid list tests: a list with its widget on the stand-in
host, service references, and a cache answering the grid's request."""
import pytest

from e2standin import mainloop
from enigma import eSize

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


class Cache(object):
    """Answers the grid's request as the host cache does: per request tuple
    every event overlapping the window, or one placeholder tuple ("X")."""

    def __init__(self):
        self.events = {}
        self.names = {}
        self.queries = []
        self.by_id = {}

    def add(self, n, name, *events):
        self.names[ref(n)] = name
        for e in events:
            self.events.setdefault(ref(n), []).append(e)
            self.by_id[(ref(n), e[0])] = ("event", ref(n), e)
        return self

    def lookupEvent(self, query, *more):
        self.queries.append(query)
        out = []
        for r, _, start, minutes in query[1:]:
            end = start + minutes * 60
            hits = [e for e in sorted(self.events.get(r, []), key=lambda e: e[2])
                    if e[2] < end and e[2] + e[3] > start]
            name = self.names.get(r, "")
            if not hits:
                out.append((r, name, None, None, None, None, None))
            for e in hits:
                out.append((r, name) + tuple(e))
        return out

    def lookupEventId(self, sref, eid):
        return self.by_id.get((sref.toString(), eid))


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


@pytest.fixture(autouse=True)
def fresh_loop():
    mainloop.reset()
    yield
    mainloop.reset()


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
