"""Programme data for the stand-in EPG cache, read as an EPG import tool feeds
a box: XMLTV listings joined through a rytec-style channel mapping
(<channel id="XMLTV id">service reference</channel>) to service references.

    events = xmltv.load(["listings.xml"], "rytec.channels.xml")
    eEPGCache.getInstance().load_events(events)

or xmltv.load_into(cache, paths, mapping). Programmes are cleaned up as an
importer does: times with or without seconds and offset (no offset is UTC),
a missing stop becomes the next programme's start (or start + <length>),
programmes without length, ending before they start or starting together with
an earlier one are dropped, and an overlapping programme cuts the one before
it short.

A listings or mapping file that is missing, unreadable, not XML in its
declared encoding, cut short, or of another kind (root element other than
<tv> / <channels>) raises EPGDataError, whose message names the file.
"""
import calendar
import re
import unicodedata
import xml.etree.ElementTree as ET
from xml.parsers import expat

from e2standin import DataError, read_problem


class EPGDataError(DataError):
    """Listings or a channel mapping that cannot be read."""


# Errors with which expat meets the end of a document that stops unfinished.
_UNFINISHED = {expat.errors.codes[m] for m in (expat.errors.XML_ERROR_NO_ELEMENTS,
                                                 expat.errors.XML_ERROR_UNCLOSED_TOKEN,
                                                 expat.errors.XML_ERROR_PARTIAL_CHAR)}


def _xml_problem(path, error):
    """What is wrong with a file the XML parser refused, in a user's words."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        return read_problem(e)
    if not data.strip():
        return "empty file"
    m = re.match(rb"""\s*<\?xml[^>]*?encoding\s*=\s*["']([A-Za-z0-9._-]+)""", data)
    encoding = m.group(1).decode("ascii") if m else "UTF-8"
    try:
        data.decode(encoding)
    except LookupError:
        return "its XML declaration names an unknown encoding, %s" % encoding
    except UnicodeDecodeError as e:
        return ("not %s text: byte 0x%02x on line %d (convert it to UTF-8, or declare the "
                "encoding it has)" % (encoding, data[e.start], data.count(b"\n", 0, e.start) + 1))
    line, column = error.position
    if error.code in _UNFINISHED and line >= data.rstrip().count(b"\n") + 1:
        return "truncated: the XML stops unfinished on line %d" % line
    return "not well-formed XML: %s on line %d, column %d" % (
        expat.ErrorString(error.code), line, column + 1)


def _elements(path, root):
    """The elements of an XML file as they end, checking that its root element
    is `root`; EPGDataError for a file that cannot be used."""
    try:
        events = ET.iterparse(path, events=("start", "end"))
        event, el = next(events)
        if el.tag != root:
            raise EPGDataError(path, "%s: the root element is <%s>, not <%s>" % (
                "not XMLTV listings" if root == "tv" else "not a channel mapping", el.tag, root))
        for event, el in events:
            if event == "end":
                yield el
    except OSError as e:
        raise EPGDataError(path, read_problem(e)) from None
    except ET.ParseError as e:
        raise EPGDataError(path, _xml_problem(path, e)) from None

_TIME = re.compile(r"^\s*(\d{4})(\d{2})?(\d{2})?(\d{2})?(\d{2})?(\d{2})?\s*(?:([+-])(\d{2}):?(\d{2})|(Z|UTC|GMT))?\s*$")


def parse_time(text):
    """Epoch seconds of an XMLTV time ("YYYYMMDDhhmmss +zzzz", shorter forms
    too); None when it is no time."""
    if not text:
        return None
    m = _TIME.match(text)
    if m is None:
        return None
    y, mo, d, h, mi, s = (int(g) if g else dflt for g, dflt in zip(m.groups()[:6], (0, 1, 1, 0, 0, 0)))
    try:
        t = calendar.timegm((y, mo, d, h, mi, s, 0, 0, 0))
    except (ValueError, OverflowError):
        return None
    if not (1 <= mo <= 12 and 1 <= d <= 31 and h < 24 and mi < 60 and s < 61):
        return None
    if m.group(7):
        off = int(m.group(8)) * 3600 + int(m.group(9)) * 60
        t -= off if m.group(7) == "+" else -off
    return t


