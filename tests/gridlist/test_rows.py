"""The row builder: service cell, picon, event boxes with their pixmaps, titles
and colours, genre bars, the "No Information" box, and how the list box paints
the rows through it."""
import pytest

from conftest import pillow
from gridhelp import Cache, T, ev, make_grid, python_box, ref, services  # noqa: F401

H = 3600
LEFT, ROW = 190, 40          # service column and row height of these tests
WIDTH = 900                  # so the event area is (190, 0, 710, 40)
FLAGS = 1 | 16               # RT_HALIGN_LEFT | RT_VALIGN_CENTER


@pytest.fixture
def settings(plugin, monkeypatch):
    """settings(picons=..., colors=...) sets the two saved settings for one test."""
    cfg = plugin.config.plugins.joviraTVGuide

    def set_(picons=False, colors=False):
        monkeypatch.setattr(cfg.show_picons, "value", picons)
        monkeypatch.setattr(cfg.show_colors, "value", colors)
    set_()
    return set_


@pytest.fixture
def grid(plugin, make_grid, monkeypatch, settings):
    """A list with its widget, the window [T, T + 2 h) and "now" at T + 10 h, so
    no event of a test runs now unless the test moves the clock."""
    from RecordTimer import RecordTimer
    monkeypatch.setattr(plugin, "Zeb16", ROW)
    monkeypatch.setattr(plugin, "zeb_left16", LEFT)
    clock = [T + 10 * H]
    monkeypatch.setattr(plugin, "time", lambda: clock[0] + 0.5)
    g = make_grid(width=WIDTH, timer=RecordTimer())
    g.time_base, g.offs, g.time_epoch = T, 0, 120
    g.recalcEntrySize()
    g.clock = clock
    # distinct border colours show which box got which
    g.colorBordeLista, g.colorBordeListaRec, g.colorBordeListaNow = 0x11, 0x22, 0x33
    return g


def record(g, n, begin, end, eit):
    from RecordTimer import RecordTimerEntry
    from ServiceReference import ServiceReference
    g.timer.record(RecordTimerEntry(ServiceReference(ref(n)), begin, end, "rec", "", eit))


def box_of(g, e, start=T, end=T + 7200):
    """Expected (x, width) of the drawn box of event e."""
    xpos, ewidth = g.calcEntryPosAndWidthHelper(e[2], e[3], start, end, WIDTH - LEFT)
    return LEFT + xpos, (ewidth - 1 if ewidth > 1 else ewidth)


def events_part(res, picon=False):
    """The entries after the service cell."""
    return res[3 + (1 if picon else 0):]


def test_row_without_events(grid):
    for events in (None, []):
        res = grid.buildEntry(ref(1), "One", events)
        assert len(res) == 4 and res[0] is None
        name, cell, box = res[1:]
        assert name[:14] == (0, 1, 0, LEFT - 1, ROW, 0, FLAGS, "  One", 0xFFFFFF, 0xFFFFFF,
                             0x002652, 0x002652, 1, 0)
        assert cell[:6] == (4, 2, 0, LEFT - 1, ROW, grid.ZebPicons)
        assert box[:14] == (0, LEFT, 0, WIDTH - LEFT, ROW, 1, FLAGS, "  (No Information)",
                            0x696968, 0xFFFFFF, 0xB7B7C1, 0xE5B243, 1, 0x11)


def test_no_information_is_translated(grid, plugin, monkeypatch):
    monkeypatch.setattr(plugin, "_", lambda t: {"No Information": "Sin datos"}.get(t, t))
    assert grid.buildEntry(ref(1), "One", None)[3][7] == "  (Sin datos)"


