"""tools/bench: the grid list, native against the same grid in plain Python
(pygrid) and against its host-call floor (hostcalls), on real channels and
listings. See README.md, Benchmark."""
import argparse
import calendar
import gc
import os
import statistics
import sys
import time
import tracemalloc

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostcalls  # noqa: E402
import pygrid  # noqa: E402

ap = argparse.ArgumentParser(prog="tools/bench")
ap.add_argument("--quick", action="store_true", help="fewer rounds and sizes, short leak check")
ap.add_argument("--rounds", type=int, default=None, help="interleaved rounds (default 41, quick 11)")
ap.add_argument("--bouquet", default="rai")
ap.add_argument("--only", metavar="PREFIX", help="only the measures whose name starts so "
                "(means: 'mean', 'box answers'); no growth check")
args = ap.parse_args()
ROUNDS = args.rounds or (11 if args.quick else 41)
SIZES = (50, 300) if args.quick else (50, 300, 1000, 3000)
WINDOWS = (240, 1440)
data = os.environ["BENCH_DATA"]
work = os.environ["BENCH_WORK"]

from e2standin import mainloop, xmltv  # noqa: E402
from enigma import eEPGCache, eServiceCenter, eServiceReference, eSize  # noqa: E402
from ServiceReference import ServiceReference  # noqa: E402
from RecordTimer import RecordTimer, RecordTimerEntry  # noqa: E402
import Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.plugin as plugin  # noqa: E402
import Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch as search  # noqa: E402

# ---- data: listings, the bouquet repeated, picons ---------------------------------
t0 = time.perf_counter()
cache = eEPGCache.getInstance()
loaded = xmltv.load_into(cache, [os.path.join(data, "xmltv", "it-2025-02-12.xml")],
                         os.path.join(data, "epg-channel-mapping", "rytec.channels.xml"))
load_s = time.perf_counter() - t0
bref = eServiceReference('1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.%s.tv" ORDER BY bouquet'
                         % args.bouquet)
own = [r for r in eServiceCenter.getInstance().list(bref).getContent("R")
       if not r.flags & (eServiceReference.isMarker | 1)]
if not own:
    sys.exit("bouquet %r has no services" % args.bouquet)
services = {n: [ServiceReference(own[i % len(own)].toString()) for i in range(n)]
            for n in SIZES}

# 2025-02-12 19:00 UTC, prime time in Italy; "now" half an hour in.
base = calendar.timegm((2025, 2, 12, 19, 0, 0))


def clock():
    return base + 1800.25


plugin.time = clock
pygrid.bind(plugin)

from PIL import Image  # noqa: E402
folder = os.path.join(work, "picon") + "/"
os.makedirs(folder)
for r in own:
    Image.new("RGBA", (220, 132), (30, 60, 200, 255)).save(
        folder + "_".join(r.toString().split(":")[:10]) + ".png")
search.picon_folders = [folder]
cfg = plugin.config.plugins.joviraTVGuide


class Answers(object):
    """The EPG cache's answers, asked once and replayed: the fill's own part."""

    def __init__(self):
        self.answers = {}

    def learn(self, refs, start, epoch):
        request = ["XRnITBDW"] + [(r, 0, start, epoch) for r in refs]
        self.answers[(len(refs), start, epoch)] = cache.lookupEvent(request)

    def lookupEvent(self, request):
        return self.answers[(len(request) - 1, request[1][2], request[1][3])]


answers = Answers()
for n in SIZES:
    refs = [s.ref.toString() for s in services[n]]
    for w in WINDOWS:
        for k in (0, 1):
            answers.learn(refs, base + k * w * 60, w)


def screen_changed():
    pass


timers = RecordTimer()
PyZebEPGList = pygrid.make_class(plugin.ZebEPGList)


def layout(g):
    plugin.resizaLista()
    g.setItemsPerPage()
    g.instance.resize(eSize(1280 - 40, int(plugin.items_per_page * plugin.Zeb16)))


