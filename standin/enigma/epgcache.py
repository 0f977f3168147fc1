"""The host's EPG cache and its event objects.

Events are kept per service, keyed by (SID, ONID, TSID) as the box keys them
(namespace, flags and service type play no part), in begin order and without
overlaps. They come from programme data (e2standin.xmltv, or add_event for a
test's few events); E2_XMLTV (paths joined by ":") with E2_CHANNEL_MAPPING
loads listings when the cache is first asked for.
"""
import bisect
import os
import time

from . import servicedb
from .service import eServiceReference, eServiceCenter, plain_name, short_name

_NO_FUNC = object()


class eGenreData(object):
    __slots__ = ("_t",)

    def __init__(self, t):
        self._t = t

    def getLevel1(self):
        return self._t[0]

    def getLevel2(self):
        return self._t[1]

    def getUser1(self):
        return self._t[2]

    def getUser2(self):
        return self._t[3]


class eParentalData(object):
    __slots__ = ("_t",)

    def __init__(self, t):
        self._t = t

    def getCountryCode(self):
        return self._t[0]

    def getRating(self):
        return self._t[1]


class eServiceEvent(object):
    """One event as the cache hands it out: a snapshot, safe to keep."""
    __slots__ = ("event_id", "begin", "duration", "title", "short", "extended",
                 "genres", "parental", "series_crid", "episode_crid", "running_status")

    def __init__(self, event_id, begin, duration, title="", short="", extended="",
                 genres=(), parental=(), series_crid="", episode_crid="", running_status=0):
        self.event_id = int(event_id)
        self.begin = int(begin)
        self.duration = int(duration)
        self.title = title or ""
        self.short = short or ""
        self.extended = extended or ""
        self.genres = tuple(tuple(int(v) for v in (tuple(g) + (0, 0, 0, 0))[:4]) for g in genres)
        self.parental = tuple((str(c), int(r)) for c, r in parental)
        self.series_crid = series_crid
        self.episode_crid = episode_crid
        self.running_status = running_status

    @property
    def end(self):
        return self.begin + self.duration

    def getEventId(self):
        return self.event_id

    def getBeginTime(self):
        return self.begin

    def getDuration(self):
        return self.duration

    def getEventName(self):
        return self.title

    def getShortDescription(self):
        return self.short

    def getExtendedDescription(self):
        return self.extended

    def getBeginTimeString(self):
        return time.strftime("%d.%m, %H:%M", time.localtime(self.begin))

    def getPdcPil(self):
        return 0

    def getRunningStatus(self):
        return self.running_status

    def getSeriesCrid(self):
        return self.series_crid

    def getEpisodeCrid(self):
        return self.episode_crid

    def getGenreData(self):
        return eGenreData(self.genres[0]) if self.genres else None

    def getParentalData(self):
        return eParentalData(self.parental[0]) if self.parental else None

    def getComponentData(self, tag=None):
        return None if tag is not None else []

    def getNumOfLinkageServices(self):
        return 0

    def getLinkageService(self, parent, n):
        return eServiceReference()

    def __repr__(self):
        return "<eServiceEvent %d %r at %d for %d s>" % (self.event_id, self.title, self.begin,
                                                        self.duration)


def service_key(ref):
    """(SID, ONID, TSID) of a reference or reference string; None for an invalid one."""
    if isinstance(ref, str):
        ref = eServiceReference(ref)
    if not ref.valid():
        return None
    return (ref.getUnsignedData(1), ref.getUnsignedData(3), ref.getUnsignedData(2))


