"""Memory growth of a use cycle of the guide, run in a box process of its own
by test_leaks.py.

    python3 leakcycle.py use|session|hostviews

A "use" cycle fills, paints and moves the selection of the grid directly,
and presses the guide's navigation, view and information keys, opening and
closing its event view, menus, search, single EPG and timer list. A
"session" cycle opens the guide through `main`, moves, steps to the next
bouquet and back and leaves with Exit. A "hostviews" cycle opens the host's
event view and EPG selection with the module's replacement constructors,
presses their extra keys and closes them. After a warm-up, windows of
cycles are measured, after the main loop has run out and the stand-in's own
records of what was drawn are cleared: GC-tracked objects
(len(gc.get_objects())), bytes traced by tracemalloc, allocated blocks, and
the summed reference counts of the interpreter's shared objects (None, the
booleans, the small integers) and of the guide's long-lived objects. Prints
one "WINDOW <objects> <bytes> <blocks> <shared refs> <long-lived refs>" line
of growth per window and "DONE <cycles per window>"."""
import gc
import sys
import tracemalloc
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path[:0] = [str(HERE)]

from badcalls import PLUGIN, gb, open_box  # noqa: E402

# The allocator's block count of a use cycle settles only after some 40 to 60
# cycles (growth per 16 cycles from the first: about 240, 110, then within
# +-30; later windows of 8 cycles swing between about -30 and +40); the
# windows start after that. A leak still grows in every window.
WARMUP, WINDOWS, CYCLES = 64, 5, 8


class Cycle(object):
    def __init__(self, box):
        self.box = box
        self.guide = box.guide
        self.grid = box.guide["list"]
        # What lives as long as the guide: a reference leaked to one of these
        # allocates nothing, only its count shows it.
        grid, guide = self.grid, self.guide
        self.long_lived = ([box.p, vars(box.p), box.session, box.cache, guide, grid, grid.l,
                            grid.instance, grid.timer, guide.services]
                           + list(guide.values()) + list(guide.services)
                           + [v for v in vars(box.p).values() if callable(v)]
                           + [getattr(grid, n) for n in ("ZebNowS", "ZebBackS", "ZebBackS2",
                                                         "ZebRecS", "ZebPicons", "ZebPiconsSelect")])

    def close_top(self):
        self.box.top.close()
        self.box.run()

    def __call__(self):
        box, grid = self.box, self.grid
        grid.fillZebTVGuide(self.guide.services, gb.W)
        grid.instance.paint_now()
        for d in (1, -1, 2, -2, 0):
            grid.selEntry(d)
            grid.getCurrent()
            grid.getCurrentEventId()
        for action in ("Cright", "Cdown", "Cleft", "Cup", "CFwd", "CBack", "C9", "C7", "C2",
                       "C1", "Cpvr", "Cpvr"):
            box.action(action)
            box.run(800)
        for action in ("CInfo", "CMenu", "CBlue", "CYellow", "C4", "CRecord"):
            box.action(action)
            box.run(100)
            self.close_top()
        grid.instance.paint_now()

    def quiet(self):
        """Let every pending timer fire and forget what the stand-in keeps for tests."""
        self.box.run(70000)
        for dialog in self.box.dialogs():
            for value in list(dialog.values()):
                if hasattr(value, "changed_args"):
                    del value.changed_args[:]
        content = getattr(self.grid, "l", None)  # gone with a closed guide
        for record in ("clips", "paint_errors"):
            del getattr(content, record, [])[:]


# Objects the interpreter shares: a reference leaked to any object, or an
# object leaked with references in it, is very likely to hold one of these.
SHARED = (None, True, False) + tuple(range(-5, 257))


class Session(Cycle):
    """The guide opened through the entry flow, used briefly and left."""

    def __init__(self, box):
        self.box = box
        self.grid = box.guide["list"]
        box.action("Ccancel")
        box.run(1000)
        self.long_lived = ([box.p, vars(box.p), box.session, box.cache, box.sl]
                           + [v for v in vars(box.p).values() if callable(v)])

    def __call__(self):
        box = self.box
        box.p.main(box.session, box.sl)
        box.run(100)
        guide = box.top
        assert type(guide).__name__ == "joviraTVGuide", guide
        self.grid = guide["list"]
        for action in ("Cright", "Cdown", "CnextBouquet", "Cup"):
            box.action(action)
            box.run(800)
        guide.nextBouquet()
        box.run(100)
        guide.prevBouquet()
        box.run(800)
        box.action("Ccancel")
        box.run(1000)
        assert box.top is box.session.infobar


class HostViews(Cycle):
    """The host's own screens with the guide's keys, over the open guide."""

    def __init__(self, box):
        Cycle.__init__(self, box)
        from Screens.EpgSelection import EPGSelection
        from Screens.EventView import EventViewEPGSelect
        box.p.autostart(0)
        box.p.baseEPGSelection__init__ = EPGSelection.__init__
        EPGSelection.__init__ = box.p.EPGSelection__init__
        self.screens = (EventViewEPGSelect, EPGSelection)

    def __call__(self):
        box = self.box
        view_cls, epg_cls = self.screens
        event, service = self.grid.getCurrent()
        view = box.session.open(view_cls, event, service)
        for key in ("KEY_YELLOW", "KEY_BLUE"):
            box.key(key)
            box.run(100)
            self.close_top()
        assert box.top is view
        self.close_top()
        screen = box.session.open(epg_cls, gb.sref(1))
        # The host's own EPGSelectActions map (same prio, bound first) takes
        # KEY_BLUE; the module's search runs through its own map.
        screen["epgsearch_actions"].action("EPGSelectActions", "blue")
        box.run(100)
        self.close_top()
        assert box.top is screen
        self.close_top()
        assert box.top is self.guide


def measure(cycle):
    cycle.quiet()
    gc.collect()
    return (len(gc.get_objects()), tracemalloc.get_traced_memory()[0], sys.getallocatedblocks(),
            sum(sys.getrefcount(o) for o in SHARED),
            sum(sys.getrefcount(o) for o in cycle.long_lived))


def main():
    import importlib
    plugin = importlib.import_module(PLUGIN)
    cycle = {"use": Cycle, "session": Session, "hostviews": HostViews}[sys.argv[1]](open_box(plugin))
    tracemalloc.start()
    for _ in range(WARMUP):
        cycle()
    before = measure(cycle)
    for _ in range(WINDOWS):
        for _ in range(CYCLES):
            cycle()
        after = measure(cycle)
        print("WINDOW", *(a - b for a, b in zip(after, before)), flush=True)
        before = after
    print("DONE", CYCLES, flush=True)


if __name__ == "__main__":
    main()