def test_event_boxes_titles_and_alternation(grid):
    evs = [ev(1, "a", T - 600, 1800), ev(2, "b", T + 1200, 1800), ev(3, "c", T + 3000, 600),
           ev(4, "d", T + 6000, 3600)]
    res = grid.buildEntry(ref(1), "One", evs)
    assert len(res) == 1 + 2 + 2 * len(evs)
    pix = [grid.ZebBackS, grid.ZebBackS2, grid.ZebBackS, grid.ZebBackS2]
    colours = [0x19334D, 0x27405C, 0x19334D, 0x27405C]
    part = events_part(res)
    for i, e in enumerate(evs):
        box, title = part[2 * i], part[2 * i + 1]
        x, w = box_of(grid, e)
        assert box[:6] == (3, x, 0, w, ROW, pix[i])
        assert title[:14] == (0, x, 0, w, ROW, 1, FLAGS, "   " + e[1], colours[i], None, None,
                              None, 1, 0x11)


def test_window_follows_the_page_offset(grid):
    grid.offs = 2
    e = ev(1, "a", T + 2 * 7200 + 600, 1200)
    box = events_part(grid.buildEntry(ref(1), "One", [e]))[0]
    assert (box[1], box[3]) == box_of(grid, e, T + 2 * 7200, T + 3 * 7200) != box_of(grid, e)


@pytest.mark.parametrize("begin,duration,running", [
    (T + 10 * H, 600, True),        # starts exactly now
    (T + 10 * H - 600, 600, False),  # ends exactly now
    (T + 10 * H - 600, 601, True),
    (T + 10 * H + 1, 600, False),
])
def test_running_now_edges(grid, begin, duration, running):
    grid.time_base = T + 9 * H
    box, title = events_part(grid.buildEntry(ref(1), "One", [ev(1, "a", begin, duration)]))
    assert (box[5] is grid.ZebNowS) is running
    assert (title[8], title[13]) == ((0x000000, 0x33) if running else (0x19334D, 0x11))


def test_running_event_does_not_flip_the_alternation(grid):
    grid.clock[0] = T + 2000
    evs = [ev(1, "a", T, 1800), ev(2, "b", T + 1800, 1800), ev(3, "c", T + 3600, 1800)]
    part = events_part(grid.buildEntry(ref(1), "One", evs))
    assert [part[i][5] for i in (0, 2, 4)] == [grid.ZebBackS, grid.ZebNowS, grid.ZebBackS2]
    assert [part[i][8] for i in (1, 3, 5)] == [0x19334D, 0x000000, 0x27405C]
    # every row starts its alternation anew
    again = events_part(grid.buildEntry(ref(2), "Two", evs[2:]))
    assert again[0][5] is grid.ZebBackS


@pytest.mark.parametrize("recorded,colours", [
    # a recorded title keeps the colour of the last box before it that was not recorded
    ([0], [0x19334D, 0x19334D, 0x27405C]),
    ([1], [0x19334D, 0x19334D, 0x27405C]),
    ([2], [0x19334D, 0x27405C, 0x27405C]),
    ([0, 1], [0x19334D, 0x19334D, 0x19334D]),
])
def test_recorded_boxes(grid, recorded, colours):
    evs = [ev(1, "a", T, 1800), ev(2, "b", T + 1800, 1800), ev(3, "c", T + 3600, 1800)]
    for i in recorded:
        record(grid, 1, evs[i][2] - 60, evs[i][2] + evs[i][3] + 60, evs[i][0])
    part = events_part(grid.buildEntry(ref(1), "One", evs))
    alternating = iter([grid.ZebBackS, grid.ZebBackS2, grid.ZebBackS])
    for i in range(3):
        box, title = part[2 * i], part[2 * i + 1]
        if i in recorded:
            assert box[5] is grid.ZebRecS and title[13] == 0x22
        else:
            assert box[5] is next(alternating) and title[13] == 0x11
    assert [part[2 * i + 1][8] for i in range(3)] == colours


def test_recorded_after_running_keeps_the_running_colour(grid):
    grid.clock[0] = T + 600
    evs = [ev(1, "a", T, 1800), ev(2, "b", T + 1800, 1800)]
    record(grid, 1, T + 1800, T + 3600, 2)
    part = events_part(grid.buildEntry(ref(1), "One", evs))
    assert part[2][5] is grid.ZebRecS and part[3][8] == 0x000000


