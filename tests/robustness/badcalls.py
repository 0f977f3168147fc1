"""Bad-input calls of the module's functions and methods, run in a box process
of its own by test_bad_input.py (a crash must not take pytest with it).

    python3 badcalls.py BATCH

BATCH: "functions" (the module's functions), a class name (its methods, on an
instance of the open guide), or "state:GROUP" (the guide's keys and the grid's
methods on a guide with one piece of bad state: rows, numbers, host, guide,
module, helpers (the list's own methods replaced); or at an odd moment of its
life: lifecycle).

Prints "CALL <what>" before each call, so the last such line of a process
that died names the call that killed it; "BAD <what>: <outcome>" for a call
whose outcome is not a plain return or an Exception (SystemError means a
broken C-level contract); "DONE <count>" at the end."""
import math
import re
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path[:0] = [str(HERE.parent), str(HERE.parent / "guidescreen")]

import pytest  # noqa: E402

import guidebox as gb  # noqa: E402
from conftest import PLUGIN  # noqa: E402

class Hostile(object):
    """An object whose every operation raises."""

    def _no(self, *a, **k):
        raise ValueError("hostile")

    __eq__ = __ne__ = __lt__ = __le__ = __gt__ = __ge__ = _no
    __bool__ = __len__ = __iter__ = __index__ = __int__ = __float__ = _no
    __add__ = __radd__ = __sub__ = __rsub__ = __mul__ = __rmul__ = _no
    __floordiv__ = __rfloordiv__ = __mod__ = __rmod__ = __or__ = __ror__ = __and__ = __rand__ = _no
    __getitem__ = __contains__ = __call__ = __str__ = _no
    __hash__ = None

    def __getattr__(self, name):
        raise ValueError("hostile attribute %s" % name)


def bad_values():
    return [
        None, True, 0, -1, -7, 2 ** 200, -2 ** 200, 2 ** 63, -2 ** 63 - 1, 1.5, math.nan, math.inf,
        "", "x", gb.ref_text(1), b"\xff", (), (None,), (1, 2), (None,) * 5, ("a", "b", 1),
        [], [()], [None], [(1, 2)], [("r", "n", 1, "t", 2, 3, [])], [[1, "t", -1, 2 ** 200, None]],
        [(1, "t", None, None, None)], [(1, "t", 0, 60, [()])], [(1, "t", 2 ** 200, 2 ** 200, [(2 ** 200,)])],
        [("r",)], [("r", "n", "xyz")], [("r", "n", [(1,)])], [(gb.W, 2 ** 200)], [(2 ** 200, -5)],
        [(None, None)], [(gb.W, 10, 3)],
        {}, {"a": 1}, object(), Hostile(),
    ]


BAD_SELVES = [None, 0, "x", (), [], {}, object(), Hostile()]


def good_values(box):
    """Plausible values of parameters by name; a bad value goes in one place."""
    W, HOUR = gb.W, gb.HOUR
    return {
        "session": box.session, "servicelist": box.sl, "dir": 1, "visible": True,
        "epoch": 240, "time_epoch": 240, "stime": W, "start": W, "end": W + 4 * HOUR,
        "width": 900, "duration": HOUR, "beginTime": W, "refstr": gb.ref_text(1),
        "eventId": 1, "eventid": 1, "service_name": "Alpha One",
        "events": [(1, "Evening News", W, HOUR, [(0x10, 0)])], "time_base": W,
        "ev_start": W, "ev_duration": HOUR, "direction": 1, "reason": 0,
    }


def signature(fn):
    """(parameter names, number of required ones) from the function's pybind11 doc line."""
    inner = getattr(fn, "__func__", fn)
    line = (inner.__doc__ or "").strip().splitlines()[0]
    m = re.match(r"^\w+\((.*)\) -> ", line)
    params = [p.strip() for p in m.group(1).split(", ")] if m and m.group(1) else []
    names, required = [], 0
    for p in params:
        if p.startswith("**"):
            continue
        names.append(p.split(":")[0])
        if "=" not in p:
            required += 1
    return names, required