class _Service(object):
    __slots__ = ("begins", "events", "by_id", "refs")

    def __init__(self):
        self.begins = []
        self.events = []
        self.by_id = {}
        self.refs = []

    def add(self, ev):
        """Insert ev; events it overlaps go, as a newer table replaces older data."""
        lo = bisect.bisect_left(self.begins, ev.begin)
        while lo > 0 and self.events[lo - 1].end > ev.begin:
            lo -= 1
        hi = lo
        n = len(self.events)
        while hi < n and (self.events[hi].begin < ev.end or self.events[hi].begin == ev.begin):
            hi += 1
        for old in self.events[lo:hi]:
            if self.by_id.get(old.event_id) is old:
                del self.by_id[old.event_id]
        self.events[lo:hi] = [ev]
        self.begins[lo:hi] = [ev.begin]
        self.by_id[ev.event_id] = ev

    def free_id(self, begin):
        eid = (begin // 60) & 0xFFFF or 1
        while eid in self.by_id:
            eid = (eid + 1) & 0xFFFF or 1
        return eid

    def at(self, t):
        """The event running at t (one starting at t first); the box finds none
        once t is past the begin of its last event."""
        i = bisect.bisect_left(self.begins, t)
        if i >= len(self.events):
            return None
        if self.begins[i] == t:
            return self.events[i]
        if i > 0 and self.events[i - 1].end >= t:
            return self.events[i - 1]
        return None

    def before(self, t):
        i = bisect.bisect_left(self.begins, t)
        return self.events[i - 1] if i > 0 else None

    def after(self, t):
        i = bisect.bisect_right(self.begins, t)
        return self.events[i] if i < len(self.events) else None

    def window(self, t, minutes):
        """Events running at t or starting from t on, that start before t +
        minutes. As on a box, the one running at t counts only when some event
        begins at or after t: near the end of the data the last is not answered."""
        i = bisect.bisect_left(self.begins, t)
        if 0 < i < len(self.events) and self.events[i - 1].end > t:
            i -= 1
        end = None if minutes == -1 else t + minutes * 60
        out = []
        for ev in self.events[i:]:
            if end is not None and ev.begin >= end:
                break
            out.append(ev)
        return out


def _number(q, i, default):
    """Item i of a query tuple, read as the box reads it (PyLong_AsLong):
    an int (bool too); anything else leaves an error set that surfaces as
    SystemError."""
    if len(q) <= i:
        return default
    v = q[i]
    if not isinstance(v, int):
        raise SystemError("lookupEvent() returned with an error set") from TypeError(
            "query %r: item %d is %s, not an int" % (q, i, type(v).__name__))
    return int(v)


class eEPGCache(object):
    SIMILAR_BROADCASTINGS_SEARCH = 0
    EXAKT_TITLE_SEARCH = 1
    PARTIAL_TITLE_SEARCH = 2
    START_TITLE_SEARCH = 3
    END_TITLE_SEARCH = 4
    PARTIAL_DESCRIPTION_SEARCH = 5
    CRID_SEARCH = 6
    CASE_CHECK = 0
    NO_CASE_CHECK = 1

    PRIVATE = 0
    NOWNEXT = 1
    SCHEDULE = 2
    SCHEDULE_OTHER = 4
    VIASAT = 256
    EPG_IMPORT = 0x80000000

    _instance = None

    @classmethod
    def getInstance(cls):
        if cls._instance is None:
            cls._instance = cls()
            cls._instance._autoload()
        return cls._instance

    def __init__(self):
        self._services = {}
        self._time_query = []

    # --- loading (the stand-in's own) -----------------------------------------

    def _autoload(self):
        listings = os.environ.get("E2_XMLTV")
        if not listings:
            return
        from e2standin import xmltv
        xmltv.load_into(self, [p for p in listings.split(":") if p],
                        os.environ.get("E2_CHANNEL_MAPPING"))

    def clear(self):
        self._services = {}

    def _service(self, ref, create=False):
        key = service_key(ref)
        if key is None:
            if create:
                raise ValueError("not a service reference: %r" % (ref,))
            return None
        s = self._services.get(key)
        if s is None and create:
            s = self._services[key] = _Service()
        if create:
            text = ref if isinstance(ref, str) else ref.toString()
            if text not in s.refs:
                s.refs.append(text)
        return s

    def add_event(self, ref, begin, duration, title="", short="", extended="", genres=(),
                  event_id=None, parental=()):
        """Put one event into the cache; returns its eServiceEvent. Without an
        id the cache gives it one that is free on the service."""
        s = self._service(ref, create=True)
        if event_id is None:
            event_id = s.free_id(int(begin))
        ev = eServiceEvent(event_id, begin, duration, title, short, extended, genres, parental)
        s.add(ev)
        return ev

    def load_events(self, items):
        """items: (reference string, event) pairs; an event is an eServiceEvent
        or a dict of add_event's keywords. Returns how many went in."""
        count = 0
        for ref, ev in items:
            if isinstance(ev, eServiceEvent):
                self._service(ref, create=True).add(ev)
            else:
                self.add_event(ref, **ev)
            count += 1
        return count

    def events_of(self, ref):
        s = self._service(ref)
        return list(s.events) if s is not None else []

    # --- the host's calls -----------------------------------------------------

    def _resolve(self, ref_str):
        """(reference whose events are asked for, the R text) for a request."""
        ref = eServiceReference(ref_str)
        if ref.valid() and ref.flags & eServiceReference.isGroup:
            lst = eServiceCenter.getInstance().list(ref)
            member = lst.getNext() if lst is not None else None
            return (member if member is not None and member.valid() else ref), ref_str
        if ref.valid() and ref.getData(6):
            # a linkage sub-service: its parent carries the schedule
            parent = eServiceReference(ref_str)
            parent.setData(1, ref.getData(5))
            parent.setData(2, ref.getData(6))
            parent.setData(5, 0)
            parent.setData(6, 0)
            return parent, parent.toString()
        return ref, ref_str

    @staticmethod
    def _names(ref):
        """(N, n) of a reference or reference string."""
        try:
            if isinstance(ref, str):
                ref = eServiceReference(ref)
            info = eServiceCenter.getInstance().info(ref)
            name = info.getName(ref) if info is not None else None
        except Exception:
            name = None
        if not name:
            return "<n/a>", "<n/a>"
        full = plain_name(name)
        short = short_name(name)
        return full or "<n/a>", short or "<n/a>"

    def lookupEvent(self, lst, convertFunc=_NO_FUNC):
        if not isinstance(lst, list):
            raise Exception("type error")
        if not lst:
            raise Exception("no params given")
        if convertFunc is not _NO_FUNC and not callable(convertFunc):
            raise Exception("convertFunc must be callable")
        func = None if convertFunc is _NO_FUNC else convertFunc
        if isinstance(lst[0], str):
            fmt, queries = lst[0], lst[1:]
        else:
            fmt, queries = "I", lst
        must_tuple = "X" in fmt
        letters = fmt.replace("X", "")
        now = int(time.time())
        need_names = "n" in letters or "N" in letters
        out = []
        for q in queries:
            if not isinstance(q, tuple) or not q or not isinstance(q[0], str):
                continue
            kind = _number(q, 1, 0)
            value = _number(q, 2, -1)
            minutes = _number(q, 3, 0)
            if not -1 <= kind <= 2:
                continue
            ref_str = q[0]
            ref, rtext = self._resolve(ref_str)
            s = self._service(ref)
            events = []
            if minutes:
                t = now if value == -1 else value
                if s is not None:
                    events = s.window(t, minutes)
            elif value != 0 and s is not None:
                t = now if value == -1 else value
                if kind == 0:
                    ev = s.at(t)
                elif kind == -1:
                    ev = s.before(t)
                elif kind == 1:
                    ev = s.after(t)
                else:
                    ev = s.by_id.get(value)
                events = [ev] if ev is not None else []
            if not events and not must_tuple:
                continue
            # a group is named as the member it was resolved to; a linkage
            # sub-service keeps its own name
            names = None
            if need_names:
                names = self._names(ref if rtext is ref_str else ref_str)
            for ev in events or (None,):
                fields = tuple(self._field(c, ev, now, rtext, names) for c in letters)
                if func is None:
                    out.append(fields)
                else:
                    try:
                        out.append(func(*fields))
                    except Exception:
                        raise Exception("error in convertFunc execute") from None
        return out

    @staticmethod
    def _field(c, ev, now, rtext, names):
        if c == "R":
            return rtext
        if c == "C":
            return now
        if c == "0":
            return 0
        if c == "N":
            return names[0]
        if c == "n":
            return names[1]
        if ev is None:
            return None
        if c == "I":
            return ev.event_id
        if c == "B":
            return ev.begin
        if c == "D":
            return ev.duration
        if c == "T":
            return ev.title
        if c == "S":
            return ev.short
        if c == "E":
            return ev.extended
        if c == "W":
            return list(ev.genres)
        if c == "P":
            return list(ev.parental)
        return None

    def lookupEventId(self, ref, event_id):
        if not isinstance(ref, eServiceReference):
            raise TypeError("lookupEventId(): argument 1 must be an eServiceReference, not %s"
                            % type(ref).__name__)
        if not isinstance(event_id, int):
            # a C int: floats and None are refused
            raise TypeError("lookupEventId(): argument 2 must be an integer, not %s"
                            % type(event_id).__name__)
        eid = int(event_id)
        ref, _ = self._resolve(ref.toString())
        s = self._service(ref)
        return s.by_id.get(eid) if s is not None else None

    def lookupEventTime(self, ref, t, direction=0):
        if not isinstance(ref, eServiceReference):
            raise TypeError("lookupEventTime(): argument 1 must be an eServiceReference, not %s"
                            % type(ref).__name__)
        if not isinstance(t, int) or not isinstance(direction, int):
            raise TypeError("lookupEventTime(): the time and the direction are ints")
        ref, _ = self._resolve(ref.toString())
        s = self._service(ref)
        if s is None:
            return None
        t = int(time.time()) if t == -1 else t
        if direction == 0:
            return s.at(t)
        return s.before(t) if direction < 0 else s.after(t)

    def startTimeQuery(self, ref, begin=-1, minutes=-1):
        if not isinstance(ref, eServiceReference) or not isinstance(begin, int) or \
                not isinstance(minutes, int):
            raise TypeError("startTimeQuery(): an eServiceReference and two ints are needed")
        ref, _ = self._resolve(ref.toString())
        s = self._service(ref)
        t = int(time.time()) if begin == -1 else int(begin)
        self._time_query = list(reversed(s.window(t, minutes))) if s is not None else []
        return 0 if self._time_query else -1

    def getNextTimeEntry(self):
        return self._time_query.pop() if self._time_query else None

    def search(self, args):
        if not isinstance(args, tuple) or len(args) < 5 or not isinstance(args[0], str):
            raise Exception("type error")
        fmt, max_matches, qtype, arg3, arg4 = args[:5]
        letters = fmt.replace("X", "")
        matches = []
        if qtype == self.SIMILAR_BROADCASTINGS_SEARCH:
            if not isinstance(arg3, str):
                raise Exception("type error")
            ref, _ = self._resolve(arg3)
            s = self._service(ref)
            orig = s.by_id.get(arg4) if s is not None else None
            if orig is not None:
                # Broadcasts of the same descriptors: the short event
                # descriptor carries the title with the short text.
                same = (orig.title, orig.short, orig.extended)
                for svc in self._services.values():
                    for ev in svc.events:
                        if ev is not orig and (ev.title, ev.short, ev.extended) == same:
                            matches.append((svc, ev))
        elif qtype in (1, 2, 3, 4, 5):
            if not isinstance(arg3, str):
                raise Exception("type error")
            fold = arg4 == self.NO_CASE_CHECK
            needle = arg3.lower() if fold else arg3
            for svc in self._services.values():
                for ev in svc.events:
                    text = ev.title if qtype != 5 else ev.short + "\n" + ev.extended
                    if fold:
                        text = text.lower()
                    if (qtype == 1 and text == needle) or (qtype in (2, 5) and needle in text) or \
                            (qtype == 3 and text.startswith(needle)) or \
                            (qtype == 4 and text.endswith(needle)):
                        matches.append((svc, ev))
        elif qtype == self.CRID_SEARCH:
            for svc in self._services.values():
                for ev in svc.events:
                    crid = ev.episode_crid if arg4 == 1 else ev.series_crid
                    if crid and crid == arg3:
                        matches.append((svc, ev))
        else:
            raise Exception("type error")
        out = []
        db = servicedb.database()
        for svc, ev in matches:
            # one answer per reference of the box's channel list sharing the
            # service's key; the cache's own references when the list has none
            key = service_key(svc.refs[0])
            for rtext in db.references(*key) or svc.refs:
                if len(out) >= max_matches:
                    break
                names = self._names(rtext)
                out.append(tuple(None if c == "C" else self._field(c, ev, 0, rtext, names)
                                 for c in letters))
        return out or None
