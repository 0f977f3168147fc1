"""The search module's helpers that the guide and its grid call: picon paths by
the standard file names, the record timer covering an event, genre texts and
genre colours."""
import pytest

from conftest import PLUGIN

SEARCH = PLUGIN.rsplit(".", 1)[0] + ".EPGSearch"


@pytest.fixture
def search():
    import importlib
    return importlib.import_module(SEARCH)


@pytest.fixture
def picons(search, tmp_path, monkeypatch):
    """Two picon folders in tmp_path, searched in order."""
    a, b = tmp_path / "flash", tmp_path / "usb"
    a.mkdir()
    b.mkdir()
    monkeypatch.setattr(search, "picon_folders", [str(a) + "/", str(b) + "/"])
    return a, b


@pytest.mark.parametrize("refstr,files,found", [
    # the type, flags and data words joined by "_"; the name after them does not count
    ("1:0:19:283D:3FB:1:C00000:0:0:0:", ["1_0_19_283D_3FB_1_C00000_0_0_0"], 0),
    ("1:0:19:283D:3FB:1:C00000:0:0:0::Das Erste HD", ["1_0_19_283D_3FB_1_C00000_0_0_0"], 0),
    # lower-case hex finds the upper-case file name
    ("1:0:19:283d:3fb:1:c00000:0:0:0:", ["1_0_19_283D_3FB_1_C00000_0_0_0"], 0),
    # a stream reference finds the DVB picon, an HD service the SD one
    ("4097:0:19:283D:3FB:1:C00000:0:0:0:http%3a//x", ["1_0_19_283D_3FB_1_C00000_0_0_0"], 0),
    ("1:0:19:283D:3FB:1:C00000:0:0:0:", ["1_0_1_283D_3FB_1_C00000_0_0_0"], 0),
    # the most specific name wins over a fallback
    ("1:0:19:283D:3FB:1:C00000:0:0:0:", ["1_0_1_283D_3FB_1_C00000_0_0_0",
                                        "1_0_19_283D_3FB_1_C00000_0_0_0"], 1),
    ("1:0:19:283D:3FB:1:C00000:0:0:0:", [], None),
    ("not a reference", [], None),
])
def test_picon_path(search, picons, refstr, files, found):
    a, _ = picons
    for name in files:
        (a / (name + ".png")).write_bytes(b"\x89PNG")
    got = search.rutapiconS(refstr)
    if found is None:
        assert got == search.picon_default and "picon_default.png" in got
    else:
        assert got == str(a / (files[found] + ".png"))


def test_picon_folders_in_order(search, picons):
    a, b = picons
    name = "1_0_1_1_1_1_C00000_0_0_0.png"
    (b / name).write_bytes(b"\x89PNG")
    assert search.rutapiconS("1:0:1:1:1:1:C00000:0:0:0:") == str(b / name)
    (a / name).write_bytes(b"\x89PNG")
    assert search.rutapiconS("1:0:1:1:1:1:C00000:0:0:0:") == str(a / name)
    with pytest.raises(TypeError):
        search.rutapiconS(None)


def _entry(refstr, begin, end, eit):
    from RecordTimer import RecordTimerEntry
    from ServiceReference import ServiceReference
    return RecordTimerEntry(ServiceReference(refstr), begin, end, "rec", "", eit)


S1, S2 = "1:0:1:1:1:1:C00000:0:0:0:", "1:0:1:2:1:1:C00000:0:0:0:"


# The event: id 7, from 1000 to 1600 on S1.
@pytest.mark.parametrize("timers,index", [
    ([], None),
    ([(S1, 500, 2000, 9)], 0),                 # covers the whole event
    ([(S1, 1000, 1600, None)], 0),             # exactly the event
    ([(S1, 1100, 1500, 9)], 0),                # inside it
    ([(S1, 500, 1200, 9)], 0),                 # its start only
    ([(S1, 500, 1000, 7)], None),              # ends as it begins: records none of it
    ([(S1, 5000, 6000, 7)], None),             # made for an event of the same id elsewhere
    ([(S1, 500, 1200, 9), (S1, 1100, 1500, 7)], 1),  # the one made for it first
    ([(S1, 500, 1200, 9), (S1, 1100, 1500, 8)], 0),  # else the first
    ([(S2, 500, 2000, 7)], None),              # another service
    ([(S1 + ":Name", 500, 2000, 9)], 0),       # a name after the reference does not count
])
def test_timer_covering_an_event(search, timers, index):
    from RecordTimer import RecordTimer
    rt = RecordTimer()
    entries = [_entry(*t) for t in timers]
    rt.timer_list.extend(entries[:-1])
    rt.fallback_timer_list.extend(entries[-1:])   # the container's whole list is looked at
    got = search.isInTimer(rt, 7, 1000, 600, S1)
    assert got is (entries[index] if index is not None else None)


def test_timer_lookup_failures_reach_the_caller(search):
    with pytest.raises(AttributeError):
        search.isInTimer(None, 7, 1000, 600, S1)
    from RecordTimer import RecordTimer
    with pytest.raises(TypeError):
        search.isInTimer(RecordTimer(), 7, None, 600, S1)


@pytest.mark.parametrize("code,colour", [
    (1, True), (4, True), (11, True), (0x10, True), (0x43, True),
    (0, None), (12, None), (None, None),
])
def test_genre_colour(search, code, colour):
    got = search.getcolorgenero(code, True)
    if colour is None:
        assert not got
    else:
        assert isinstance(got, int) and 0 < got <= 0xFFFFFF
        assert got == search.getcolorgenero(code >> 4 if code > 15 else code, True)


def test_genre_colours_differ_by_level_one(search):
    colours = [search.getcolorgenero(n, True) for n in range(1, 12)]
    assert len(set(colours)) == 11


def _event(genres):
    from enigma.epgcache import eServiceEvent
    return eServiceEvent(1, 1000, 600, "t", genres=genres)


@pytest.mark.parametrize("genres,text", [
    ([(4, 3, 0, 0)], "Football/Soccer"),
    ([(4, 0, 0, 0)], "Sports"),
    ([(1, 4, 0, 0), (4, 3, 0, 0)], "Comedy"),
    ([(10, 15, 0, 0)], "Leisure/Hobbies"),
    ([(15, 0, 0, 0)], ""),
    ([], ""),
])
def test_genre_text(search, genres, text):
    got = search.getgenero(_event(genres), 23)
    assert got[0] == text and not got[2]
    if text:
        assert got[1] == search.getcolorgenero(genres[0][0], True)


def test_genre_text_is_cut_and_the_icon_named_when_present(search, tmp_path, monkeypatch):
    got = search.getgenero(_event([(1, 3, 0, 0)]), 23)
    assert len(got[0]) == 23 and got[0].startswith("Science fiction")
    icon = tmp_path / "1.png"
    icon.write_bytes(b"\x89PNG")
    monkeypatch.setattr(search, "genre_icons", str(tmp_path / "%d.png"))
    assert search.getgenero(_event([(1, 0, 0, 0)]), 23)[2] == str(icon)
