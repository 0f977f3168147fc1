"""The stand-in's skin reader: a screen built by the session gets its widgets'
attributes, renderers for source widgets and static widgets from the skin file."""
import os

import pytest

from conftest import REPO, pillow

PROBE = str(REPO / "tests" / "fixtures" / "skin" / "probe.xml")


@pytest.fixture
def probe_screen():
    import skin
    from Components.Label import Label
    from Components.Sources.Event import Event
    from Screens.Screen import Screen
    import e2box

    class Probe(Screen):
        def __init__(self, session):
            Screen.__init__(self, session)
            self["title"] = Label("hello")
            self["Event"] = Event()

    skin.loadSkin(PROBE)
    session = e2box.boot(channel_selection=False)
    dlg = session.open(Probe)
    yield dlg
    skin.domScreens.pop("Probe", None)


def geometry(widget):
    p, s = widget.position(), widget.size()
    return (p.x(), p.y(), s.width(), s.height())


def test_positions_resolve_against_parent_and_desktop(probe_screen):
    from enigma import getDesktop
    d = getDesktop(0).size()
    assert geometry(probe_screen.instance) == ((d.width() - 600) // 2, (d.height() - 400) // 2,
                                               600, 400)
    assert geometry(probe_screen["title"].instance) == (10, 350, 580, 40)
    assert probe_screen["title"].instance.text == "hello"
    assert geometry(probe_screen.additionalWidgets[0].instance) == (250, 50, 100, 20)
    assert probe_screen.additionalWidgets[0].instance.text == "static"


def test_source_widgets_follow_their_event(probe_screen):
    import time
    name, start = probe_screen.renderer
    assert name.instance.text == "" and start.instance.text == ""

    class Ev(object):
        def getEventName(self):
            return "News"

        def getBeginTime(self):
            return 1767200400

        def getDuration(self):
            return 1800

    probe_screen["Event"].newEvent(Ev())
    assert name.instance.text == "News"
    assert start.instance.text == time.strftime("%H:%M", time.localtime(1767200400))
    probe_screen["Event"].newEvent(None)
    assert name.instance.text == "" and start.instance.text == ""


@pytest.mark.parametrize("text, extent, own, want", [
    ("10", 600, 0, 10), ("e-20", 600, 0, 580), ("c+10", 600, 0, 310),
    ("center", 600, 100, 250), ("50%", 600, 0, 300), ("3*(e-c/2)", 600, 0, 1350),
])
def test_coordinates(text, extent, own, want):
    import skin
    assert skin._coordinate(text, extent, own, 1) == want


@pytest.mark.parametrize("text", ["__import__('os')", "e.x", "1;2"])
def test_coordinates_evaluate_nothing_but_arithmetic(text):
    import skin
    with pytest.raises(skin.SkinError):
        skin._coordinate(text, 600, 0, 1)


def test_screenshot_draws_the_skinned_screen(probe_screen, tmp_path):
    Image = pillow()
    from e2box import screenshot
    img = Image.open(screenshot.save(probe_screen, str(tmp_path / "probe.png")))
    win = probe_screen.instance.getAbsolutePosition()
    assert img.getpixel((win.x() + 5, win.y() + 5)) == (0x10, 0x20, 0x30)
    label = probe_screen.additionalWidgets[0].instance.getAbsolutePosition()
    colours = {img.getpixel((label.x() + dx, label.y() + dy)) for dx in range(100) for dy in range(20)}
    assert (0xaa, 0xbb, 0xcc) in colours and len(colours) > 2  # background and its text


def test_choice_box_rows_follow_its_selection():
    from e2standin import mainloop
    import e2box
    from Screens.ChoiceBox import ChoiceBox
    session = e2box.boot(channel_selection=False)
    box = session.open(ChoiceBox, title="Pick", list=[("One", 1), ("--",), ("Two", 2)])
    lb = box["list"].instance
    box.down()
    mainloop.run_idle()
    painted = lb.getContent().painted
    # the separator is a row of dashes, as the host draws one
    assert [row[0][7] for _, row in sorted(painted.items())] == ["1  One", "-" * 200, "3  Two"]
    assert lb.getCurrentIndex() == 2 and painted[2].selected