# Category words -> DVB content nibbles (level 1, level 2). Matched on the
# lower-cased text without accents, most specific first.
_GENRES = [
    (("cartoni", "cartoon", "anime", "animazione", "animation", "zeichentrick"), (5, 5)),
    (("bimbi piccoli", "pre-school", "preschool", "vorschul"), (5, 1)),
    (("bambini", "ragazzi", "kids", "children", "kinder", "famiglie", "family", "jugend"), (5, 0)),
    (("telegiornale", "notiziario", "news", "nachrichten", "meteo", "weather", "wetter", "tg"), (2, 1)),
    (("documentar", "documentary", "dokumentation", "doku", "inchiesta"), (2, 3)),
    (("informazione", "information"), (2, 0)),
    (("talk show", "talk"), (3, 3)),
    (("quiz", "game show", "gioco"), (3, 1)),
    (("varieta", "variety", "show", "intrattenimento", "entertainment", "reality", "unterhaltung",
      "divertimento"), (3, 0)),
    (("calcio", "football", "soccer", "fussball"), (4, 3)),
    (("tennis",), (4, 4)),
    (("basket", "volley", "rugby"), (4, 5)),
    (("motori", "motor", "formula"), (4, 7)),
    (("sci ", "sci alpino", "salto", "combinata", "freestyle", "winter"), (4, 9)),
    (("sport",), (4, 0)),
    (("thriller", "giallo", "crime", "poliziesco", "poliziottesco", "krimi", "detective",
      "serial killer", "spionaggio", "mystery"), (1, 1)),
    (("avventura", "adventure", "western", "guerra", "war", "azione", "action", "epico"), (1, 2)),
    (("fantascienza", "science fiction", "sci-fi", "fantasy", "fantastico", "horror"), (1, 3)),
    (("commedia", "comedy", "comico", "sit-com", "sitcom", "sit com", "komodie", "grottesco"), (1, 4)),
    (("soap", "telenovela"), (1, 5)),
    (("sentimentale", "romantico", "romance", "romantic"), (1, 6)),
    (("drammatico", "drama", "storico", "biografico", "religioso"), (1, 7)),
    (("erotic",), (1, 8)),
    (("film", "movie", "cinema", "fiction", "telefilm", "serie", "series", "spielfilm"), (1, 0)),
    (("musica", "music", "musik", "concerto", "concert"), (6, 0)),
    (("classica", "classical", "opera", "ballet", "balletto"), (6, 2)),
    (("arte", "arts", "cultura", "culture", "kultur", "teatro", "theatre"), (7, 0)),
    (("economia", "economics", "politica", "politics", "societa", "society", "attualita",
      "current affairs", "magazine", "approfondimento"), (8, 0)),
    (("natura", "nature", "animal", "animale", "regno animale"), (9, 1)),
    (("scienza", "science", "tecnologia", "technology", "spazio", "wissenschaft"), (9, 2)),
    (("viaggi", "travel", "reise"), (10, 1)),
    (("cucina", "cooking", "kochen", "food"), (10, 5)),
    (("lifestyle", "casa", "home", "garden", "giardin"), (10, 0)),
    (("storia", "history", "geschichte", "miti", "educational", "educativo", "scuola",
      "mondi", "scoperta", "mondo"), (9, 0)),
]


def _fold(text):
    text = unicodedata.normalize("NFKD", text.lower())
    return "".join(c for c in text if not unicodedata.combining(c))


def genre_of(category):
    """(level1, level2) DVB content nibbles for a category text, or None."""
    t = " " + _fold(category).strip() + " "
    for words, nibbles in _GENRES:
        for w in words:
            if (" " + w) in t or (len(w) > 3 and w in t):
                return nibbles
    return None


