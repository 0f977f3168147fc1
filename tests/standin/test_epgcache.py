"""The stand-in EPG cache answers requests as the box's does."""
import pytest

from enigma import eEPGCache, eServiceCenter, eServiceReference
from enigma.epgcache import eServiceEvent

A = "1:0:19:A1:3F:13E:820000:0:0:0:"
A_OTHER_NS = "1:0:1:a1:3f:13e:82adf6:0:0:0:"
B = "1:0:19:B1:3F:13E:820000:0:0:0:"
EMPTY = "1:0:19:C1:3F:13E:820000:0:0:0:"
T = 1739390400  # 2025-02-12 20:00 UTC

NAMES = {A: "\x86Uno\x87 HD", B: "Due", A_OTHER_NS: "Uno other"}


class _Info(object):
    def __init__(self, name):
        self.name = name

    def getName(self, ref):
        return self.name


@pytest.fixture
def cache(monkeypatch):
    def info(self, ref):
        name = NAMES.get(ref.toString()) if ref.valid() else None
        return _Info(name) if name is not None else None
    monkeypatch.setattr(eServiceCenter, "info", info)
    c = eEPGCache()
    c.add_event(A, T - 1800, 3600, "Before and across", genres=[(1, 4)], event_id=10)
    c.add_event(A, T + 1800, 1800, "Second", "short", "long", event_id=11)
    c.add_event(A, T + 3600, 3600, "Third", genres=[(2, 1, 0, 0), (3, 0, 0, 0)], event_id=12)
    c.add_event(A, T + 4 * 3600, 600, "After the window", event_id=13)
    c.add_event(B, T, 7200, "Due Show", event_id=20)
    return c


def test_grid_request_answers_each_window_in_begin_order_with_placeholders(cache):
    ref_a, ref_b, ref_e = A[:], B[:], EMPTY[:]
    answer = cache.lookupEvent(["XRnITBDW", (ref_a, 0, T, 240), (ref_e, 0, T, 240),
                                (ref_b, 0, T, 240)])
    assert answer == [
        (A, "Uno", 10, "Before and across", T - 1800, 3600, [(1, 4, 0, 0)]),
        (A, "Uno", 11, "Second", T + 1800, 1800, []),
        (A, "Uno", 12, "Third", T + 3600, 3600, [(2, 1, 0, 0), (3, 0, 0, 0)]),
        (EMPTY, "<n/a>", None, None, None, None, None),
        (B, "Due", 20, "Due Show", T, 7200, []),
    ]
    assert answer[0][0] is ref_a and answer[3][0] is ref_e  # the very string passed


def test_without_x_a_service_without_events_gives_nothing(cache):
    assert cache.lookupEvent(["RI", (EMPTY, 0, T, 240), (B, 0, T, 240)]) == [(B, 20)]


def test_names_and_constant_fields(cache):
    (row,) = cache.lookupEvent(["0NnCRX", (A, 0, T)])
    assert row[:2] == (0, "Uno HD") and row[2] == "Uno" and row[4] == A
    assert isinstance(row[3], int)
    assert cache.lookupEvent(["NnQ", (B, 0, T)]) == [("Due", "Due", None)]


def test_the_namespace_plays_no_part(cache):
    assert cache.lookupEvent(["I", (A_OTHER_NS, 0, T)]) == [(10,)]


@pytest.mark.parametrize("query, expected", [
    ((A, 0, T), [10]),              # running at T
    ((A, 0, T + 1800), [11]),       # starting exactly then
    ((A, 0, T + 5 * 3600), []),     # past the last begin: the box finds nothing
    ((A, -1, T + 1800), [10]),      # latest begin strictly before
    ((A, -1, T + 1801), [11]),
    ((A, 1, T + 1800), [12]),       # first begin strictly after
    ((A, 2, 12), [12]),             # by event id
    ((A, 2, 99), []),
    ((A, 0, 0), []),                # no lookup at all
    ((A, 5, T), []),                # type out of range: skipped
    ((A, 0, T + 3600, 60), [12]),   # range: minutes, type ignored
    ((A, 1, T + 1800, 60), [11, 12]),
    ((A, 0, T + 3600, -1), [12, 13]),
    ((A, 0, T + 5400, 60), [12]),   # running at the start, and 13 begins later
    ((A, 0, T + 4 * 3600 + 300, 60), []),  # the last event runs, none begins after: nothing
    ((A, 0, T + 4 * 3600 + 300, -1), []),
    ((B, 0, T + 60, 240), []),      # a service's only event, already begun
    ((A, False, T, True), [10]),    # bools are ints: type 0, a one-minute range
    ((A,), []),                     # now: long ago for these events
    ([A, 0, T], []),                # not a tuple: skipped
    ((7, 0, T), []),
])
def test_lookup_kinds(cache, query, expected):
    assert [r[0] for r in cache.lookupEvent(["I", query])] == expected


