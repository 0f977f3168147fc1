"""Where the host is strict and the stand-in is as strict: bool-only SWIG
flags, GUIComponent's unchanged show/hide, the keymap parser, long presses,
the list box's own keys and the always bound GlobalActions."""
import pytest

from enigma import eListbox, eListboxPythonMultiContent, eRect, eServiceReference, eSize

from hostbox import host, maps_screen, plain_screen  # noqa: F401 (the fixture)


@pytest.fixture
def keymap(tmp_path):
    """keymap(body): reads a keymap of the TestActions context and answers as
    readKeymap does; keymap.got: the (key id, action) bindings it made. Gone
    afterwards."""
    import keymapparser
    from e2standin import keys
    path = tmp_path / "test-keymap.xml"

    def read(body):
        path.write_text('<keymap><map context="TestActions">%s</map></keymap>' % body)
        try:
            return keymapparser.readKeymap(str(path))
        finally:
            read.got = [(b[2], b[4]) for b in keys.bindings if b[0] == str(path)]

    yield read
    keymapparser.removeKeymap(str(path))


# --- SWIG bool parameters ---------------------------------------------------------

def _listbox():
    lb = eListbox(None)
    c = eListboxPythonMultiContent()
    lb.setContent(c)
    return lb, c


GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.sport.tv" ORDER BY bouquet'

BOOL_CALLS = {
    "setWrapAround": lambda flag: _listbox()[0].setWrapAround(flag),
    "setSelectionClip": lambda flag: _listbox()[1].setSelectionClip(eRect(0, 0, 1, 1), flag),
    "getBestPlayableServiceReference": lambda flag: __import__("enigma")
    .getBestPlayableServiceReference(eServiceReference(GROUP), eServiceReference(), flag),
}


@pytest.mark.parametrize("call", sorted(BOOL_CALLS))
@pytest.mark.parametrize("flag", [0, 1, None, "yes", 1.0])
def test_a_bool_flag_refuses_anything_but_true_and_false(call, flag):
    with pytest.raises(TypeError):
        BOOL_CALLS[call](flag)


@pytest.mark.parametrize("call", sorted(BOOL_CALLS))
@pytest.mark.parametrize("flag", [True, False])
def test_a_bool_flag_takes_true_and_false(call, flag):
    BOOL_CALLS[call](flag)


# --- GUIComponent ------------------------------------------------------------------

class Widget(object):
    def __init__(self):
        self.calls = []

    def show(self):
        self.calls.append("show")

    def hide(self):
        self.calls.append("hide")


@pytest.mark.parametrize("steps, calls, changes", [
    (["show"], [], []),                        # visible from the start
    (["hide", "hide"], ["hide"], [False]),
    (["hide", "show", "show"], ["hide", "show"], [False, True]),
    (["show", "hide", "hide", "show"], ["hide", "show"], [False, True]),
])
def test_show_and_hide_do_nothing_when_the_flag_is_unchanged(steps, calls, changes):
    from Components.GUIComponent import GUIComponent
    c = GUIComponent()
    c.instance = Widget()
    seen = []
    c.onVisibilityChange.append(seen.append)
    for step in steps:
        getattr(c, step)()
    assert c.instance.calls == calls and seen == changes


# --- keymaps -----------------------------------------------------------------------

@pytest.mark.parametrize("kid", ["KEY_OKAY", "OK", "key_ok", "KEY_", "\\q41"])
def test_a_key_name_that_is_no_key_id_is_a_keymap_error(keymap, kid):
    import keymapparser
    with pytest.raises(keymapparser.KeymapError):
        keymap('<key id="%s" mapto="x" flags="m"/>' % kid)


@pytest.mark.parametrize("kid", ["KEY_OK", "BTN_LEFT", "KEY_PAGEUP", "a", "\\x41", "\\d065"])
def test_key_ids_names_characters_and_codes_are_read(keymap, kid):
    assert keymap('<key id="%s" mapto="x" flags="m"/>' % kid)
    assert keymap.got == [(kid, "x")]


