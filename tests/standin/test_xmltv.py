"""Loading XMLTV listings through a channel mapping, as an EPG importer feeds a box."""
import calendar


import pytest

from conftest import DATA, REPO
from e2standin import xmltv
from enigma import eEPGCache, eServiceReference

FIX = REPO / "tests" / "fixtures" / "epg"
LISTING = str(FIX / "tiny.xml")
MAPPING = str(FIX / "tiny.channels.xml")


def utc(*t):
    return calendar.timegm(t + (0,) * (6 - len(t)))


@pytest.mark.parametrize("text, expected", [
    ("20250212203000 +0000", utc(2025, 2, 12, 20, 30)),
    ("20250212213000 +0100", utc(2025, 2, 12, 20, 30)),
    ("20250212193000 -0100", utc(2025, 2, 12, 20, 30)),
    ("202502122030", utc(2025, 2, 12, 20, 30)),  # no seconds, no offset: UTC
    ("20250212", utc(2025, 2, 12)),
    ("20250212203000 Z", utc(2025, 2, 12, 20, 30)),
    ("2025021220300", None),
    ("20251312203000 +0000", None),
    ("tomorrow", None),
    ("", None),
])
def test_times(text, expected):
    assert xmltv.parse_time(text) == expected


@pytest.fixture(scope="module")
def tiny():
    cache = eEPGCache()
    xmltv.load_into(cache, [LISTING], MAPPING)
    return cache


def rows(cache, ref):
    return [(e.getEventName(), e.getBeginTime(), e.getDuration()) for e in cache.events_of(ref)]


def test_programmes_are_cleaned_up_as_an_importer_does(tiny):
    assert rows(tiny, "1:0:19:A1:3F:13E:820000:0:0:0:") == [
        ("Telegiornale è qui", utc(2025, 2, 12, 20), 1800),
        ("Quiz", utc(2025, 2, 12, 20, 30), 1800),            # +0100 without seconds
        ("Film One", utc(2025, 2, 12, 21), 3600),            # stop from the next start
        ("Late Film", utc(2025, 2, 12, 22), 3600),           # cut short by the overlap
        ("Overlapping", utc(2025, 2, 12, 23), 3600),         # its twin at 23:00 is dropped
        ("Last, with a length", utc(2025, 2, 13), 1800),
    ]
    # nonsense stops and a last programme without stop or length are dropped
    assert rows(tiny, "1:0:19:B1:3F:13E:820000:0:0:0:") == [("Due Show", utc(2025, 2, 12, 20), 7200)]


def test_mapping_joins_ids_in_any_case_and_feeds_every_mapped_service(tiny):
    hd = tiny.events_of("1:0:19:A1:3F:13E:820000:0:0:0:")
    sd = tiny.events_of("1:0:1:A2:3F:13E:820000:0:0:0:")
    assert [e.getEventId() for e in hd] == [e.getEventId() for e in sd]
    assert len({e.getEventId() for e in hd}) == len(hd)
    # the box's settings write another namespace: the cache does not look at it
    assert len(tiny.events_of("1:0:19:A1:3F:13E:82ADF6:0:0:0:")) == len(hd)
    assert tiny.events_of("1:0:19:C1:3F:13E:820000:0:0:0:") == []


def test_texts_and_genres(tiny):
    news, quiz, film, late = tiny.events_of("1:0:19:A1:3F:13E:820000:0:0:0:")[:4]
    assert news.getShortDescription() == "Edizione delle 20"
    assert news.getExtendedDescription() == "Le notizie del giorno."
    assert news.genres == ((2, 1, 0, 0),)
    assert quiz.genres == ((3, 1, 0, 0),)
    assert film.genres == ((1, 0, 0, 0), (1, 1, 0, 0))
    assert late.genres == () and late.getGenreData() is None
    assert film.getGenreData().getLevel1() == 1


@pytest.mark.parametrize("category, expected", [
    ("Cartoni Animati", (5, 5)), ("Telegiornale", (2, 1)), ("Calcio", (4, 3)),
    ("Commedia", (1, 4)), ("Documentario", (2, 3)), ("Comedy", (1, 4)),
    ("Varietà", (3, 0)), ("Altri", None), ("", None),
])
def test_category_words_become_content_nibbles(category, expected):
    assert xmltv.genre_of(category) == expected


