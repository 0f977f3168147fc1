"""The host's single main loop, on a clock of its own.

Timers (eTimer) and the session's deferred dialog callbacks are scheduled
here. The clock is virtual: run() advances it and fires what falls due, in
order, so tests are exact; tools/demo drives it from real time instead.

A cancelled callback leaves the queue: the queue is rebuilt without them once
they are half of it, so a widget that schedules and cancels a paint many
times over (a repaint loop) keeps the queue at the size of what is live.
"""
import heapq
import itertools
import traceback

from . import FatalError

_now_ms = 0
_queue = []  # (due_ms, seq, entry)
_seq = itertools.count()
_cancelled = 0  # cancelled entries still in _queue


def now_ms():
    return _now_ms


class _Entry(object):
    __slots__ = ("fn", "cancelled", "queued")

    def __init__(self, fn):
        self.fn = fn
        self.cancelled = False
        self.queued = True

    @property
    def waiting(self):
        """Still in the queue and not cancelled: it will run."""
        return self.queued and not self.cancelled


def schedule(delay_ms, fn):
    """Run fn() once, delay_ms from now; returns a handle for cancel()."""
    entry = _Entry(fn)
    heapq.heappush(_queue, (_now_ms + max(0, int(delay_ms)), next(_seq), entry))
    return entry


def cancel(entry):
    global _cancelled
    if entry is None or entry.cancelled:
        return
    entry.cancelled = True
    if entry.queued:
        _cancelled += 1
        if _cancelled * 2 > len(_queue):
            _drop_cancelled()


def _drop_cancelled():
    global _cancelled
    live = []
    for item in _queue:
        if item[2].cancelled:
            item[2].queued = False
        else:
            live.append(item)
    _queue[:] = live
    heapq.heapify(_queue)
    _cancelled = 0


def queued():
    """How many entries the queue holds (cancelled ones not yet dropped included)."""
    return len(_queue)


def pending():
    return len(_queue) > _cancelled


def next_due():
    live = [d for d, _, e in _queue if not e.cancelled]
    return min(live) if live else None


def run(ms=0, limit=100000):
    """Advance the clock by ms, running every callback that falls due on the
    way (those due now included). A callback that raises is fatal, as on a box."""
    global _now_ms, _cancelled
    end = _now_ms + max(0, int(ms))
    steps = 0
    while _queue and _queue[0][0] <= end:
        due, _, entry = heapq.heappop(_queue)
        entry.queued = False
        if entry.cancelled:
            _cancelled -= 1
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
    global _now_ms, _cancelled
    for item in _queue:
        item[2].queued = False
    del _queue[:]
    _cancelled = 0
    _now_ms = 0