def test_only_direct_keys_and_device_keys_of_a_map_are_read(keymap):
    keymap('<key id="KEY_OK" mapto="direct" flags="m"/>'
           '<device name="dreambox remote control (native)">'
           '<key id="KEY_RED" mapto="device" flags="m"/></device>'
           '<group><key id="KEY_GREEN" mapto="nested" flags="m"/></group>'
           '<device name="x"><group><key id="KEY_BLUE" mapto="deeper" flags="m"/></group>'
           '</device>')
    assert keymap.got == [("KEY_OK", "direct"), ("KEY_RED", "device")]


@pytest.mark.parametrize("keymap", ["standin/share/keymap.xml", "joviraTVGuide/keymap.xml"])
def test_the_host_keymap_and_the_plugin_keymap_use_only_key_ids(tmp_path, keymap):
    import shutil
    import keymapparser
    from conftest import REPO
    copy = tmp_path / "keymap.xml"
    shutil.copy(str(REPO / keymap), str(copy))
    assert keymapparser.readKeymap(str(copy))
    keymapparser.removeKeymap(str(copy))


# --- long presses --------------------------------------------------------------------

@pytest.mark.parametrize("long_answers", [None, 0, "text"])
def test_a_long_press_swallows_the_release_answered_or_not(host, keymap, long_answers):
    session, keys, mainloop = host
    keymap('<key id="KEY_TEXT" mapto="short" flags="b"/><key id="KEY_TEXT" mapto="long" flags="l"/>')
    got = []
    plain_screen(session, {"short": lambda: got.append("short"),
                           "long": lambda: got.append("long") or long_answers},
                 contexts=["TestActions"])
    keys.hold("KEY_TEXT")
    assert got == ["long"]
    keys.tap("KEY_TEXT")  # the next short press is whole again
    assert got == ["long", "short"]


def test_a_long_press_swallows_the_release_of_every_map_that_saw_the_make(host, keymap):
    session, keys, mainloop = host
    keymap('<key id="KEY_TEXT" mapto="short" flags="b"/>')
    got = []
    maps_screen(session, [({"short": lambda: got.append("low") or 0}, ["TestActions"], -1),
                          ({"short": lambda: got.append("high")}, ["TestActions"], 1)])
    assert keys.hold("KEY_TEXT") is None and got == []


# A handler's answer counts only as an int: None is 1 (ActionMap.action), anything
# else not an int is "not handled" and the key goes on to the next map.
@pytest.mark.parametrize("answer, handled, reached", [
    (None, True, False),
    (1, True, False),
    (True, True, False),
    (0, False, True),
    (False, False, True),
    ("done", False, True),
    ([1], False, True),
    (object(), False, True),
])
def test_only_an_int_answer_ends_the_key_event(host, keymap, answer, handled, reached):
    session, keys, mainloop = host
    keymap('<key id="KEY_TEXT" mapto="x" flags="m"/>')
    got = []
    maps_screen(session, [({"x": lambda: got.append("later")}, ["TestActions"], 1),
                          ({"x": lambda: got.append("first") or answer}, ["TestActions"], 0)])
    assert keys.press("KEY_TEXT") == (("TestActions", "x") if handled or reached else None)
    assert got == (["first", "later"] if reached else ["first"])
    assert keys.dispatch("TestActions", "x") is True

# --- the list box's own keys ---------------------------------------------------------