def test_xmltv_project_edge_cases(tmp_path):
    mapping = tmp_path / "m.xml"
    mapping.write_text('<channels><channel id="1">1:0:1:1:1:1:0:0:0:0:</channel>'
                       '<channel id="A">1:0:1:2:1:1:0:0:0:0:</channel>'
                       '<channel id="foo">1:0:1:3:1:1:0:0:0:0:</channel></channels>')
    folder = DATA / "xmltv" / "format-fixtures"
    cache = eEPGCache()
    xmltv.load_into(cache, [str(folder / "overlap.xml"), str(folder / "clump.xml"),
                            str(folder / "test.xml")], str(mapping))
    # same-start programmes: the first stays; one without any stop is dropped
    assert [e.getEventName() for e in cache.events_of("1:0:1:1:1:1:0:0:0:0:")] == ["A"]
    assert rows(cache, "1:0:1:1:1:1:0:0:0:0:")[0][2] == 1
    # zero-length programmes go, the hour stays
    assert [e.getEventName() for e in cache.events_of("1:0:1:2:1:1:0:0:0:0:")] == ["One hour long"]
    assert [e.getEventName() for e in cache.events_of("1:0:1:3:1:1:0:0:0:0:")] == ["First in clump"]


def test_real_italian_listings_reach_the_rai_bouquet():
    cache = eEPGCache()
    count = xmltv.load_into(cache, [str(DATA / "xmltv" / "it-2025-02-12.xml")],
                            str(DATA / "epg-channel-mapping" / "rytec.channels.xml"))
    assert count > 4000
    bouquet = (DATA / "enigma2-settings-28e-19e" / "userbouquet.rai.tv").read_text()
    refs = [l.split(" ", 1)[1].strip() for l in bouquet.splitlines() if l.startswith("#SERVICE ")]
    start = utc(2025, 2, 12, 20)
    answer = cache.lookupEvent(["XRnITBDW"] + [(r, 0, start, 240) for r in refs])
    rai1 = [a for a in answer if a[0] == refs[0]]
    assert rai1[0][0] is refs[0] and all(a[2] is not None for a in rai1)
    assert rai1[0][4] <= start < rai1[0][4] + rai1[0][5]
    assert [a[4] for a in rai1] == sorted(a[4] for a in rai1)
    assert "Sanremo" in " ".join(a[3] for a in rai1)
    with_events = {a[0] for a in answer if a[2] is not None}
    assert len(with_events) >= len(refs) // 2
    assert [a[0] for a in answer if a[0] in refs] == [a[0] for a in answer]



@pytest.mark.parametrize("content, problem", [
    (None, "no such file"),
    (b"", "empty file"),
    (b'<?xml version="1.0"?>\n<tv>\n<programme start="2025', "truncated: the XML stops unfinished on line 3"),
    (b"<tv>\n<programme>caf\xe8</programme>\n", "not UTF-8 text: byte 0xe8 on line 2"),
    (b"<tv><a></b></tv>", "not well-formed XML: mismatched tag on line 1, column"),
    (b"<channels/>", "not XMLTV listings: the root element is <channels>, not <tv>"),
])
def test_unusable_listings_raise_an_error_naming_the_file(tmp_path, content, problem):
    from e2standin import DataError
    path = tmp_path / "guide.xml"
    if content is not None:
        path.write_bytes(content)
    with pytest.raises(xmltv.EPGDataError) as e:
        xmltv.load_into(eEPGCache(), [str(path)], MAPPING)
    assert isinstance(e.value, DataError) and e.value.path == str(path)
    assert str(e.value).startswith("%s: %s" % (path, problem))


def test_a_declared_encoding_is_read_and_a_listing_is_no_mapping(tmp_path):
    latin = tmp_path / "latin.xml"
    latin.write_bytes(b'<?xml version="1.0" encoding="ISO-8859-1"?>\n<tv><programme start="20250212200000"'
                      b' stop="20250212210000" channel="uno.xx"><title>Caff\xe8</title></programme></tv>')
    cache = eEPGCache()
    xmltv.load_into(cache, [str(latin)], MAPPING)
    assert rows(cache, "1:0:19:A1:3F:13E:820000:0:0:0:") == [("Caffè", utc(2025, 2, 12, 20), 3600)]
    with pytest.raises(xmltv.EPGDataError, match="tiny.xml: not a channel mapping: the root element is <tv>"):
        xmltv.load_into(cache, [LISTING], LISTING)
