"""The stand-in's channel list as the entry flow meets it: references, the
service centre over the settings files, ServiceReference names, the channel
selection object and the bouquet selector."""
import pytest

from flowbox import ALL, bref, file_of, make_box, sref  # noqa: F401


def entries(ref):
    from enigma import eServiceCenter
    lst = eServiceCenter.getInstance().list(ref)
    out = []
    while True:
        s = lst.getNext()
        if not s.valid():
            return lst, out
        out.append(s)


# --- references ---------------------------------------------------------------

def test_reference_text_and_equality():
    from enigma import eServiceReference as R
    lower = R("1:0:19:2:1:1:c00000:0:0:0:")
    assert lower.toString() == "1:0:19:2:1:1:C00000:0:0:0:"
    assert lower.valid() == 1 and R().valid() == 0 and R("").valid() == 0
    # Equality ignores flags, name and the letter case of the hex, not the data.
    assert R("1:0:19:2:1:1:C00000:0:0:0:") == lower
    assert R("1:64:19:2:1:1:C00000:0:0:0::name") == lower
    assert R("1:0:19:3:1:1:C00000:0:0:0:") != lower
    assert not (R() == R()) and R() != R()  # an invalid reference equals nothing
    assert (lower == None) is False and (lower != None) is True  # noqa: E711
    marker = R("1:64:0:0:0:0:0:0:0:0::--- A ---")
    assert marker.flags == R.isMarker and marker.getName() == "--- A ---"
    assert R(marker.toString()).getName() == "--- A ---"
    bouquet = bref("news")
    assert bouquet.flags == R.flagDirectory and bouquet.getPath() == 'FROM BOUQUET "userbouquet.news.tv" ORDER BY bouquet'


# --- the service centre -----------------------------------------------------------

def test_listing_gives_flags_in_file_order(make_box):
    from enigma import eServiceReference as R
    make_box()
    lst, news = entries(bref("news"))
    assert [(s.flags, s.getData(1)) for s in news] == [(R.isMarker, 0), (0, 1), (0, 2), (R.flagDirectory, 0), (0, 3)]
    assert not lst.getNext().valid() and not lst.getNext().valid()  # stays at the end
    _, markers = entries(bref("markers"))
    assert [s.flags for s in markers] == [R.isMarker, R.flagDirectory, R.isMarker | R.isNumberedMarker]
    _, sport = entries(bref("sport"))
    assert sport[1].flags == R.isGroup | R.canDescent | R.mustDescent  # 134: an alternatives group
    assert [s.getData(1) for s in entries(sport[1])[1]] == [5, 6]
    # What the centre hands out is the caller's: changing it changes nothing in the list.
    news[1].setData(1, 9)
    assert entries(bref("news"))[1][1].getData(1) == 1


def test_listing_what_is_no_list(make_box):
    from enigma import eServiceCenter, eServiceReference
    from ServiceReference import ServiceReference
    make_box()
    centre = eServiceCenter.getInstance()
    assert centre.list(sref(1)) is None  # a service is no list
    assert entries(bref("gone"))[1] == []  # the dangling entry: an empty bouquet
    assert centre.info(eServiceReference()) is None
    # The box's binding takes only a real reference.
    for wrong in (None, "1:0:1:1:1:1:C00000:0:0:0:", ServiceReference(sref(1))):
        with pytest.raises(TypeError):
            centre.list(wrong)


def test_getContent(make_box):
    make_box()
    lst, _ = entries(bref("news"))
    assert lst.getContent("S")[1] == "1:0:1:1:1:1:C00000:0:0:0:"
    assert lst.getContent("Nn")[2] == ("Beta HD", "Beta")
    assert lst.getContent("RX")[0][1] is None


# --- ServiceReference -------------------------------------------------------------

@pytest.mark.parametrize("ref, name", [
    (lambda: sref(1), "Alpha One"),                                 # from lamedb
    (lambda: "1:0:19:2:1:1:c00000:0:0:0:", "\x86Beta\x87 HD"),     # lower-case text, emphasis kept
    (lambda: sref(0x99), ""),                                       # not in lamedb
    (lambda: bref("news"), "News"),                                 # a bouquet: its #NAME
    (lambda: bref("gone"), ""),                                     # the dangling entry
    (lambda: None, ""),
])
def test_service_names(make_box, ref, name):
    from ServiceReference import ServiceReference
    make_box()
    assert ServiceReference(ref()).getServiceName() == name


def test_service_reference_wraps_the_reference_itself(make_box):
    from enigma import eServiceReference
    from ServiceReference import ServiceReference
    make_box()
    r = sref(3)
    sr = ServiceReference(r)
    assert sr.ref is r and str(sr) == r.toString()
    assert ServiceReference(None).ref.valid() == 0
    assert ServiceReference("1:0:1:3:1:1:C00000:0:0:0:").ref == r
    assert isinstance(sr, eServiceReference) and not hasattr(sr, "_data")  # its base is never set up
    # The name a bouquet file gives a service (#DESCRIPTION) wins over lamedb's.
    named = [s for s in entries(bref("news"))[1] if s.getData(1) == 3][0]
    assert ServiceReference(named).getServiceName() == "Gamma Renamed"


# --- the channel selection ------------------------------------------------------------