def test_near_the_end_of_the_data_a_row_gets_only_its_placeholder(cache):
    # the still-running last event of a service is not answered for a window
    # that starts inside it
    assert cache.lookupEvent(["XRIT", (A, 0, T + 4 * 3600 + 300, 240), (B, 0, T, 240)]) == \
        [(A, None, None), (B, 20, "Due Show")]
    ref = eServiceReference(A)
    assert cache.startTimeQuery(ref, T + 4 * 3600 + 300, 60) == -1
    assert cache.startTimeQuery(ref, T + 5400, 60) == 0
    assert cache.getNextTimeEntry().getEventId() == 12 and cache.getNextTimeEntry() is None


@pytest.mark.parametrize("query", [
    (A, 0.0, T), (A, 0, float(T)), (A, 0, T, 60.0), (A, None, T), (A, 0, str(T)), (A, 0, T, None),
])
def test_a_query_number_that_is_no_int_fails_loudly(cache, query):
    # read with PyLong_AsLong: the error left set surfaces as SystemError
    with pytest.raises(SystemError) as info:
        cache.lookupEvent(["XI", query])
    assert isinstance(info.value.__cause__, TypeError)


def test_x_gives_a_placeholder_for_empty_single_lookups_but_not_for_skipped_queries(cache):
    assert cache.lookupEvent(["XIR", (A, 0, 0), (7, 0, T), (A, 9, T)]) == [(None, A)]


def test_format_defaults_to_event_id(cache):
    assert cache.lookupEvent([(A, 0, T), (B, 0, T)]) == [(10,), (20,)]


