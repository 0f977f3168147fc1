"""Skins at both desktops: the host screens written for 1280x720 grow on a
1920x1080 desktop as a box scales them, and the full-HD face that fontHD
names is registered at its scale (the guide's own skins:
tests/guidescreen/test_own_skins.py)."""
import pytest

from conftest import boxrun, needs_pillow


@pytest.mark.parametrize("desktop, window, font, face, drawn", [
    ("1280x720", (90, 50, 1100, 620), 22, ("Regular", 100), 20),
    ("1920x1080", (135, 75, 1650, 930), 33, ("RegularHD", 150), 30),
])
@needs_pillow  # the face drawn
def test_host_screens_and_the_grid_face_follow_the_desktop(desktop, window, font, face, drawn):
    out = boxrun("""
import e2box
from enigma.fonts import fontFace
from Plugins.Extensions.quormMenu.plugin import fontHD
from Screens.TimerEdit import TimerEditList
session = e2box.boot(channel_selection=False)
dlg = session.open(TimerEditList)
w = dlg.instance
p, s = w.position(), w.size()
print(p.x(), p.y(), s.width(), s.height())
key = [r for r in dlg.renderer if r.source is dlg["key_red"]][0]
print(key.instance.font.pointSize)
name = fontHD("Regular")
print(name, fontFace(name)[1])
from e2box import screenshot
print(screenshot._font(name, 20).size)  # the grid's gFont(fontHD("Regular"), 20)
""", env={"E2_DESKTOP": desktop}).stdout.split("\n")
    assert tuple(int(v) for v in out[0].split()) == window
    assert int(out[1]) == font
    assert (out[2].split()[0], int(out[2].split()[1])) == face
    assert int(out[3]) == drawn
