"""Bad input never crashes the host: every function of the module and every
method of its classes, called with wrong types, None, huge and negative
integers, wrong row and event shapes and unknown keywords, and every key of the
guide on a guide with bad state, gives back a Python exception or a normal
return. Each batch runs in a box process of its own (badcalls.py), with the
interpreter's debug allocator checking the blocks it hands out and frees; the
batches run side by side, started once for this file."""
import concurrent.futures
import os
from pathlib import Path

import pytest

from conftest import boxrun

HERE = Path(__file__).resolve().parent
BATCHES = ["functions", "ZebEPGList", "TimelineText", "joviraTVGuide", "ZebViewSimple",
           "state:rows", "state:numbers", "state:host", "state:guide", "state:module"]
# The debug allocator, unless a sanitizer run has chosen its own (tools/sanitize).
ENV = {"PYTHONMALLOC": os.environ.get("PYTHONMALLOC", "debug"), "PYTHONFAULTHANDLER": "1"}


def run_batch(batch):
    code = ("import runpy, sys\n"
            "sys.argv = ['badcalls.py', %r]\n"
            "runpy.run_path(%r, run_name='__main__')\n" % (batch, str(HERE / "badcalls.py")))
    return boxrun(code, env=ENV, check=False)


@pytest.fixture(scope="module")
def batches():
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(BATCHES)) as pool:
        futures = {b: pool.submit(run_batch, b) for b in BATCHES}
        yield futures


@pytest.mark.parametrize("batch", BATCHES)
def test_bad_calls_raise_and_the_interpreter_survives(batches, batch):
    p = batches[batch].result()
    out = p.stdout.splitlines()
    calls = [line for line in out if line.startswith("CALL ")]
    last = calls[-1] if calls else "(no call)"
    assert p.returncode == 0 and out and out[-1].startswith("DONE "), (
        "box process ended with %s during %s\n%s" % (p.returncode, last, p.stderr[-3000:]))
    bad = [line for line in out if line.startswith("BAD ")]
    assert not bad, "\n".join(bad[:20])
    count = int(out[-1].split()[1])
    assert count == len(calls) and count > 100
