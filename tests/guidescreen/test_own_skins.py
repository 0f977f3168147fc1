"""The guide's own skins fit: icons in their boxes, texts clear of each other,
bouquet names in their label."""
import xml.etree.ElementTree as ET

import pytest

from conftest import REPO, pillow

SKINS = REPO / "joviraTVGuide" / "skins"
ICONS = REPO / "standin" / "Plugins" / "Extensions" / "quormMenu" / "qrmPlugins" / \
    "vorlinSelection" / "qrmTeam"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def _screen(name):
    return ET.parse(str(SKINS / name)).getroot().find("screen")


def _box(w):
    x, y = (int(v) for v in w.get("position").split(","))
    ww, hh = (int(v) for v in w.get("size").split(","))
    return x, y, x + ww, y + hh


@pytest.mark.parametrize("skin", ["skins.xml", "skinsHD.xml"])
def test_the_timer_state_icon_shows_whole(skin):
    Image = pillow()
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
    ImageFont = pillow("ImageFont")
    w = _screen(skin).find("widget[@name='nom_lista']")
    size = int(w.get("font").split(";")[1])
    # the guide narrows the label to the service column less 2: 188 without picons
    assert ImageFont.truetype(FONT, size).getlength(name) <= 188