def make(cls):
    g = cls(selChangedCB=screen_changed, timer=timers, time_epoch=plugin.prev_time_period,
            overjump_empty=False)
    g.GUIcreate(None)
    layout(g)
    g.epgcache = answers
    return g


cfg.show_picons.value = False
cfg.show_colors.value = True
native, python = make(plugin.ZebEPGList), make(PyZebEPGList)
grids = (native, python)

# 12 record timers on the first rows' events, for the timer configuration
native.epgcache = cache
native.fillZebTVGuide(services[300], base)
for row in native.list[:6]:
    for e in (row[2] or [])[:2]:
        timers.record(RecordTimerEntry(ServiceReference(row[0]), e[2] - 120, e[2] + e[3] + 300,
                                       e[1], "", e[0]))
native.epgcache = answers
all_timers = list(timers.timer_list)

native_funcs = [v.__func__ for v in vars(plugin.ZebEPGList).values() if hasattr(v, "__func__")]


def codes_of(code):
    """A code object and the ones nested in it (comprehensions)."""
    yield code
    for c in code.co_consts:
        if hasattr(c, "co_code"):
            yield from codes_of(c)


python_codes = [c for v in vars(PyZebEPGList).values() if hasattr(v, "__code__")
                for c in codes_of(v.__code__)]
recorder = hostcalls.Recorder(python_codes, native_funcs)


def signal_list(g):
    return g.instance.selectionChanged.get()


def record(g, driver):
    """The host calls of driver(); the list box's callback into g counts as g's."""
    subs = signal_list(g)
    saved = list(subs)
    subs[:] = [recorder.entry(cb) for cb in saved]
    try:
        return recorder.record(driver)
    finally:
        subs[:] = saved


STATE = ("list", "cur_service", "cur_event", "offs", "time_base", "time_epoch")


def state(g):
    return tuple(getattr(g, n) for n in STATE)


failures = []


def same(label, a, b):
    if a != b:
        failures.append(label)
        print("NOT EQUAL: %s" % label)
        return False
    return True


def check_calls(label, ncalls, pcalls):
    d = hostcalls.first_difference(ncalls, pcalls)
    if d is not None:
        failures.append(label + " host calls")
        print("HOST CALLS DIFFER: %s at call %d:\n  native %r\n  python %r" % ((label,) + d))
    return d is None


def floor_of(g, calls, drive):
    """The replay of calls, run with g's list-box callback disconnected, so
    that a setList in it is the host's work alone.

    A list box lets go of the rows it held when it is given new ones; in the
    recorded run that frees the previous fill's rows. So that the replay
    frees as much, each replayed setList gets rows of its own, made before
    the clock starts by the driver itself (its setList calls caught instead
    of made), and the list box holds such rows when the replay starts. The
    grid's own state comes back afterwards, so the rows the driver left in
    it are freed off the clock, not by the grid's next run; and what was
    made leaves the young generations before the clock starts, so the
    floor's collections do not walk it."""
    l = g.l

    def set_list(c):
        return c.code.co_name == "setList"
    recorded = [c.args["lst"] for c in calls if set_list(c)]
    releases = len(recorded)
    supply = []
    fn = hostcalls.replay(calls, fresh=set_list, supply=supply)
    subs = signal_list(g)
    keep = list(subs)
    held = []
    saved = []

    def pre(k):
        made = []
        if releases:
            saved[:] = [state(g)]
            l.setList = made.append
            try:
                for _ in range(k + 1):
                    drive()
            finally:
                del l.setList
            if made[:releases] != recorded:
                sys.exit("the floor's rows differ from the recorded ones")
        subs[:] = []
        if made:
            held[:] = [l.getList()]
            l.setList(made.pop(0))
        supply[:] = made[::-1]  # popped from the end, in the order made
        gc.collect(1)

    def post():
        if held:
            l.setList(held.pop())
        if saved:
            for n, v in zip(STATE, saved.pop()):
                setattr(g, n, v)
        subs[:] = keep
        supply[:] = []
    return fn, pre, post