def read_mapping(path):
    """{lower-cased XMLTV id: [reference strings]} from a rytec-style file."""
    mapping = {}
    for el in _elements(path, "channels"):
        if el.tag == "channel":
            cid = (el.get("id") or "").strip().lower()
            ref = (el.text or "").strip()
            if cid and ref:
                refs = mapping.setdefault(cid, [])
                if ref not in refs:
                    refs.append(ref)
            el.clear()
    return mapping


def _text(el, tag):
    child = el.find(tag)
    if child is None or child.text is None:
        return ""
    return " ".join(child.text.split())


def read_programmes(path):
    """{channel id (as written): [programme dicts]} in file order."""
    by_channel = {}
    for el in _elements(path, "tv"):
        if el.tag != "programme":
            continue
        start = parse_time(el.get("start"))
        channel = el.get("channel")
        if start is not None and channel:
            stop = parse_time(el.get("stop"))
            length = None
            lel = el.find("length")
            if lel is not None and lel.text and lel.text.strip().isdigit():
                units = lel.get("units", "minutes")
                length = int(lel.text.strip()) * {"seconds": 1, "minutes": 60, "hours": 3600}.get(units, 60)
            genres = []
            for c in el.findall("category"):
                g = genre_of(c.text or "")
                if g is not None and g not in genres:
                    genres.append(g)
            by_channel.setdefault(channel, []).append({
                "start": start, "stop": stop, "length": length,
                "title": _text(el, "title"), "short": _text(el, "sub-title"),
                "extended": _text(el, "desc"), "genres": genres})
        el.clear()
    return by_channel


def clean(programmes):
    """The programmes of one channel as an importer keeps them: sorted, each
    with a sane [start, stop), none overlapping."""
    progs = sorted(programmes, key=lambda p: p["start"])
    kept = []
    for i, p in enumerate(progs):
        if kept and kept[-1]["start"] == p["start"]:
            continue  # a second programme at the same time (clumps, duplicates)
        stop = p["stop"]
        if stop is None:
            nxt = next((q["start"] for q in progs[i + 1:] if q["start"] > p["start"]), None)
            if nxt is not None:
                stop = nxt
            elif p["length"]:
                stop = p["start"] + p["length"]
        if stop is None or stop <= p["start"]:
            continue
        if kept and kept[-1]["stop"] > p["start"]:
            kept[-1]["stop"] = p["start"]
        q = dict(p)
        q["stop"] = stop
        kept.append(q)
    return kept


def read_listings(listing_paths):
    """{lower-cased channel id: [programme dicts]} of all the listings files."""
    if isinstance(listing_paths, str):
        listing_paths = [listing_paths]
    channels = {}
    for path in listing_paths:
        for cid, progs in read_programmes(path).items():
            channels.setdefault(cid.lower(), []).extend(progs)
    return channels


def join(channels, mapping):
    """(reference string, event) pairs for every programme of read_listings'
    channels that the mapping (read_mapping's) names, in channel and begin
    order. An event is a dict of eEPGCache.add_event's keywords (event_id,
    begin, duration, title, short, extended, genres), which the cache makes
    its event of."""
    out = []
    for cid, progs in channels.items():
        refs = mapping.get(cid)
        if not refs:
            continue
        used = set()
        events = []
        for p in clean(progs):
            eid = (p["start"] // 60) & 0xFFFF or 1
            while eid in used:
                eid = (eid + 1) & 0xFFFF or 1
            used.add(eid)
            events.append({"event_id": eid, "begin": p["start"], "duration": p["stop"] - p["start"],
                           "title": p["title"], "short": p["short"], "extended": p["extended"],
                           "genres": [(a, b, 0, 0) for a, b in p["genres"]]})
        for ref in refs:
            out.extend((ref, ev) for ev in events)
    return out


def load(listing_paths, mapping_path):
    """join() of the listings files through the mapping file (none: no
    programme reaches a service)."""
    return join(read_listings(listing_paths), read_mapping(mapping_path) if mapping_path else {})


def load_into(cache, listing_paths, mapping_path):
    """Load listings into an eEPGCache; returns the number of events put in."""
    return cache.load_events(load(listing_paths, mapping_path))