def test_channel_selection_starts_on_the_list_of_bouquets(make_box):
    box = make_box(show=None)
    sl = box.sl
    assert sl.bouquet_root.toString() == '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "bouquets.tv" ORDER BY bouquet'
    assert sl.getRoot() == sl.bouquet_root and sl.servicePath == [sl.bouquet_root]
    bl = sl.getBouquetList()
    assert [file_of(r) for _, r in bl] == ALL
    assert [n for n, _ in bl] == ["News", "Sport", "Empty", "Only Markers", "Music", ""]


def test_bouquet_list_skips_entries_that_are_no_visible_bouquet(make_box):
    box = make_box(bouquets=["news"], extra=[
        "#SERVICE 1:0:1:1:1:1:C00000:0:0:0:",
        "#SERVICE 1:64:0:0:0:0:0:0:0:0::--- mark ---",
        '#SERVICE 1:519:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.sport.tv" ORDER BY bouquet',  # invisible
    ])
    assert [file_of(r) for _, r in box.sl.getBouquetList()] == ["news"]


def test_paths_selection_and_zap(make_box):
    from enigma import eServiceReference as R
    box = make_box(show=None)
    sl, nav = box.sl, box.session.nav
    sl.clearPath()
    assert sl.servicePath == [] and sl.getRoot() == sl.bouquet_root  # the shown list stays
    sl.enterPath(sl.bouquet_root)
    sl.enterPath(bref("news"))
    assert sl.servicePath == [sl.bouquet_root, bref("news")] and sl.getRoot() == bref("news")
    assert sl.getRoot() is not sl.getRoot()  # handed out by value
    assert sl.getCurrentSelection().flags & 64  # the marker at the top
    sl.zap()
    assert nav.played == []  # a marker does not play
    beta = R("1:0:19:2:1:1:C00000:0:0:0:")
    sl.setCurrentSelection(sref(2))  # another service type: another service
    assert sl.getCurrentSelection().flags & 64
    sl.setCurrentSelection(beta)
    assert sl.getCurrentSelection() == beta
    sl.setCurrentSelection(sref(6))  # not in this list: the highlight stays
    sl.setCurrentSelection(None)
    assert sl.getCurrentSelection() == beta
    sl.zap()
    sl.zap()  # already playing: not started again
    assert nav.played == [beta] and nav.getCurrentlyPlayingServiceReference() == beta
    assert sl.pathUp() == bref("news") and sl.getRoot() == sl.bouquet_root


# --- the bouquet selector ---------------------------------------------------------------

@pytest.mark.parametrize("wrap, moves, index", [
    (True, ["down"] * 6, 0),       # past the last entry: the first
    (True, ["up"], 5),             # before the first: the last
    (False, ["up"], 0),
    (False, ["down"] * 7, 5),
    (True, ["down", "down", "up"], 1),
])
def test_selector_moves(make_box, wrap, moves, index):
    from Screens.ChannelSelection import BouquetSelector
    box = make_box()
    bouquets = box.sl.getBouquetList()
    sel = box.session.open(BouquetSelector, bouquets, lambda ref: None, enableWrapAround=wrap)
    for m in moves:
        getattr(sel, m)()
    assert sel.getCurrent() == bouquets[index][1]


def test_selector_ok_and_exit(make_box):
    from Screens.ChannelSelection import BouquetSelector
    box = make_box()
    chosen, closed = [], []
    bouquets = box.sl.getBouquetList()
    sel = box.session.openWithCallback(lambda *v: closed.append(v), BouquetSelector, bouquets, chosen.append)
    assert sel["menu"].enableWrapAround is True  # the host's default
    box.key("moveDown", "ListboxActions")  # the list widget's own cursor keys
    box.key("ok")
    assert chosen == [bref("sport")] and box.top is sel  # OK does not close
    box.key("cancel")
    box.run()
    assert closed == [(False,)] and box.top is box.session.infobar


def test_empty_selector(make_box):
    from Screens.ChannelSelection import BouquetSelector
    box = make_box()
    chosen = []
    sel = box.session.open(BouquetSelector, [], chosen.append)
    sel.down()
    sel.up()
    assert sel.getCurrent() is None
    box.key("ok")
    assert chosen == [None]


# --- a folder that has a channel list, for a caller that needs one -----------

def test_check_settings_gives_the_bouquets_that_are_there():
    from e2standin import channels
    from flowbox import FIXTURE
    assert channels.check_settings(str(FIXTURE)) == [
        ("userbouquet.news.tv", "News"), ("userbouquet.sport.tv", "Sport"),
        ("userbouquet.empty.tv", "Empty"), ("userbouquet.markers.tv", "Only Markers"),
        ("userbouquet.music.tv", "Music")]  # userbouquet.gone.tv is named but absent


@pytest.mark.parametrize("files, where, problem", [
    (None, "", "no such folder"),
    ({}, "", "no bouquets.tv: not an Enigma2 settings folder"),
    ({"bouquets.tv": "#NAME User - bouquets (TV)\n"}, "/bouquets.tv", "names no bouquets"),
    ({"bouquets.tv": '#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.a.tv" ORDER BY bouquet\n'},
     "", "bouquets.tv names userbouquet.a.tv, but none of them is here"),
])
def test_check_settings_names_what_is_missing(tmp_path, files, where, problem):
    from e2standin import channels
    folder = tmp_path / "etc"
    if files is not None:
        folder.mkdir()
        for name, text in files.items():
            (folder / name).write_text(text)
    with pytest.raises(channels.SettingsError) as e:
        channels.check_settings(str(folder))
    assert str(e.value).startswith("%s%s: %s" % (folder, where, problem))