def test_convert_function(cache):
    seen = []
    out = cache.lookupEvent(["IT", (A, 0, T, 120)], lambda i, t: seen.append(t) or i * 2)
    assert out == [20, 22, 24] and seen == ["Before and across", "Second", "Third"]
    with pytest.raises(Exception) as info:
        cache.lookupEvent(["I", (A, 0, T)], lambda i: 1 // 0)
    assert str(info.value) == "error in convertFunc execute"


@pytest.mark.parametrize("args, message", [
    ((("I", (A, 0, T)),), "type error"),
    (([],), "no params given"),
    ((["I", (A, 0, T)], None), "convertFunc must be callable"),
    ((["I", (A, 0, T)], 5), "convertFunc must be callable"),
])
def test_bad_requests_raise(cache, args, message):
    with pytest.raises(Exception) as info:
        cache.lookupEvent(*args)
    assert str(info.value) == message


def test_lookup_event_id(cache):
    ev = cache.lookupEventId(eServiceReference(B), 20)
    assert isinstance(ev, eServiceEvent)
    assert (ev.getEventId(), ev.getEventName(), ev.getBeginTime(), ev.getDuration()) == \
        (20, "Due Show", T, 7200)
    assert ev.getGenreData() is None and ev.getParentalData() is None
    assert cache.lookupEventId(eServiceReference(B), 21) is None
    assert cache.lookupEventId(eServiceReference(EMPTY), 20) is None
    assert cache.lookupEventId(eServiceReference(), 20) is None
    with pytest.raises(TypeError):
        cache.lookupEventId(B, 20)


def test_lookup_event_time(cache):
    ref = eServiceReference(A)
    assert cache.lookupEventTime(ref, T).getEventId() == 10
    assert cache.lookupEventTime(ref, T + 1800, 1).getEventId() == 12
    assert cache.lookupEventTime(ref, T + 1800, -1).getEventId() == 10


def test_a_new_event_replaces_those_it_overlaps(cache):
    cache.add_event(A, T + 1700, 200, "Insert", event_id=30)
    assert [e.getEventName() for e in cache.events_of(A)] == \
        ["Insert", "Third", "After the window"]
    assert cache.lookupEventId(eServiceReference(A), 10) is None
    new = cache.add_event(A, T - 7200, 60, "No id given")
    assert new.getEventId() not in (10, 11, 12, 13, 30)


def test_similar_broadcasts_share_title_and_texts(cache):
    day = 86400
    cache.add_event(A, T + day, 3600, "News", "", "", event_id=40)
    cache.add_event(B, T + 2 * day, 3600, "News", "", "", event_id=41)
    cache.add_event(B, T + 3 * day, 3600, "Weather", "", "", event_id=42)   # other title, same texts
    cache.add_event(A, T + 4 * day, 3600, "News", "Late", "", event_id=43)  # same title, other text
    found = cache.search(("RI", 10, eEPGCache.SIMILAR_BROADCASTINGS_SEARCH, A, 40))
    assert found == [(B, 41)]


def test_search(cache):
    assert cache.search(("RIT", 10, eEPGCache.PARTIAL_TITLE_SEARCH, "show", eEPGCache.NO_CASE_CHECK)) == \
        [(B, 20, "Due Show")]
    assert cache.search(("RI", 10, eEPGCache.EXAKT_TITLE_SEARCH, "due show", eEPGCache.CASE_CHECK)) is None
    with pytest.raises(Exception):
        cache.search(["RI", 10, 1, "x", 0])


def test_clear_and_singleton():
    c = eEPGCache.getInstance()
    assert c is eEPGCache.getInstance()
    c.add_event(B, T, 60, "Gone soon")
    c.clear()
    assert c.lookupEvent(["I", (B, 0, T)]) == []


def test_listings_named_in_the_environment_load_at_first_use(box_run):
    from conftest import REPO
    fix = REPO / "tests" / "fixtures" / "epg"
    p = box_run("""
        from enigma import eEPGCache
        print(eEPGCache.getInstance().lookupEvent(["T", ("1:0:19:B1:3F:13E:820000:0:0:0:", 0, 1739390400)]))
    """, env={"E2_XMLTV": str(fix / "tiny.xml"), "E2_CHANNEL_MAPPING": str(fix / "tiny.channels.xml")})
    assert p.stdout.strip() == "[('Due Show',)]"


def test_a_group_is_answered_for_its_first_member(tmp_path, monkeypatch):
    import shutil
    from conftest import REPO
    folder = tmp_path / "enigma2"
    shutil.copytree(str(REPO / "tests" / "fixtures" / "settings"), str(folder))
    monkeypatch.setenv("E2_CONFIG_DIR", str(folder))
    group = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.sport.tv" ORDER BY bouquet'
    first, second = "1:0:1:5:1:1:C00000:0:0:0:", "1:0:1:6:1:1:C00000:0:0:0:"
    c = eEPGCache()
    c.add_event(first, T, 3600, "First member", event_id=5)
    c.add_event(second, T, 3600, "Second member", event_id=6)
    answer = c.lookupEvent(["XRIT", (group, 0, T, 240)])
    assert answer == [(group, 5, "First member")] and answer[0][0] is group
    # and named as that member, not as the group
    assert c.lookupEvent(["XRNnI", (group, 0, T)]) == [(group, "Epsilon", "Epsilon", 5)]
    assert c.lookupEventId(eServiceReference(group), 5).getEventName() == "First member"


def test_search_answers_the_channel_lists_references(monkeypatch, tmp_path):
    """Events filed under a reference of another namespace and type (as an
    XMLTV mapping gives them) are found for every channel-list service that
    shares their SID, ONID and TSID, with its own reference and name."""
    import shutil
    from conftest import REPO
    from enigma import servicedb
    folder = tmp_path / "settings"
    shutil.copytree(REPO / "tests" / "fixtures" / "settings", folder)
    lamedb = folder / "lamedb"
    text = lamedb.read_text(encoding="utf-8")
    # the same service again on another satellite's namespace
    text = text.replace("0003:00c00000", "0002:00d00000:0001:0001:1:0\nBeta West\np:Prov\n"
                        "0003:00c00000", 1)
    lamedb.write_text(text, encoding="utf-8")
    monkeypatch.setenv("E2_CONFIG_DIR", str(folder))
    servicedb.reload()
    try:
        c = eEPGCache()
        c.add_event("1:0:1:2:1:1:820000:0:0:0:", T, 3600, "Beta News", event_id=5)
        c.add_event("1:0:1:9:1:1:820000:0:0:0:", T, 3600, "Beta Nowhere", event_id=6)
        found = c.search(("RnIT", 10, eEPGCache.PARTIAL_TITLE_SEARCH, "beta", eEPGCache.NO_CASE_CHECK))
        assert found == [("1:0:19:2:1:1:C00000:0:0:0:", "Beta", 5, "Beta News"),
                         ("1:0:1:2:1:1:D00000:0:0:0:", "Beta West", 5, "Beta News"),
                         # a service the channel list does not have: the cache's own reference
                         ("1:0:1:9:1:1:820000:0:0:0:", "<n/a>", 6, "Beta Nowhere")]
        assert c.search(("RI", 1, eEPGCache.PARTIAL_TITLE_SEARCH, "beta", eEPGCache.NO_CASE_CHECK)) \
            == [("1:0:19:2:1:1:C00000:0:0:0:", 5)]
    finally:
        servicedb.reload()
