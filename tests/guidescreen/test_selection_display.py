"""Selection display: the overlay over the selected cell and the service cell,
the channel name and title, the event source, the date line, and the timers
that every selection change re-arms."""
import time

import pytest

from displayhelp import H, T, make_guide, ref, guidebox  # noqa: F401

ONE = [(10, "News", T, 1800, 0x20), (11, "Film", T + 1800, 2 * H, 0x10)]


def pos(widget):
    p = widget.instance.position()
    return p.x(), p.y()


def size(widget):
    s = widget.instance.size()
    return s.width(), s.height()


@pytest.fixture
def marked(plugin, monkeypatch):
    """Translations made visible: every text passed through `_` comes back in <>."""
    monkeypatch.setattr(plugin, "_", lambda s: "<%s>" % s)


def test_overlay_sits_on_the_selected_cell(plugin, make_guide):
    g = make_guide(events={1: ONE, 2: [(20, "Match", T + H, H, 0x40)]})
    s, lst = g.screen, g.grid
    lx, ly = pos(lst)
    z = plugin.Zeb16
    g.grid.selEntry(1)  # Film on the first row
    x, w = lst.calcEntryPosAndWidth(lst.event_rect, T, 240, T + 1800, 2 * H)
    px, py = lx + x + 1, ly + 3
    assert pos(s["selector"]) == (px, py) and size(s["selector"]) == (w - 4, z - 5)
    assert pos(s["selectorpixmap"]) == (px, py) and size(s["selectorpixmap"]) == (w - 3, z - 4)
    assert pos(s["selector_r"]) == (px + 1, py + 1)
    assert pos(s["selectorservice"]) == (lx + 3, py + z // 4)
    assert s["selector"].getText() == "   Film"
    assert s["nom_canal"].getText() == "Alpha One"
    assert s["Event"].event.getEventId() == 11
    lst.instance.moveSelectionTo(1)  # the nearest event of the next row
    x, w = lst.calcEntryPosAndWidth(lst.event_rect, T, 240, T + H, H)
    assert pos(s["selector"]) == (lx + x + 1, ly + z + 3)
    assert pos(s["selectorservice"]) == (lx + 3, ly + z + 3 + z // 4)
    assert s["selector"].getText() == "   Match"
    assert s["nom_canal"].getText() == "\x86Beta\x87 HD"  # the host's name, as it gives it


@pytest.mark.parametrize("row", ["last of page one", "first of page two", "second of page two"])
def test_overlay_row_counts_from_the_top_of_its_page(plugin, make_guide, row):
    n = plugin.items_per_page
    index = {"last of page one": n - 1, "first of page two": n, "second of page two": n + 1}[row]
    g = make_guide(services=[ref(i + 1) for i in range(n + 2)])
    g.grid.instance.moveSelectionTo(index)
    ly = pos(g.grid)[1]
    assert pos(g.screen["selector"])[1] == ly + (index % n) * plugin.Zeb16 + 3


def test_row_without_events_spans_the_event_column(plugin, make_guide, marked):
    g = make_guide(events={1: ONE})
    g.grid.instance.moveSelectionTo(1)
    s, rect = g.screen, g.grid.event_rect
    lx, ly = pos(g.grid)
    assert pos(s["selector"]) == (lx + rect.left() + 1, ly + plugin.Zeb16 + 3)
    assert size(s["selector"]) == (rect.width() - 4, plugin.Zeb16 - 5)
    assert s["selector"].getText() == "   (<No Information>)"
    assert s["Event"].event is None
    assert s["date"].getText() == " (<No events>)"


def lt(t):
    return time.localtime(t)


def local(y, m, d, hour=12):
    return time.mktime((y, m, d, hour, 0, 0, 0, 0, -1))


# (the event's begin, the clock): "Today" only on the same calendar day
@pytest.mark.parametrize("begin, clock, today", [
    (T, T, True),                                          # the event's own day
    (T, T - 2 * 86400, False),                             # two days earlier: its day name
    (local(2026, 1, 23), local(2025, 12, 23), False),      # 23 December viewing 23 January
    (local(2026, 12, 23), local(2025, 12, 23), False),     # the same date a year later
    (local(2026, 1, 23, 23), local(2026, 1, 23, 0), True),  # late on the same day
], ids=["same day", "two days earlier", "same day of another month", "a year later",
        "late that day"])
def test_date_line(plugin, monkeypatch, make_guide, marked, begin, clock, today):
    g = make_guide(events={1: [(10, "News", int(begin), 1800, 0x20)]}, now=int(begin))
    monkeypatch.setattr(plugin, "time", lambda: clock)
    g.grid.selEntry(0)
    assert g.screen["Event"].event.getBeginTime() == int(begin)
    b = lt(int(begin))
    names = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
    day = "<Today>" if today else "<%s>" % names[b.tm_wday]
    assert g.screen["date"].getText() == " %s  %d-%s" % (day, b.tm_mday, time.strftime("%B", b))


def test_event_gone_from_cache_keeps_the_grid_title(make_guide):
    g = make_guide(events={1: ONE})
    g.cache.clear()
    g.grid.selEntry(0)
    assert g.screen["selector"].getText() == "   News"
    assert g.screen["Event"].event is None
    assert g.screen["date"].getText() == " (No events)"


def test_no_rows_blanks_only_the_channel_name(make_guide):
    g = make_guide(events={1: ONE})
    s = g.screen
    before = (s["date"].getText(), s["Event"].event, s["selector"].getText(), pos(s["selector"]))
    g.grid.fillZebTVGuide([], T)
    assert s["nom_canal"].getText() == ""
    assert (s["date"].getText(), s["Event"].event, s["selector"].getText(),
            pos(s["selector"])) == before
    assert g.screen.timeract.isActive() and not g.visible("genero")


def test_changes_hide_the_genre_and_rearm_the_detail_timers(make_guide):
    g = make_guide(events={1: ONE, 2: [(20, "Match", T, H, 0x40)]})
    s = g.screen
    g.run(700)
    assert not s.timeract.isActive() and not s.picontimer.isActive()
    s["genero"].show()
    s["img_gen"].show()
    s["img_picon"].show()
    g.grid.selEntry(1)  # same row: picon untouched, its timer not re-armed
    assert not g.visible("genero") and not g.visible("img_gen")
    assert s.timeract.isActive() and not s.picontimer.isActive()
    assert g.visible("img_picon")
    g.grid.instance.moveSelectionTo(1)  # another service: picon hidden, lookup pending
    assert not g.visible("img_picon") and not g.visible("tapa_picon")
    assert s.picontimer.isActive() and s.oldservice == ref(2)
    g.run(300)
    g.grid.selEntry(0)  # within 700 ms in the same service: the lookup waits for the rest
    assert s.picontimer.isActive()
    g.run(699)
    assert s.picontimer.isActive()
    g.run(1)
    assert not s.picontimer.isActive()


def test_list_position_is_read_once(make_guide):
    from enigma import ePoint
    g = make_guide(events={1: ONE})
    x0 = pos(g.screen["selector"])[0]
    g.grid.instance.move(ePoint(400, 300))
    g.grid.selEntry(0)
    assert pos(g.screen["selector"])[0] == x0


def test_rows_of_one_service_count_as_one(make_guide):
    g = make_guide(services=(1, 2, 1))
    s = g.screen
    g.run(700)
    s["img_picon"].show()
    at = pos(s["selectorservice"])
    g.grid.instance.moveSelectionTo(2)
    assert len(g.grid.list) == 3 and s.oldservice == ref(1)
    assert g.visible("img_picon") and not s.picontimer.isActive()
    assert pos(s["selectorservice"]) == at
