"""Skins at both desktops: the host screens written for 1280x720 grow on a
1920x1080 desktop as a box scales them, the full-HD face that fontHD names is
registered at its scale, and the guide's own skins fit (icons in their
boxes, texts clear of each other, bouquet names in their label)."""
import xml.etree.ElementTree as ET

import pytest

from conftest import REPO, boxrun

SKINS = REPO / "joviraTVGuide" / "skins"
ICONS = REPO / "standin" / "Plugins" / "Extensions" / "quormMenu" / "qrmPlugins" / \
    "vorlinSelection" / "qrmTeam"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


@pytest.mark.parametrize("desktop, window, font, face, drawn", [
    ("1280x720", (90, 50, 1100, 620), 22, ("Regular", 100), 20),
    ("1920x1080", (135, 75, 1650, 930), 33, ("RegularHD", 150), 30),
])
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


def _screen(name):
    return ET.parse(str(SKINS / name)).getroot().find("screen")


def _box(w):
    x, y = (int(v) for v in w.get("position").split(","))
    ww, hh = (int(v) for v in w.get("size").split(","))
    return x, y, x + ww, y + hh


@pytest.mark.parametrize("skin", ["skins.xml", "skinsHD.xml"])
def test_the_timer_state_icon_shows_whole(skin):
    from PIL import Image
    w = _screen(skin).find("widget[@name='sitimer']")
    x0, y0, x1, y1 = _box(w)
    sizes = {Image.open(str(p)).size for p in ICONS.glob("epgclock*.png")}
    assert sizes and (w.get("scale") == "1" or sizes == {(x1 - x0, y1 - y0)})


@pytest.mark.parametrize("skin", ["skins.xml", "skinsHD.xml"])
def test_texts_of_the_guide_do_not_overlap(skin):
    # the selection overlay and the loading text are placed at run time
    texts = [w for w in _screen(skin) if w.get("font") and w.get("name") not in ("selector", "espera")]
    boxes = [_box(w) for w in texts]
    clashes = [(i, j) for i in range(len(boxes)) for j in range(i + 1, len(boxes))
               if boxes[i][0] < boxes[j][2] and boxes[j][0] < boxes[i][2]
               and boxes[i][1] < boxes[j][3] and boxes[j][1] < boxes[i][3]]
    assert clashes == []


@pytest.mark.parametrize("skin", ["skins.xml", "skinsHD.xml"])
@pytest.mark.parametrize("name", ["Favourites (TV)", "Digitale terrestre"])
def test_usual_bouquet_names_fit_the_narrowest_bouquet_label(skin, name):
    from PIL import ImageFont
    w = _screen(skin).find("widget[@name='nom_lista']")
    size = int(w.get("font").split(";")[1])
    # the guide narrows the label to the service column less 2: 188 without picons
    assert ImageFont.truetype(FONT, size).getlength(name) <= 188
