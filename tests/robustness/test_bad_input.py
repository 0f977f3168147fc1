"""Bad input never crashes the host: every function of the module and every
method of its classes, called with wrong types, None, huge and negative
integers, wrong row and event shapes and unknown keywords, and every key of the
guide on a guide with bad state, gives back a Python exception or a normal
return. Each batch runs in a box process of its own (badcalls.py), with the
interpreter's debug allocator checking the blocks it hands out and frees."""
import pytest

import boxjobs

boxjobs.start()


@pytest.mark.parametrize("batch", boxjobs.BAD_INPUT)
def test_bad_calls_raise_and_the_interpreter_survives(batch):
    p = boxjobs.result("bad:" + batch)
    out = p.stdout.splitlines()
    calls = [line for line in out if line.startswith("CALL ")]
    last = calls[-1] if calls else "(no call)"
    assert p.returncode == 0 and out and out[-1].startswith("DONE "), (
        "box process ended with %s during %s\n%s" % (p.returncode, last, p.stderr[-3000:]))
    bad = [line for line in out if line.startswith("BAD ")]
    assert not bad, "\n".join(bad[:20])
    count = int(out[-1].split()[1])
    assert count == len(calls) and count > 100
