"""Rows from one EPG-cache request: the request, the grouping of the answer,
the time window, and what a failing request or a malformed answer leaves."""
import pytest

from gridhelp import Answer, Cache, T, calls, ev, make_grid, ref, services  # noqa: F401

E1, E2, E3 = ev(1, "a1", T, 600), ev(2, "a2", T + 600, 600), ev(3, "c1", T, 1200)
PH = (None, None, None, None, None)


def tup(n, name, e):
    return (ref(n), name) + tuple(e)


@pytest.mark.parametrize("answer,rows", [
    # a placeholder row gets None; events keep answer order
    ([tup(1, "A", E1), tup(1, "A", E2), tup(2, "B", PH), tup(3, "C", E3)],
     [(ref(1), "A", [E1, E2]), (ref(2), "B", None), (ref(3), "C", [E3])]),
    # a reference that comes back later opens a row of its own
    ([tup(1, "A", E1), tup(2, "B", E3), tup(1, "A", E2)],
     [(ref(1), "A", [E1]), (ref(2), "B", [E3]), (ref(1), "A", [E2])]),
    # the same service twice in a row: one row, the events twice
    ([tup(1, "A", E1), tup(1, "A", E1)], [(ref(1), "A", [E1, E1])]),
    ([], []),
])
@pytest.mark.parametrize("shape", [
    lambda a: a,
    lambda a: iter(a),                      # any iterable answer
    lambda a: tuple(list(t) for t in a),    # answer rows that are sequences, not tuples
])
def test_answer_grouped_into_rows(plugin, make_grid, answer, rows, shape):
    g = make_grid()
    g.epgcache = Answer(shape(answer))
    g.fillZebTVGuide(services(1, 2, 3), T)
    assert g.list == rows and g.l.getList() is g.list
    assert all(type(r) is tuple for r in g.list)
    assert all(type(e) is tuple for r in g.list for e in r[2] or ())


def test_request_for_new_services_and_refill(plugin, make_grid):
    g = make_grid()
    cache = g.epgcache = Cache().add(1, "A", E1).add(2, "B")
    g.offs = 3
    g.fillZebTVGuide(services(1, 2), T + 0.75)
    assert cache.queries[-1] == ["XRnITBDW", (ref(1), 0, T, 120), (ref(2), 0, T, 120)]
    assert type(g.time_base) is int and g.time_base == T and g.offs == 3
    g.offs = 2
    g.time_epoch = 240
    assert g.getTimeBase() == T + 480 * 60 and g.getTimeEpoch() == 240
    g.fillZebTVGuide(None)
    assert cache.queries[-1] == ["XRnITBDW", (ref(1), 0, T + 28800, 240),
                                 (ref(2), 0, T + 28800, 240)]
    assert g.time_base == T and g.offs == 2


def test_default_anchor(plugin, make_grid):
    g = make_grid()
    cache = g.epgcache = Answer([])
    g.fillZebTVGuide(services(1))
    assert g.time_base == -1 and cache.queries[-1][0][1] == (ref(1), 0, -1, 120)


def test_refill_keeps_the_selection_and_new_services_drop_it(plugin, make_grid):
    g = make_grid()
    g.epgcache = Cache().add(1, "A", E1, E2)
    g.fillZebTVGuide(services(1), T)
    g.selEntry(1)
    row = g.cur_service
    assert g.cur_event == 1
    seen = []
    g.queryEPG = lambda q: seen.append((g.cur_service, g.cur_event)) or []
    g.fillZebTVGuide(None)
    assert seen == [(row, 1)]
    g.fillZebTVGuide(services(1), T)
    assert seen[-1] == (None, None)


def test_no_cache_gives_no_rows(plugin, make_grid, calls):
    g = make_grid(selChangedCB=calls)
    g.fillZebTVGuide(services(1, 2), T)
    assert g.list == [] and g.l.getList() == [] and calls
    assert g.cur_service is None and g.cur_event is None


def test_query_epg(plugin):
    g = plugin.ZebEPGList()
    assert g.queryEPG(["XRnITBDW"]) == []
    assert g.queryEPG(["XRnITBDW"]) is not g.queryEPG(["XRnITBDW"])
    g.epgcache = Answer([1])
    assert g.queryEPG(["q"]) == [1] and g.queryEPG(list=["q"], buildFunc=len) == [1]
    assert g.epgcache.queries == [(["q"],), (["q"], len)]