@pytest.mark.parametrize("timers", [
    [(T - 600, T + 600)],                             # "pre": covers the start only
    [(T + 1200, T + 3600)],                           # "post": covers the end only
    [(T - 600, T + 600), (T + 1200, T + 3600)],       # "nichts": both
])
def test_other_marks_count_as_not_recorded(grid, timers):
    grid.clock[0] = T + 900
    for b, e in timers:
        record(grid, 1, b, e, 99)
    box, title = events_part(grid.buildEntry(ref(1), "One", [ev(1, "a", T, 1800)]))
    assert box[5] is grid.ZebNowS and title[8] == 0x000000 and title[13] == 0x33


class Spy(object):
    """The host timer container, with the calls the row builder makes of it."""

    def __init__(self, answer):
        from RecordTimer import RecordTimer
        self.rt = RecordTimer()
        self.answer = answer
        self.calls = []

    @property
    def timer_list(self):
        self.calls.append("timer_list")
        return self.rt.timer_list

    def isInTimer(self, *args):
        self.calls.append(args)
        return self.answer


def test_timer_asked_once_per_dated_event_and_marks_only_when_in_a_timer(grid):
    grid.timer = Spy(None)
    evs = [ev(1, "a", T, 600), ev(2, "b", 0, 600), ev(3, "c", T + 600, 600)]
    grid.buildEntry(ref(1), "One", evs)
    # begin 0 is taken as not recorded without asking
    assert grid.timer.calls == [(1, T, 600, ref(1)), (3, T + 600, 600, ref(1))]
    grid.timer = Spy((600, [2]))
    grid.buildEntry(ref(1), "One", evs[:1])
    assert grid.timer.calls == [(1, T, 600, ref(1)), "timer_list"]


def test_list_without_timer_container_fails_at_a_dated_event(grid):
    grid.timer = None
    assert len(grid.buildEntry(ref(1), "One", [ev(1, "a", 0, 600)])) == 5
    with pytest.raises(AttributeError):
        grid.buildEntry(ref(1), "One", [ev(1, "a", T, 600)])


@pytest.mark.parametrize("duration,drawn", [
    # seconds for an ewidth of 0, 1, 2 and 3 pixels (7200 s over 710 px)
    (-1, 0), (0, 1), (11, 2), (21, 3),
])
def test_drawn_width(grid, duration, drawn):
    e = ev(1, "a", T, duration)
    assert grid.calcEntryPosAndWidthHelper(T, duration, T, T + 7200, WIDTH - LEFT)[1] == drawn
    box, title = events_part(grid.buildEntry(ref(1), "One", [e]))
    expected = drawn - 1 if drawn > 1 else drawn
    assert box[3] == expected and title[3] == expected


def test_inset_of_alternating_boxes(grid):
    grid.anabordeListaBack = 3
    grid.clock[0] = T + 1000
    evs = [ev(1, "a", T, 1800), ev(2, "b", T + 1800, 1800)]
    record(grid, 1, T + 1800, T + 3600, 2)
    now_box, _, rec_box, _ = events_part(grid.buildEntry(ref(1), "One", evs))
    later = ev(3, "c", T + 3600, 1800)
    alt = events_part(grid.buildEntry(ref(1), "One", [later]))
    x, w = box_of(grid, later)
    assert alt[0][1:5] == (x + 3, 0, w - 6, ROW) and alt[1][1:5] == (x, 0, w, ROW)
    # running and recorded boxes are not inset
    assert now_box[1:4:2] == box_of(grid, evs[0]) and rec_box[1:4:2] == box_of(grid, evs[1])


class Px(int):
    """A pixel count of an int subclass with its own addition."""

    def __add__(self, other):
        return Px(int(self) + other)


class Rect(object):
    def __init__(self, *r):
        self.r = r

    def left(self):
        return self.r[0]

    def top(self):
        return self.r[1]

    def width(self):
        return self.r[2]

    def height(self):
        return self.r[3]


I64 = 2 ** 63