def short(v):
    try:
        r = repr(v)
    except Exception as e:
        r = "<%s: repr fails: %s>" % (type(v).__name__, type(e).__name__)
    return r if len(r) <= 50 else r[:47] + "..."


class Runner(object):
    def __init__(self, box):
        self.box = box
        self.count = 0
        self.bad = 0

    def call(self, what, fn, args=(), kwargs=None):
        self.count += 1
        print("CALL", what, flush=True)
        try:
            fn(*args, **(kwargs or {}))
        except SystemError as e:
            self.report(what, e)
        except RuntimeError as e:
            # The main loop wraps what a timer raised; pybind11 names a C++
            # exception it could not translate.
            inner = e.__cause__ or e
            if isinstance(inner, SystemError) or "unknown exception" in str(inner):
                self.report(what, inner)
        except Exception:
            pass
        except BaseException as e:
            self.report(what, e)

    def report(self, what, e):
        self.bad += 1
        print("BAD %s: %s: %s" % (what, type(e).__name__, e), flush=True)

    def settle(self, what):
        """Let the timers the calls started run on whatever state they left."""
        self.call("%s: main loop" % what, self.box.run, (1500,))


def exercise(runner, name, fn, self_obj, good):
    """Every shape of bad call of one function (self_obj None: a module function)."""
    names, required = signature(fn)
    has_self = bool(names) and names[0] == "self"
    rest = names[1:] if has_self else names
    lead = [self_obj] if has_self else []
    bad = bad_values()
    runner.call("%s()" % name, fn)
    if has_self:
        for s in BAD_SELVES:
            runner.call("%s(self=%s)" % (name, short(s)), fn, [s] + [good.get(n) for n in rest])
    for v in bad:
        runner.call("%s(all=%s)" % (name, short(v)), fn, lead + [v] * len(rest))
    for i, pname in enumerate(rest):
        for v in bad:
            args = lead + [good.get(n) for n in rest]
            args[len(lead) + i] = v
            runner.call("%s(%s=%s)" % (name, pname, short(v)), fn, args)
    runner.call("%s(too many)" % name, fn, lead + [None] * (len(rest) + 1))
    runner.call("%s(bogus=)" % name, fn, lead, {"bogus": 1})
    runner.call("%s(..., bogus=)" % name, fn, lead + [good.get(n) for n in rest], {"bogus": 1})
    if rest:
        runner.call("%s(%s= twice)" % (name, rest[0]), fn, lead + [None], {rest[0]: None})


def own_functions(namespace):
    kind = type(getattr(sys.modules[PLUGIN], "main"))
    return sorted(k for k, v in namespace.items() if type(v) is kind)


def open_box(plugin, **kw):
    """A started box with the guide open (guidebox.py; keywords as its make)."""
    mp = pytest.MonkeyPatch()
    make = gb.guidebox.__pytest_wrapped__.obj(plugin, mp, Path(tempfile.mkdtemp(prefix="bad-")))
    return next(make)(**kw)


def instance_of(box, cls_name):
    g = box.guide
    if cls_name == "joviraTVGuide":
        return g
    if cls_name == "ZebEPGList":
        return g["list"]
    if cls_name == "TimelineText":
        return g["timeline_text"]
    g["list"].instance.moveSelectionTo(0)
    g.infoKeyPressed()
    view = box.top
    assert type(view).__name__ == "ZebViewSimple", view
    return view


def batch_functions(plugin, box):
    runner = Runner(box)
    good = good_values(box)
    for name in own_functions(vars(plugin)):
        exercise(runner, name, getattr(plugin, name), None, good)
        runner.settle(name)
    return runner


def batch_class(plugin, box, cls_name):
    runner = Runner(box)
    good = good_values(box)
    cls = getattr(plugin, cls_name)
    obj = instance_of(box, cls_name)
    for name in own_functions(vars(cls)):
        exercise(runner, "%s.%s" % (cls_name, name), vars(cls)[name], obj, good)
        runner.settle(name)
    return runner


