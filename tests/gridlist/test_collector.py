"""The rows a fill makes stay out of the garbage collector: the list box keeps
a whole bouquet's rows, and tracked they would bring on full collections over
the box's whole GUI heap. No cycle runs through them, so their reference
counts alone free them: fills and page steps grow nothing with the collector
off."""
import gc
import sys

import pytest
from enigma import eEPGCache

from gridhelp import Cache, T, make_grid, ref, services  # noqa: F401

H = 3600
SERVICES = range(1, 10)  # the last one has no events: a placeholder row


def fill_cache(cache):
    for n in SERVICES[:-1]:
        for k in range(12):
            cache.add_event(ref(n), T + k * H, H, "e%d" % k, genres=[(0x10, 0)],
                            event_id=100 * n + k)
    return cache


def fill(g):
    g.fillZebTVGuide(services(*SERVICES), T)


def page_step(g):
    g.selEntry(2)
    g.selEntry(-2)


def reachable(o):
    """What o leads to through tuples, lists and dicts."""
    seen, todo = {}, list(gc.get_referents(o))
    while todo:
        x = todo.pop()
        if id(x) not in seen:
            seen[id(x)] = x
            if type(x) in (tuple, list, dict):
                todo.extend(gc.get_referents(x))
    return seen


@pytest.mark.parametrize("step", [fill, page_step], ids=["fill", "page step"])
def test_rows_out_of_the_collector(make_grid, step):
    g = make_grid()
    cache = g.epgcache = fill_cache(Cache())
    fill(g)
    step(g)
    rows = g.list
    lists = [r[2] for r in rows if r[2] is not None]
    events = [e for l in lists for e in l]
    request = cache.queries[-1][1:]
    assert len(lists) == len(rows) - 1 and len(events) >= 8 * 2 and request
    made = rows + lists + events + request
    assert [o for o in made if gc.is_tracked(o)] == []
    # the host's descriptor lists are the host's: they stay tracked
    assert all(gc.is_tracked(e[4]) for e in events)
    assert [o for o in made if id(o) in reachable(o)] == []


@pytest.mark.parametrize("step", [fill, page_step], ids=["fills", "page steps"])
def test_no_collector_needed(make_grid, step):
    g = make_grid()
    g.epgcache = fill_cache(eEPGCache())  # new descriptor lists in every answer
    fill(g)

    def blocks():
        del g.l.clips[:]  # the stand-in's record of the selection clips
        return sys.getallocatedblocks()

    gc.collect()
    gc.disable()
    grown = []
    try:
        # the interpreter's free lists fill up over the first few thousand tuples
        for _ in range(200):
            step(g)
        # 1,000 steps in windows of 200. A row that nothing frees leaves at
        # least its tuple, its events list and an event tuple: 600 blocks a
        # window at the least. The interpreter's own bookkeeping can add a few
        # dozen a window (seen on the MIPS interpreter after a whole suite).
        for _ in range(5):
            before = blocks()
            for _ in range(200):
                step(g)
            grown.append(blocks() - before)
    finally:
        gc.enable()
    assert min(grown) < 100, grown
    assert gc.collect() == 0  # nothing was left for the collector to free