# Row and event numbers at the edges of 64 bits and of other kinds: every
# position, size and the running test must be what Python's operators give,
# types included.
@pytest.mark.parametrize("rect,inset,events,now", [
    ((190, 0, 710, 40), 0, [(T, 1800), (T + 1800, 1800)], T + 600),
    ((190, 0, 710, 40), 3, [(T, 1800), (T + 1800, 1800)], T + 10 * H),
    ((I64 - 300, I64 - 1, 710, 40), 0, [(T, 1800), (T + 3600, 1800)], T),    # x, y + 1 overflow
    ((-I64, -I64, 710, 40), -1, [(T, 600)], T),
    ((190, 0, 710, 40), 2 ** 62, [(T, 1800)], T),            # 2 x inset overflows
    ((190, 0, 710, 40), -2 ** 62, [(T, 1800)], T),           # width - 2 x inset overflows
    ((2 ** 70, 2 ** 64, 710, 40), 1, [(T, 1800)], T),        # beyond 64 bits
    ((190, 0, 710, 40), 0, [(-I64, 2 ** 64), (I64 - 1, 1)], T),   # begin + duration overflows
    ((190, 0, 710, 40), True, [(T, True), (T + 600, False)], T + 10 * H),   # bools
    ((True, False, 710, 40), 0, [(T, 1800)], T),
    ((190.0, 0.5, 710, 40), 0, [(T, 1800)], T + 600),     # floats
    ((190, 0, 710, 40), 1.5, [(float(T), 1800.0)], T + 10 * H),
    ((Px(190), Px(0), 710, 40), 0, [(T, 1800)], T),          # an int subclass's own +
])
def test_row_numbers_follow_python(grid, settings, plugin, monkeypatch, rect, inset, events, now):
    settings(colors=True)
    monkeypatch.setattr(plugin, "getcolorgenero", lambda code, flag: 0x3CB45A)
    grid.event_rect = Rect(*rect)
    grid.anabordeListaBack = inset
    grid.clock[0] = now
    evs = [ev(i + 1, "t", b, d) for i, (b, d) in enumerate(events)]
    part = events_part(grid.buildEntry(ref(1), "One", evs))
    left, top, width, height = rect
    now = int(plugin.time())
    esimpar = True

    def typed(*values):
        return [(v, type(v)) for v in values]
    for e in evs:
        box, title, bar = part[:3]
        part = part[3:]
        xpos, ewidth = python_box(e[2], e[3], T, T + 7200, width)
        rewidth = ewidth - 1 if ewidth > 1 else ewidth
        if e[2] <= now and e[2] + e[3] > now:
            want_box = (grid.ZebNowS, left + xpos, top, rewidth, height)
        else:
            want_box = ((grid.ZebBackS if esimpar else grid.ZebBackS2), left + xpos + inset, top,
                        rewidth - 2 * inset, height)
            esimpar = not esimpar
        assert box[5] is want_box[0]
        assert typed(*box[1:5]) == typed(*want_box[1:])
        assert typed(*title[1:5]) == typed(left + xpos, top, rewidth, height)
        assert typed(*bar[1:5]) == typed(left + xpos + 1, top + 1, rewidth - 2, 3)
    assert part == []


class Setting(object):
    def __init__(self, value):
        self.value = value


def settings_tree(kind, log):
    """config.plugins.joviraTVGuide built of sections of one kind of lookup;
    every __getattr__ and __getattribute__ call goes to log."""
    def hook(self, name):
        log.append(("getattr", name))
        try:
            return self.__dict__["items"][name]
        except KeyError:
            raise AttributeError(name)

    ns = {"__getattr__": hook}
    if kind == "static hook":
        ns = {"__getattr__": staticmethod(lambda name: log.append(("static", name)) or
                                          tree[name])}
    elif kind == "own getattribute":
        def getattribute(self, name):
            log.append(("getattribute", name))
            return object.__getattribute__(self, name)
        ns["__getattribute__"] = getattribute
    elif kind in ("property without", "property fails"):
        def prop(self):
            log.append(("property",))
            raise (AttributeError if kind == "property without" else ValueError)("prop")
        ns["show_colors"] = property(prop)
    elif kind == "hook fails":
        ns["__getattr__"] = lambda self, name: log.append(("getattr", name)) or 1 // 0
    Section = type("Section", (object,), ns)

    def section(**items):
        s = Section()
        s.__dict__["items"] = items
        return s
    tree = {"show_picons": Setting(False), "show_colors": Setting(False)}
    jtv = section(**tree)
    if kind == "own attributes":
        jtv.__dict__.update(tree)
    tree["joviraTVGuide"] = jtv
    tree["plugins"] = section(joviraTVGuide=jtv)
    return section(plugins=tree["plugins"])