def timed(variants, rounds):
    """Interleaved rounds over (name, fn, pre, post): median seconds of one fn();
    pre(k) comes before each run of k calls, post() after it."""
    reps = {}
    longest = 0
    for name, fn, pre, post in variants:
        pre(1)
        t = time.perf_counter()
        fn()
        t = time.perf_counter() - t
        post()
        reps[name] = max(1, min(200, int(0.002 / max(t, 1e-7))))
        longest = max(longest, t)
    # A run this long makes so many objects that the collector's full passes
    # (each over the whole heap, tens of ms) fall into about every other run,
    # and the medians would say only whose turn they fell in: each run then
    # starts from a collected heap, so that they fall alike for every form.
    settle = longest > 0.02
    samples = {name: [] for name, _, _, _ in variants}
    n = len(variants)
    for r in range(rounds):
        order = variants[r % n:] + variants[:r % n]
        for name, fn, pre, post in order:
            k = reps[name]
            if settle:
                gc.collect()
            pre(k)
            t = time.perf_counter()
            for _ in range(k):
                fn()
            t = time.perf_counter() - t
            post()
            samples[name].append(t / k)
    return {name: statistics.median(s) for name, s in samples.items()}


results = []  # (label, native, python, floor)
T0 = time.perf_counter()


def trace(label):
    if os.environ.get("BENCH_TRACE"):
        print("%6.1f s  %s" % (time.perf_counter() - T0, label), file=sys.stderr, flush=True)


def bench(label, prepare, driver, check_extra=None):
    """Equality first (state, extra, host calls), then the timing. driver(g)
    answers a function that calls g alone: every Python call it makes while
    recording, other than the Python form's, is a host call."""
    if args.only and not label.startswith(args.only):
        return True
    runs, drives = {}, {}
    for g in grids:
        prepare(g)
        drives[g] = driver(g)
        calls = record(g, drives[g])
        runs[g] = (calls, state(g), check_extra(g) if check_extra else None)
    (nc, ns, ne), (pc, ps, pe) = runs[native], runs[python]
    ok = same(label + ": state", ns, ps) & same(label + ": entries", ne, pe)
    ok = check_calls(label, nc, pc) and ok
    fn, pre, post = floor_of(native, nc, drives[native])
    for g in grids:
        prepare(g)
    profile = os.environ.get("BENCH_PROFILE")
    if profile and label.startswith(profile):
        # runs the native measure alone for a few seconds, for perf record -p
        print("profiling %s, pid %d" % (label, os.getpid()), file=sys.stderr, flush=True)
        end = time.perf_counter() + float(os.environ.get("BENCH_PROFILE_SECONDS", "4"))
        while time.perf_counter() < end:
            drives[native]()
        sys.exit(0)
    med = timed([("native", drives[native], lambda k: None, lambda: None),
                 ("python", drives[python], lambda k: None, lambda: None)], ROUNDS)
    # apart: its preparation runs the native grid and makes rows
    med.update(timed([("floor", fn, pre, post)], ROUNDS))
    results.append((label, med["native"], med["python"], med["floor"], len(nc)))
    trace(label)
    return ok


# ---- fill and page step, every size and window ------------------------------------
def fill_prepare(n, w):
    def prepare(g):
        g.time_epoch = w
        g.offs = 0
        g.fillZebTVGuide(services[n], base)
    return prepare


def fill_driver(svcs):
    def driver(g):
        def fill():
            g.fillZebTVGuide(svcs, base)
        return fill
    return driver


def page_step_driver(g):
    def step():
        g.selEntry(2)
        g.selEntry(-2)
    return step