@pytest.mark.parametrize("key, index", [
    ("KEY_END", 9), ("KEY_PAGEDOWN", 8), ("KEY_RIGHT", 8), ("KEY_DOWN", 5),
])
def test_the_list_box_takes_home_end_and_the_page_keys(host, key, index):
    session, keys, mainloop = host
    lb, c = _listbox()
    lb.resize(eSize(500, 100))  # 4 rows a page
    c.setList([(str(i),) for i in range(10)])
    lb.moveSelectionTo(4)
    assert keys.tap(key) == ("ListboxActions", "pageDown" if key in ("KEY_PAGEDOWN", "KEY_RIGHT")
                              else {"KEY_END": "moveEnd", "KEY_DOWN": "moveDown"}[key])
    assert lb.getCurrentIndex() == index
    assert keys.tap("KEY_HOME") == ("ListboxActions", "moveTop") and lb.getCurrentIndex() == 0
    assert keys.tap("KEY_PAGEUP") == ("ListboxActions", "pageUp")


# --- GlobalActions -----------------------------------------------------------------------

def test_power_on_the_infobar_puts_the_box_in_standby(host):
    session, keys, mainloop = host
    import Screens.Standby as Standby
    # the make is the box's (its handler answers None), the release too: the infobar allows suspending
    assert keys.press("KEY_POWER", keys.MAKE) == ("GlobalActions", "power_down")
    assert keys.press("KEY_POWER", keys.BREAK) == ("GlobalActions", "power_up")
    assert type(session.current_dialog) is Standby.Standby and Standby.inStandby is session.current_dialog
    assert keys.tap("KEY_POWER") == ("StandbyActions", "power")
    mainloop.run(0)
    assert session.current_dialog is session.infobar and Standby.inStandby is None


def test_a_long_power_press_is_no_standby(host):
    session, keys, mainloop = host
    keys.hold("KEY_POWER")
    assert session.current_dialog is session.infobar


@pytest.mark.parametrize("hold", [False, True])
def test_power_goes_on_to_a_screen_that_allows_no_suspend(host, keymap, hold):
    session, keys, mainloop = host
    keymap('<key id="KEY_POWER" mapto="power" flags="b"/><key id="KEY_POWER" mapto="long" flags="l"/>')
    got = []
    dlg = plain_screen(session, {"power": lambda: got.append("screen"),
                                 "long": lambda: got.append("screen long")}, ["TestActions"])
    assert keys.press("KEY_POWER", keys.MAKE) == ("GlobalActions", "power_down")
    if hold:
        # the box's long press answers 0 here and goes on; the release reaches no one
        assert keys.press("KEY_POWER", keys.LONG) == ("TestActions", "long")
    assert keys.press("KEY_POWER", keys.BREAK) == (None if hold else ("TestActions", "power"))
    assert got == (["screen long"] if hold else ["screen"]) and session.current_dialog is dlg


def test_volume_keys_reach_the_box_before_the_screens_maps_of_the_same_prio(host, keymap):
    session, keys, mainloop = host
    from Components.VolumeControl import VolumeControl
    keymap('<key id="KEY_VOLUMEUP" mapto="up" flags="m"/>')
    got = []
    vol = VolumeControl.instance
    start = vol.volume
    plain_screen(session, {"up": lambda: got.append("prio 0")}, ["TestActions"])
    assert keys.tap("KEY_VOLUMEUP") == ("GlobalActions", "volumeUp")
    assert vol.volume == start + 5 and got == []
    plain_screen(session, {"up": lambda: got.append("prio -1")}, ["TestActions"], prio=-1)
    assert keys.tap("KEY_VOLUMEUP") == ("TestActions", "up") and got == ["prio -1"]
    assert keys.tap("KEY_MUTE") == ("GlobalActions", "volumeMute") and vol.muted


def test_standby_rests_the_global_keys_until_it_ends(host):
    session, keys, mainloop = host
    import Screens.Standby as Standby
    from Components.VolumeControl import VolumeControl
    vol = VolumeControl.instance
    session.open(Standby.Standby)
    start = vol.volume
    assert keys.tap("KEY_VOLUMEUP") is None and vol.volume == start
    keys.tap("KEY_POWER")
    mainloop.run(0)
    assert keys.tap("KEY_VOLUMEUP") == ("GlobalActions", "volumeUp") and vol.volume == start + 5