@pytest.mark.parametrize("kind", ["hook", "static hook", "own getattribute", "own attributes",
                                  "property without", "property fails", "hook fails"])
def test_settings_are_read_as_python_reads_them(grid, plugin, monkeypatch, kind):
    log = []
    config = settings_tree(kind, log)
    monkeypatch.setattr(plugin, "config", config)
    log[:] = []

    def python_reads():
        section = config.plugins.joviraTVGuide
        section.show_picons.value
        section.show_colors.value
    try:
        python_reads()
        expected = None
    except Exception as e:
        expected = type(e)
    python_log, log[:] = list(log), []
    if expected is None:
        grid.buildEntry(ref(1), "One", [ev(1, "a", T, 600)])
    else:
        with pytest.raises(expected):
            grid.buildEntry(ref(1), "One", [ev(1, "a", T, 600)])
    assert log == python_log


def test_genre_bars(grid, settings, plugin, monkeypatch):
    asked = []

    def colour(code, flag):
        asked.append((code, flag))
        return {0x4: 0x3CB45A, 0x1: 0}.get(code)
    monkeypatch.setattr(plugin, "getcolorgenero", colour)
    evs = [ev(1, "a", T, 600, genre=0x4), ev(2, "b", T + 600, 600, genre=0x1),
           ev(3, "c", T + 1200, 600, genre=0x9)]
    assert len(grid.buildEntry(ref(1), "One", evs)) == 3 + 6 and asked == []
    settings(colors=True)
    res = grid.buildEntry(ref(1), "One", evs)
    assert asked == [(0x4, True), (0x1, True), (0x9, True)]
    assert len(res) == 3 + 6 + 1
    bar = res[5]
    x, w = box_of(grid, evs[0])
    assert bar[:14] == (0, x + 1, 1, w - 2, 3, 1, FLAGS, " ", None, None, 0x3CB45A, 0x3CB45A, 0,
                        None)


def test_colour_setting_is_read_at_each_event(grid, settings, plugin, monkeypatch):
    cfg = plugin.config.plugins.joviraTVGuide
    settings(colors=True)

    def colour(code, flag):
        cfg.show_colors.value = False       # switched off while the row is drawn
        return 0x3CB45A
    monkeypatch.setattr(plugin, "getcolorgenero", colour)
    evs = [ev(1, "a", T, 600), ev(2, "b", T + 600, 600)]
    assert len(grid.buildEntry(ref(1), "One", evs)) == 3 + 4 + 1


@pytest.mark.parametrize("failure", ["no descriptors", "not a list", "raises", "interrupt",
                                     "bad truth", "unbound"])