def test_epoch_operations(plugin, make_grid):
    g = make_grid()
    cache = g.epgcache = Cache().add(1, "A", E1)
    g.fillZebTVGuide(services(1), T)
    g.offs = 2
    g.setEpoch2(60)
    assert (g.offs, g.time_epoch, len(cache.queries)) == (0, 60, 1)
    g.offs = 2
    g.setEpoch(epoch=120)
    assert (g.offs, g.time_epoch) == (0, 120)
    assert cache.queries[-1] == ["XRnITBDW", (ref(1), 0, T, 120)]
    g.offs = 5
    g.resetOffset()
    assert g.offs == 0


def test_refill_and_window_need_an_anchor(plugin):
    g = plugin.ZebEPGList()
    with pytest.raises(TypeError):
        g.fillZebTVGuide(None)
    with pytest.raises(TypeError):
        g.getTimeBase()


def failing_after(*tuples):
    yield from tuples
    raise LookupError("cache reset")


@pytest.mark.parametrize("answer,error,kept", [
    # an answer whose iteration fails: the rows completed before it are kept
    (failing_after(tup(1, "A", E1), tup(2, "B", E3)), LookupError, 1),
    # a short tuple in the second row: the first row is kept in `list`
    ([tup(1, "A", E1), (ref(2), "B", 5)], IndexError, 1),
    ([tup(1, "A", E1), None], TypeError, 0),
    (None, TypeError, 0),
    (5, TypeError, 0),
    ([(ref(1),)], IndexError, 0),
])
def test_malformed_answer(plugin, make_grid, answer, error, kept):
    g = make_grid()
    g.epgcache = Cache().add(7, "Z", E3)
    g.fillZebTVGuide(services(7), T)
    before = g.list
    g.epgcache = Answer(answer)
    with pytest.raises(error):
        g.fillZebTVGuide(services(1, 2), T + 900)
    assert g.list is not before and len(g.list) == kept
    assert g.l.getList() is before
    assert g.cur_service is None and g.cur_event is None and g.time_base == T + 900


def test_failing_request_keeps_the_rows(plugin, make_grid):
    g = make_grid()
    g.epgcache = Cache().add(7, "Z", E3)
    g.fillZebTVGuide(services(7), T)
    before = g.list
    g.epgcache = Answer(RuntimeError("cache gone"))
    with pytest.raises(RuntimeError):
        g.fillZebTVGuide(services(1), T + 900)
    assert g.list is before and g.l.getList() is before and g.time_base == T + 900

    class Bad(object):
        @property
        def ref(self):
            raise LookupError("no ref")
    with pytest.raises(LookupError):
        g.fillZebTVGuide([Bad()], T)
    with pytest.raises(TypeError):
        g.fillZebTVGuide(5, T)


def test_failing_set_list_leaves_the_new_rows_in_list_only(plugin, make_grid, calls):
    g = make_grid(selChangedCB=calls)
    g.epgcache = Cache().add(1, "A", E1)
    g.fillZebTVGuide(services(1), T)
    shown = g.l.getList()

    def refuse(rows):
        raise RuntimeError("list box gone")
    g.l.setList = refuse
    del calls[:]
    with pytest.raises(RuntimeError):
        g.fillZebTVGuide(services(1, 2), T)
    assert g.list is not shown and [(r[0], r[2] is None) for r in g.list] == \
        [(ref(1), False), (ref(2), True)]
    assert g.l.getList() is shown and calls == []


@pytest.mark.parametrize("refs,rows", [
    # equal references made apart (not one object) are one service
    (["1:0:1:A:1:1:C00000:0:0:0:Caf\u00e9", "1:0:1:A:1:1:C00000:0:0:0:Caf\u00e9"], 1),
    (["1:0:1:A:1:1:C00000:0:0:0:\u65e5", "1:0:1:A:1:1:C00000:0:0:0:\u65e5"], 1),
    # same length, another character; another width of character
    (["1:0:1:A:1:1:C00000:0:0:0:Cafe", "1:0:1:A:1:1:C00000:0:0:0:Caf\u00e9"], 2),
    (["1:0:1:A:1:1:C00000:0:0:0:\u00e9", "1:0:1:A:1:1:C00000:0:0:0:\u65e5"], 2),
    (["1:0:1:A:1:1:C00000:0:0:0:", "1:0:1:A:1:1:C00000:0:0:0:x"], 2),
])
def test_rows_split_where_the_reference_text_differs(plugin, make_grid, refs, rows):
    g = make_grid()
    fresh = ["".join(list(r)) for r in refs]
    assert fresh[0] is not fresh[1]
    g.epgcache = Answer([(fresh[0], "A") + E1, (fresh[1], "A") + E2])
    g.fillZebTVGuide(services(1), T)
    assert len(g.list) == rows and [e for r in g.list for e in r[2]] == [E1, E2]
