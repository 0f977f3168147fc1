"""The guide in use does not grow: fill, paint and selection of the grid and
the guide's keys and dialogs, and whole guide sessions from `main` to Exit,
cycle after cycle, leave no objects, memory or references behind
(leakcycle.py, in a box process of its own). A leak grows in every window of
cycles; what only warms up (caches, free lists) does not."""
import pytest

import boxjobs

boxjobs.start()

# Largest growth per cycle that the quietest window of cycles may show.
BOUNDS = {"objects": 0.5, "bytes": 512, "blocks": 4, "shared references": 0.5,
          "references to long-lived objects": 0.5}


# Over the guide, the host's own event view and EPG selection keep allocating a
# little more for some 150 cycles, also with the host's own constructors (the
# stand-in warming up, not the module): there the allocation counts are left
# out, objects and references are still checked.
WARMING = {"hostviews": ("bytes", "blocks")}


@pytest.mark.parametrize("kind", boxjobs.LEAK_CYCLES)
def test_cycles_leave_nothing_behind(kind):
    p = boxjobs.result("leaks:" + kind)
    out = p.stdout.splitlines()
    assert p.returncode == 0 and out and out[-1].startswith("DONE "), (
        "box process ended with %s\n%s\n%s" % (p.returncode, p.stdout[-2000:], p.stderr[-3000:]))
    cycles = int(out[-1].split()[1])
    windows = [[int(v) for v in line.split()[1:]] for line in out if line.startswith("WINDOW ")]
    assert len(windows) >= 3
    for i, (what, per_cycle) in enumerate(BOUNDS.items()):
        if what in WARMING.get(kind, ()):
            continue
        quietest = min(w[i] for w in windows)
        assert quietest <= per_cycle * cycles, (
            "%s cycles: %s grow in every window of %d cycles: %s"
            % (kind, what, cycles, [w[i] for w in windows]))