def test_genre_bar_failures_are_dropped(grid, settings, plugin, monkeypatch, failure):
    settings(colors=True)
    e = ev(1, "a", T, 600)

    class Bad(object):
        def __bool__(self):
            raise ValueError("no truth")
    if failure == "no descriptors":
        e = e[:4] + ([],)
    elif failure == "not a list":
        e = e[:4] + (None,)
    elif failure == "raises":
        monkeypatch.setattr(plugin, "getcolorgenero", lambda c, f: 1 // 0)
    elif failure == "interrupt":
        # the bar's guard catches everything, not only Exception kinds
        def interrupted(c, f):
            raise KeyboardInterrupt
        monkeypatch.setattr(plugin, "getcolorgenero", interrupted)
    elif failure == "bad truth":
        monkeypatch.setattr(plugin, "getcolorgenero", lambda c, f: Bad())
    else:
        monkeypatch.delattr(plugin, "getcolorgenero")
    res = grid.buildEntry(ref(1), "One", [e, ev(2, "b", T + 600, 600, genre=4)])
    # the failing event keeps box and title; the next one gets its bar when it can
    assert len(res) == 3 + 4 + (1 if failure in ("no descriptors", "not a list") else 0)


def test_search_module_colours_draw_bars(grid, settings):
    settings(colors=True)
    evs = [ev(1, "a", T, 600, genre=4), ev(2, "b", T + 600, 600, genre=0)]
    res = grid.buildEntry(ref(1), "One", evs)
    assert len(res) == 3 + 4 + 1 and res[5][7] == " " and res[5][10]


@pytest.mark.parametrize("bad,error", [
    ((1, "a", T), IndexError),
    ((1, None, T, 600, []), TypeError),
    ((1, "a", "T", 600, []), TypeError),
    (5, TypeError),
])
def test_malformed_events_raise(grid, bad, error):
    with pytest.raises(error):
        grid.buildEntry(ref(1), "One", [ev(1, "a", T, 600), bad])


def test_service_name_must_be_text(grid):
    with pytest.raises(TypeError):
        grid.buildEntry(ref(1), None, None)


# ---- the service cell ---------------------------------------------------------

def test_playing_row(grid):
    from enigma import eServiceReference
    grid.foreColorServiceS = 0xABCDEF
    grid.curr_refzeb = eServiceReference(ref(1))
    name, cell = grid.buildEntry(ref(1), "One", None)[1:3]
    assert cell[5] is grid.ZebPiconsSelect and name[8:10] == (0xABCDEF, 0xABCDEF)
    name, cell = grid.buildEntry(ref(2), "Two", None)[1:3]
    assert cell[5] is grid.ZebPicons and name[8:10] == (0xFFFFFF, 0xFFFFFF)
    grid.curr_refzeb = None
    assert grid.buildEntry(ref(1), "One", None)[2][5] is grid.ZebPicons


@pytest.fixture
def picons(plugin, monkeypatch, tmp_path):
    """A picon folder for the search module; picons(n) writes service n's picon."""
    import importlib
    Image = pillow()
    search = importlib.import_module(plugin.__name__.rsplit(".", 1)[0] + ".EPGSearch")
    monkeypatch.setattr(search, "picon_folders", [str(tmp_path) + "/"])

    def write(n, content=None):
        path = tmp_path / (ref(n).rstrip(":").replace(":", "_") + ".png")
        if content is None:
            Image.new("RGBA", (100, 60), (200, 0, 0, 255)).save(str(path))
        else:
            path.write_bytes(content)
        return str(path)
    write.search = search
    write.folder = tmp_path
    return write


def test_picon_mode_with_a_picon(grid, settings, plugin, monkeypatch, picons):
    monkeypatch.setattr(plugin, "Zeb16", 48)
    monkeypatch.setattr(plugin, "zeb_left16", 220)
    grid.setItemsPerPage()
    grid.recalcEntrySize()
    settings(picons=True)
    picons(1)
    res = grid.buildEntry(ref(1), "One", None)
    assert len(res) == 5
    name, cell, picon = res[1:4]
    # 44 high, 73 wide, two pixels left of the service column's end
    assert picon[:5] == (3, 220 - 75, 2, 73, 44) and picon[6:8] == (None, None)
    assert picon[5].size().width() == 73 and picon[5].size().height() == 44
    assert name[1:6] == (1, -1, 220 - 1 - 79, 48, 1) and name[12] == 0
    assert cell[1:5] == (2, 0, 219, 48)
    # every paint decodes anew: a new picture each time
    assert grid.buildEntry(ref(1), "One", None)[3][5] is not picon[5]


def test_picon_mode_without_a_picon(grid, settings, picons):
    settings(picons=True)
    name = grid.buildEntry(ref(1), "One", None)[1]
    assert len(grid.buildEntry(ref(1), "One", None)) == 4
    assert name[1:6] == (1, -1, LEFT - 1, ROW, 1) and name[12] == 0


def test_default_picon_counts_as_none(grid, settings, picons, monkeypatch):
    settings(picons=True)
    Image = pillow()
    default = picons.folder / "picon_default.png"
    Image.new("RGBA", (10, 6)).save(str(default))
    monkeypatch.setattr(picons.search, "picon_default", str(default))
    res = grid.buildEntry(ref(1), "One", None)
    assert len(res) == 4 and res[1][3] == LEFT - 1


def test_failed_decode_keeps_the_room(grid, settings, picons):
    settings(picons=True)
    picons(1, b"not a picture")
    res = grid.buildEntry(ref(1), "One", None)
    width = (ROW - 4) * 100 // 60
    assert len(res) == 4 and res[1][3] == LEFT - 1 - (width + 6)


def test_picons_off_never_looks_one_up(grid, plugin, monkeypatch):
    monkeypatch.setattr(plugin, "rutapiconS", lambda r: 1 // 0)
    assert len(grid.buildEntry(ref(1), "One", None)) == 4


def test_picon_lookup_failure_propagates(grid, settings, plugin, monkeypatch):
    settings(picons=True)
    monkeypatch.setattr(plugin, "rutapiconS", lambda r: 1 // 0)
    with pytest.raises(ZeroDivisionError):
        grid.buildEntry(ref(1), "One", None)


# ---- painted by the list box ---------------------------------------------------

def test_list_box_paints_the_rows_that_fit(grid, plugin, make_grid, monkeypatch):
    from e2standin import mainloop
    g = make_grid(rows=3, width=WIDTH, timer=grid.timer)
    cache = Cache()
    for n in range(1, 6):
        cache.add(n, "S%d" % n, ev(n, "t%d" % n, T, 1800), ev(10 + n, "u%d" % n, T + 1800, 1800))
    g.epgcache = cache
    g.fillZebTVGuide(services(1, 2, 3, 4, 5), T)
    assert g.l.build_calls == 0          # the box paints when its main loop runs
    mainloop.run_idle()
    assert sorted(g.l.painted) == [0, 1, 2, 3] and g.l.build_calls == 4
    assert not g.l.paint_errors
    row = g.l.painted[1]
    assert len(row) == 2 + 4 and row[0][7] == "  " + "<n/a>"
    assert row[3][7] == "   t2" and row[5][7] == "   u2"
    g.l.invalidate()
    mainloop.run_idle()
    assert g.l.build_calls == 8


def test_a_failing_row_is_recorded_by_the_list_box(grid, make_grid, capsys):
    from e2standin import mainloop
    g = make_grid(rows=3, width=WIDTH)   # no timer container: dated events fail
    g.epgcache = Cache().add(1, "One", ev(1, "a", T, 600)).add(2, "Two")
    g.fillZebTVGuide(services(1, 2), T)
    mainloop.run_idle()
    assert [e.index for e in g.l.paint_errors] == [0]
    assert isinstance(g.l.paint_errors[0].error, AttributeError)
    assert len(g.l.painted[1]) == 3


@pytest.mark.parametrize("picons,asked", [(False, [ref(1)]), (True, [ref(1), ref(1)])])
def test_best_member_asked_for_the_picon_and_again_for_the_playing_mark(grid, settings, picons,
                                                                       asked):
    from enigma import eServiceReference
    settings(picons=picons)
    answers = iter([ref(7), ref(8)] if picons else [ref(8)])
    seen = []

    def getmejor(laref):
        seen.append(laref)
        return next(answers)
    grid.getmejor = getmejor
    grid.curr_refzeb = eServiceReference(ref(8))
    # the playing mark follows the second answer, not the picon's
    assert grid.buildEntry(ref(1), "One", None)[2][5] is grid.ZebPiconsSelect
    assert seen == asked