ROWS = [
    [("r",)], [("r", "n")], [("r", "n", "xyz")], [("r", "n", [()])], [("r", "n", [(1,)])],
    [("r", "n", [(1, "t", None, None, None)])], [("r", "n", [None])], [(None, None, None)], [1],
    "abc", None, [Hostile()], [(gb.ref_text(1), "n", [(1, "t", 2 ** 200, -2 ** 200, [(2 ** 200, 0)])])],
    [(gb.ref_text(1), "n", [(1, "t", gb.W, 60, "genre")] * 3)], Hostile(),
]
ROW_SHAPES = [r[0] if isinstance(r, list) else r for r in ROWS]
NUMBERS = [-1, 99, 2 ** 200, -2 ** 200, "x", 1.5, None, math.nan, Hostile()]


class Cache(object):
    """A cache answering `answer` to every request."""

    def __init__(self, answer):
        self.answer = answer

    def lookupEvent(self, *a):
        if isinstance(self.answer, BaseException):
            raise self.answer
        return self.answer

    def lookupEventId(self, *a):
        return self.answer

    def __repr__(self):
        return "Cache(%s)" % short(self.answer)


class Timers(object):
    def __init__(self, timer_list, in_timer):
        self.timer_list = timer_list
        self.isInTimer = lambda *a: in_timer
        self.processed_timers = timer_list

    def __repr__(self):
        return "Timers(%s, ...)" % short(self.timer_list)


ANSWERS = [
    [("r",)], [("r", "n", 1)], [1], None, 5, "str", [Hostile()], Hostile(), ValueError("cache"),
    [(gb.ref_text(1), "n", 1, "t", 2 ** 200, 2 ** 200, [(2 ** 200, 0)])],
    [(gb.ref_text(1), "n", None, None, None, None, None)], [(None,) * 7] * 3,
    [(gb.ref_text(1), "n", 1, "t", gb.W, 3600, [(0x10, 0)]), (gb.ref_text(1),)],
]


def answering(value):
    """A replacement method: answers `value` (raises it when it is an exception)."""
    def answer(*args):
        if isinstance(value, BaseException):
            raise value
        return value
    answer.__qualname__ = "answering(%s)" % short(value)
    return answer


def corruptions(group):
    """(what, where, attribute, value): one bad piece of state of the guide per case."""
    out = []
    if group == "rows":
        out += [("list", "grid", "list", v) for v in ROWS]
        out += [("cur_service", "grid", "cur_service", v) for v in ROW_SHAPES]
    elif group == "numbers":
        for name in ("cur_event", "offs", "time_epoch", "time_base"):
            out += [(name, "grid", name, v) for v in NUMBERS + [0, -240]]
    elif group == "host":
        out += [("epgcache", "grid", "epgcache", Cache(a)) for a in ANSWERS]
        for v in (None, Hostile(), Timers([Hostile()], True), Timers(None, True),
                  Timers([], Hostile()), Timers([], 5)):
            out.append(("timer", "grid", "timer", v))
        for name in ("event_rect", "service_rect", "curr_refzeb", "onSelChanged", "l", "instance",
                     "picload", "anabordeListaBack"):
            out += [(name, "grid", name, v) for v in (None, (1, 2), 5, Hostile())]
    elif group == "helpers":
        # The list's own helpers replaced on the instance, answering odd shapes.
        for name in ("calcEntryPosAndWidthHelper", "calcEntryPosAndWidth", "ZebRecRed", "getmejor",
                     "ZebNowSdef", "ZebBackSdef", "ZebBackSdef2", "ZebRecSdef", "ZebPiconsdef",
                     "ZebPiconsSelectdef", "getTimeBase", "getEventFromId"):
            out += [(name, "grid", name, answering(v))
                    for v in (None, (1,), [5, 6], Hostile(), ValueError("helper"))]
    elif group == "guide":
        for name in ("services", "ask_time", "time_lines", "key_green_choice", "oldservice",
                     "bouquetChangeCB", "zapFunc"):
            out += [(name, "guide", name, v) for v in (None, [None], [5], 2 ** 200, "x", Hostile())]
    elif group == "module":
        for name in ("Zeb16", "zeb_left16", "items_per_page", "ZebEPGheight", "prev_time_period",
                     "dlg_stack", "Session", "Servicelist", "zeb_bouquets", "epg_bouquet"):
            out += [(name, "module", name, v) for v in (0, None, 2 ** 200, Hostile())]
    elif group == "lifecycle":
        # Not bad values: the guide before its first fill, while it closes,
        # and after it has closed (its widgets gone).
        out += [("lifecycle", "lifecycle", moment, None)
                for moment in ("unfilled", "closing", "closed")]
    else:
        raise SystemExit("no such group: %s" % group)
    return out


