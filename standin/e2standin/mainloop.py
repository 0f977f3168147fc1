"""The host's single main loop, on a clock of its own.

Timers (eTimer) and the session's deferred dialog callbacks are scheduled
here. The clock is virtual: run() advances it and fires what falls due, in
order, so tests are exact; tools/demo drives it from real time instead.
"""
import heapq
import itertools
import traceback

from . import FatalError

_now_ms = 0
_queue = []  # (due_ms, seq, entry)
_seq = itertools.count()


def now_ms():
    return _now_ms


class _Entry(object):
    __slots__ = ("fn", "cancelled")

    def __init__(self, fn):
        self.fn = fn
        self.cancelled = False


def schedule(delay_ms, fn):
    """Run fn() once, delay_ms from now; returns a handle for cancel()."""
    entry = _Entry(fn)
    heapq.heappush(_queue, (_now_ms + max(0, int(delay_ms)), next(_seq), entry))
    return entry


def cancel(entry):
    if entry is not None:
        entry.cancelled = True


def pending():
    return any(not e.cancelled for _, _, e in _queue)


def next_due():
    live = [d for d, _, e in _queue if not e.cancelled]
    return min(live) if live else None


def run(ms=0, limit=100000):
    """Advance the clock by ms, running every callback that falls due on the
    way (those due now included). A callback that raises is fatal, as on a box."""
    global _now_ms
    end = _now_ms + max(0, int(ms))
    steps = 0
    while _queue and _queue[0][0] <= end:
        due, _, entry = heapq.heappop(_queue)
        if entry.cancelled:
            continue
        _now_ms = max(_now_ms, due)
        steps += 1
        if steps > limit:
            raise FatalError("main loop: more than %d callbacks without rest" % limit)
        try:
            entry.fn()
        except FatalError:
            raise
        except BaseException as e:
            traceback.print_exc()
            raise FatalError("exception in a main-loop callback: %r" % (e,)) from e
    _now_ms = end


def run_idle():
    """Run what is due now (zero-delay callbacks and what they schedule)."""
    run(0)


def reset():
    """Forget every pending callback (a fresh box)."""
    global _now_ms
    del _queue[:]
    _now_ms = 0