for n in SIZES:
    for w in WINDOWS:
        prep = fill_prepare(n, w)
        bench("fill, %d rows x %d h" % (n, w // 60), prep, fill_driver(services[n]))
        bench("page step, %d rows x %d h" % (n, w // 60), prep, page_step_driver)

# ---- repaint of a page: four configurations, 300 rows x 4 h -----------------------
CONFIGS = (
    ("repaint, genre colours, no picons, no timers", False, True, False),
    ("repaint, genre colours, 12 record timers", False, True, True),
    ("repaint, genre colours, picons", True, True, False),
    ("repaint, no genre colours, no picons, no timers", False, False, False),
)


def page_rows(g):
    top = g.instance.getTopIndex()
    return g.list[top:top + min(len(g.list), g.instance.items_per_page() + 1)]


def builds_driver(g):
    rows = page_rows(g)
    build = g.buildEntry

    def builds():
        for row in rows:
            build(row[0], row[1], row[2])
    return builds


PIXMAPS = ("ZebNowS", "ZebBackS", "ZebBackS2", "ZebRecS", "ZebPicons", "ZebPiconsSelect")


def page_entries(g):
    """The page's entries; the grid's own pixmaps by name, a decoded picon
    (a new picture at each decode) by its size."""
    own = {id(getattr(g, n)): n for n in PIXMAPS}

    def norm(v):
        if isinstance(v, (list, tuple)):
            return type(v)(norm(x) for x in v)
        if id(v) in own:
            return own[id(v)]
        if type(v).__name__ == "gPixmap":
            return ("picture", v.size().width(), v.size().height())
        return v
    return [norm(g.buildEntry(r[0], r[1], r[2])) for r in page_rows(g)]


def repaint_prepare(picons, colours, with_timers):
    def prepare(g):
        cfg.show_picons.value = picons
        cfg.show_colors.value = colours
        timers.timer_list[:] = all_timers if with_timers else []
        layout(g)
        g.time_epoch = 240
        g.offs = 0
        g.fillZebTVGuide(services[300], base)
    return prepare


for label, picons, colours, with_timers in CONFIGS:
    prep = repaint_prepare(picons, colours, with_timers)
    for g in grids:
        prep(g)
    nrows = len(page_rows(native))
    events = sum(len(r[2] or ()) for r in page_rows(native))
    bench("%s (%d rows, %d events)" % (label, nrows, events), prep, builds_driver,
          check_extra=page_entries)
timers.timer_list[:] = all_timers
cfg.show_picons.value = False
cfg.show_colors.value = True


# ---- growth: 10,000 repaints and 1,000 fills ----------------------------------------
def growth(label, fn, n, warm):
    """Memory and objects after n more calls of fn, once warm: blocks and
    objects counted untraced, then the memory traced (tracemalloc from the
    start of the warm-up, so every object of a bounded log is traced)."""
    for _ in range(warm):
        fn()
    gc.collect()
    b0, o0 = sys.getallocatedblocks(), len(gc.get_objects())
    for _ in range(n):
        fn()
    gc.collect()
    b1, o1 = sys.getallocatedblocks(), len(gc.get_objects())
    tracemalloc.start()
    for _ in range(warm):
        fn()
    gc.collect()
    m0 = tracemalloc.get_traced_memory()[0]
    s0 = tracemalloc.take_snapshot() if os.environ.get("BENCH_GROWTH") else None
    for _ in range(n):
        fn()
    gc.collect()
    m1 = tracemalloc.get_traced_memory()[0]
    if s0 is not None:
        for stat in tracemalloc.take_snapshot().compare_to(s0, "traceback")[:5]:
            print(stat)
            for line in stat.traceback.format()[-6:]:
                print("   ", line)
    tracemalloc.stop()
    ok = m1 - m0 <= 16384 and b1 - b0 <= 100 and o1 - o0 <= 20
    if not ok:
        failures.append("growth: " + label)
    return "%s: traced memory %+d B, blocks %+d, objects %+d, main-loop queue %d, clip log %d%s" % (
        label, m1 - m0, b1 - b0, o1 - o0, mainloop.queued(), len(native.l.clips),
        "" if ok else "  GROWS")


repaint_prepare(False, True, False)(native)
page_build = builds_driver(native)


def listbox_repaint():
    native.l.invalidate()
    native.instance.paint_now()
    native.selEntry(1)
    native.selEntry(-1)


nrep, nbox, nfill = (1000, 100, 100) if args.quick else (10000, 1000, 1000)
grow = [] if args.only else [
    growth("%d repaints of a page (row builds)" % nrep, page_build, nrep, 400),
    growth("%d list-box repaints, each with two selection moves" % nbox, listbox_repaint, nbox,
           300),
    growth("%d fills of 300 rows" % nfill,
           lambda: native.fillZebTVGuide(services[300], base), nfill, 300)]
assert not native.l.paint_errors, native.l.paint_errors[:1]

# ---- means in a box-sized heap ----------------------------------------------------
# The medians leave out what a box pays every few pages: each full collection
# walks the whole GUI heap, and what the rows leave tracked brings them on.
# Means over blocks of steps beside a ballast of a box's heap take them in.
class Widget(object):
    """Stands for one of the host's GUI objects."""

    def __init__(self, i):
        self.index = i
        self.parts = [{"name": "w%d" % i, "owner": self}, i]


class FreshAnswers(object):
    """The replayed answers made anew at every lookup, as a box's cache makes
    them: new tuples and new descriptor lists (the rows keep those)."""

    def lookupEvent(self, request):
        return [(r, n, i, t, b, d, None if w is None else [(*x,) for x in w])
                for r, n, i, t, b, d, w in answers.lookupEvent(request)]


def full_collections():
    return gc.get_stats()[2]["collections"]


mean_results = []  # (label, {form: (mean seconds per step, full collections per 100)})


def means(label, prepare, drivers, steps, blocks):
    """Mean seconds per step and full collections per 100 steps of each
    (form, driver()), over `blocks` interleaved blocks of `steps` steps,
    after a few steps each that put the steady state's rows in place."""
    if args.only and not label.startswith(args.only):
        return
    for g in grids:
        prepare(g)
    forms = [(name, d()) for name, d in drivers]
    spent = {name: [0.0, 0] for name, _ in forms}
    n = len(forms)
    for b in range(blocks + 1):
        for name, fn in forms[b % n:] + forms[:b % n]:
            c = full_collections()
            t = time.perf_counter()
            for _ in range(steps if b else WARM):
                fn()
            t = time.perf_counter() - t
            if b:
                spent[name][0] += t
                spent[name][1] += full_collections() - c
    total = steps * blocks
    mean_results.append((label, {name: (t / total, 100.0 * c / total)
                                 for name, (t, c) in spent.items()}))
    trace(label)


def grid_drivers(driver):
    return [(form, (lambda g=g: driver(g))) for form, g in zip(("native", "python"), grids)]


def page_lookups():
    """The lookups of a native page step alone: the next window, then back."""
    start, epoch, cache = native.getTimeBase(), native.time_epoch, native.epgcache
    requests = [["XRnITBDW"] + [(row[0], 0, s, epoch) for row in native.list]
                for s in (start + epoch * 60, start)]

    def lookups():
        for r in requests:
            cache.lookupEvent(r)
    return lookups


BALLAST = 400000
# (rows, window): every mean of fill and page step, and those with box answers
MEANS = ((300, 240), (300, 1440), (1000, 240))
MEANS_BOX = ((300, 1440), (1000, 240))
if args.quick:
    MEANS, MEANS_BOX = MEANS[:2], MEANS_BOX[:1]
STEPS, BLOCKS, WARM = 100, (2 if args.quick else 4), 20
heap = 0
if not args.only or args.only.startswith(("mean", "box")):
    # only the answers still asked stay (the others would swell the heap)
    for key in [k for k in answers.answers if (k[0], k[2]) not in MEANS]:
        del answers.answers[key]
    ballast = [Widget(i) for i in range(BALLAST // 3)]  # three tracked objects each
    gc.collect()
    heap = len(gc.get_objects())
    for n, w in MEANS:
        prep = fill_prepare(n, w)
        means("mean, fill, %d rows x %d h" % (n, w // 60), prep,
              grid_drivers(fill_driver(services[n])), STEPS, BLOCKS)
        means("mean, page step, %d rows x %d h" % (n, w // 60), prep,
              grid_drivers(page_step_driver), STEPS, BLOCKS)
    for g in grids:
        g.epgcache = FreshAnswers()
    for n, w in MEANS_BOX:
        means("box answers, page step, %d rows x %d h" % (n, w // 60), fill_prepare(n, w),
              grid_drivers(page_step_driver)[:2] + [("answers", page_lookups)],
              STEPS, BLOCKS // 2)
    for g in grids:
        g.epgcache = answers
    del ballast

# ---- the table ------------------------------------------------------------------------
print("listings: %d events loaded in %.1f s; bouquet %r of %d services repeated; %d "
      "interleaved rounds, medians" % (loaded, load_s, args.bouquet, len(own), ROUNDS))
print("python: %s" % sys.version.split()[0])
print()
print("| measure | native ms | Python ms | floor ms | host calls | native / Python "
      "| native / floor | own work native / Python |")
print("|---|---|---|---|---|---|---|---|")
for label, nt, pt, ft, ncalls in results:
    own_n, own_p = nt - ft, pt - ft
    own = "%.2f" % (own_n / own_p) if own_p > 0 else "-"
    print("| %s | %.3f | %.3f | %.3f | %d | %.2f | %.2f | %s |"
          % (label, nt * 1e3, pt * 1e3, ft * 1e3, ncalls, nt / pt, nt / ft, own))
if mean_results:
    print()
    print("means of %d-step blocks, interleaved, in a heap of %d tracked objects (with a "
          "ballast of %d); box answers: the cache's answers made anew at every lookup "
          "(answers: those lookups alone)" % (STEPS, heap, BALLAST))
    print()
    print("| measure | native ms | Python ms | answers ms | native / Python "
          "| full GCs per 100: native | Python | answers |")
    print("|---|---|---|---|---|---|---|---|")
    for label, m in mean_results:
        a = m.get("answers")
        print("| %s | %.3f | %.3f | %s | %.2f | %.1f | %.1f | %s |"
              % (label.split(", ", 1)[1] + (" (box answers)" if "answers" in m else ""),
                 m["native"][0] * 1e3, m["python"][0] * 1e3,
                 "%.3f" % (a[0] * 1e3) if a else "-", m["native"][0] / m["python"][0],
                 m["native"][1], m["python"][1], "%.1f" % a[1] if a else "-"))
print()
for line in grow:
    print(line)

# the targets
print()
for label, nt, pt, ft, _ in results:
    targets = []
    if label.startswith(("fill, 300 rows x 4 h", "page step, 300 rows x 4 h",
                         "repaint, genre colours, no picons, no timers")):
        targets.append(("own work <= 1/3 of the Python form's", (nt - ft) <= (pt - ft) / 3))
    if label.startswith("repaint"):
        targets.append(("within 1.15 x its floor", nt <= 1.15 * ft))
    for what, ok in targets:
        # a target missed is reported, not failed: it depends on the machine
        print("%s  %s: %s" % ("ok  " if ok else "MISS", label.split(" (")[0], what))
for label, m in mean_results:
    if label.endswith(("1000 rows x 4 h", "300 rows x 24 h")) and label.startswith("mean"):
        (nt, nc), (pt, _) = m["native"], m["python"]
        for what, ok in (("mean <= 1/3 of the Python form's", nt <= pt / 3),
                         ("<= 1 full collection per 100 steps", nc <= 1)):
            print("%s  %s: %s" % ("ok  " if ok else "MISS", label, what))
mainloop.reset()
if failures:
    print("\n%d check(s) failed: %s" % (len(failures), "; ".join(failures)))
    sys.exit(1)