# Guide methods that close it or leave it: run after the others of a case.
LAST = ("zap", "zapTo", "nextBouquet", "prevBouquet", "ZebBouquetlist", "apagar", "ZebClose",
        "closeScreen")


def grid_calls(box, grid):
    g = box.guide
    s2 = gb.sref(2)
    calls = [("selEntry", (d,)) for d in (0, 1, -1, 2, -2)]
    calls += [("fillZebTVGuide", (None,)), ("fillZebTVGuide", (getattr(g, "services", None), gb.W)),
              ("moveToService", (s2,)), ("getIndexFromService", (s2,)), ("setCurrentIndex", (1,)),
              ("setEpoch", (240,)), ("setEpoch2", (240,)), ("getEventFromId", (s2, 1)),
              ("calcEntryPosAndWidth", (getattr(grid, "event_rect", None), gb.W, 240, gb.W, 3600))]
    for name in ("getCurrentEventId", "getCurrent", "serviceChanged", "findBestEvent",
                 "selectionChanged", "setItemsPerPage", "setServiceFontsize", "setEventFontsize",
                 "recalcEntrySize", "getEventRect", "getTimeEpoch", "getTimeBase", "resetOffset",
                 "ZebPiconsdef", "ZebPiconsSelectdef"):
        calls.append((name, ()))
    return calls


def batch_state(plugin, group):
    import pytest as _pytest
    runner = None
    count = bad = 0
    methods = [n for n in own_functions(vars(plugin.joviraTVGuide))
               if n != "__init__" and signature(vars(plugin.joviraTVGuide)[n])[1] == 1]
    methods = [n for n in methods if n not in LAST] + [n for n in LAST if n in methods]
    for what, where, attr, value in corruptions(group):
        box = open_box(plugin, load=attr != "unfilled")
        runner = Runner(box)
        runner.count, runner.bad = count, bad
        mp = _pytest.MonkeyPatch()
        grid = box.guide["list"]  # a closing guide lets go of it
        if where == "lifecycle":
            case = attr
            if attr in ("closing", "closed"):
                box.action("Ccancel")
            if attr == "closed":
                box.run(1000)
        else:
            case = "%s=%s" % (what, short(value))
            target = {"grid": box.guide["list"], "guide": box.guide, "module": plugin}[where]
            mp.setattr(target, attr, value, raising=False)
        for name, args in grid_calls(box, grid):
            runner.call("[%s] list.%s" % (case, name), getattr(grid, name), args)
        rows = getattr(grid, "list", None)
        for i, row in enumerate(rows if isinstance(rows, list) else []):
            runner.call("[%s] list.buildEntry(row %d)" % (case, i), lambda: grid.buildEntry(*row))
        inst = vars(grid).get("instance")
        if type(inst).__name__ == "eListbox":
            runner.call("[%s] list box paint" % case, inst.paint_now)
        for name in methods:
            runner.call("[%s] guide.%s" % (case, name), getattr(box.guide, name))
            runner.settle("[%s] after %s" % (case, name))
        mp.undo()
        count, bad = runner.count, runner.bad
    return runner


def main(batch):
    import importlib
    plugin = importlib.import_module(PLUGIN)
    box = open_box(plugin)
    unraisable = []
    sys.unraisablehook = lambda u: unraisable.append(u)
    if batch == "functions":
        runner = batch_functions(plugin, box)
    elif batch.startswith("state:"):
        runner = batch_state(plugin, batch.split(":", 1)[1])
    else:
        runner = batch_class(plugin, box, batch)
    for u in unraisable:
        runner.report("unraisable in %r" % (u.object,), u.exc_value)
    print("DONE", runner.count, runner.bad, flush=True)


if __name__ == "__main__":
    main(sys.argv[1])
