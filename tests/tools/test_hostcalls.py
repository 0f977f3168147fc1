"""The bench's host-call floor: a recording sees the host calls the grid's
code makes, in order and with their arguments, and its replay makes the same
calls again; a call marked fresh takes a new argument at each run, so a host
that lets go of what it held frees as much as in the recorded run."""
import sys
import weakref

from conftest import REPO

sys.path.insert(0, str(REPO / "tools" / "bench_py"))
import hostcalls  # noqa: E402


class Box(object):
    """A host object: keeps what it is given, drops what it had."""

    def __init__(self):
        self.held = None

    def setList(self, lst):
        self.held = lst

    def size(self, w, h=10, *more, scale=1):
        return (w, h, more, scale)


class Rows(list):
    """A list that can be watched for its release."""


def test_recording_and_replay_make_the_same_calls():
    box = Box()

    def grid():  # the grid's own code: what it calls on box is recorded
        box.size(4)
        box.size(5, 20, 7, scale=2)
        box.setList(Rows([1]))
        return len([1])   # a builtin: not a host call

    rec = hostcalls.Recorder()
    calls = rec.record(grid)
    assert [c.code.co_name for c in calls] == ["size", "size", "setList"]
    assert calls[1].args["more"] == (7,) and calls[1].args["scale"] == 2

    again = rec.record(hostcalls.replay(calls))
    assert hostcalls.first_difference(calls, again) is None
    assert hostcalls.first_difference(calls, calls[:2]) == (2, calls[2].shape, None)


def test_a_fresh_argument_is_released_by_the_next_call():
    box = Box()
    rec = hostcalls.Recorder()
    calls = rec.record(lambda: box.setList(Rows([1, 2])))
    supply = [Rows([3]), Rows([4])]
    watch = [weakref.ref(r) for r in supply]
    floor = hostcalls.replay(calls, fresh=lambda c: c.code.co_name == "setList", supply=supply)
    floor()   # takes the last one
    assert box.held == [4] and supply == [Rows([3])]
    floor()
    assert box.held == [3] and not supply
    assert watch[1]() is None, "the replaced rows were not freed"
