"""The box processes of the robustness tests, started together (side by side)
when the first of their test files is collected, so they run while the rest
of the suite does."""
import concurrent.futures
import os
from pathlib import Path

from conftest import boxrun

HERE = Path(__file__).resolve().parent
BAD_INPUT = ["functions", "ZebEPGList", "TimelineText", "joviraTVGuide", "ZebViewSimple",
             "state:rows", "state:numbers", "state:host", "state:guide", "state:module", "state:helpers",
             "state:lifecycle"]
LEAK_CYCLES = ["use", "session", "hostviews"]
# The debug allocator checks the blocks the interpreter hands out and frees,
# unless a sanitizer run has chosen its own (tools/sanitize).
ENV = {"PYTHONMALLOC": os.environ.get("PYTHONMALLOC", "debug"), "PYTHONFAULTHANDLER": "1"}


def _script(name, *args):
    return ("import runpy, sys\n"
            "sys.argv = [%r] + %r\n"
            "runpy.run_path(%r, run_name='__main__')\n" % (name, list(args), str(HERE / name)))


def _jobs():
    jobs = {"bad:" + b: (_script("badcalls.py", b), ENV) for b in BAD_INPUT}
    # Allocation counts are the allocator's own here, so no debug hooks.
    for kind in LEAK_CYCLES:
        jobs["leaks:" + kind] = (_script("leakcycle.py", kind), {"PYTHONFAULTHANDLER": "1"})
    return jobs


_pool = None
_futures = {}


def start():
    global _pool
    if _pool is None:
        jobs = _jobs()
        _pool = concurrent.futures.ThreadPoolExecutor(max_workers=len(jobs))
        for job, (code, env) in jobs.items():
            _futures[job] = _pool.submit(boxrun, code, env, None, False)


def result(name):
    """The finished process of job `name` (its stdout and stderr as text)."""
    start()
    return _futures[name].result()
