"""The package's `_`: the stand-in's catalogue translates for the active language."""
import pytest

from conftest import boxrun


@pytest.mark.parametrize("language, text, expected", [
    (None, "No Information", "No Information"),
    ("es", "No Information", "Sin información"),
    ("es", "%d.%B %Y", "%d de %B de %Y"),
    ("es", "A text nobody translated", "A text nobody translated"),
    ("de", "No Information", "No Information"),
])
def test_translation(language, text, expected):
    env = {"LANGUAGE": language} if language else {}
    out = boxrun("""
from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide import _
import sys
sys.stdout.buffer.write(_(%r).encode("utf-8"))
""" % text, env=env).stdout
    assert out == expected


HOST_TEXTS = """
import time, sys
import e2box
from Screens.MessageBox import MessageBox
from Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide import _ as package_
session = e2box.boot(channel_selection=False)
box = session.open(MessageBox, "?")
day = time.mktime((2025, 2, 12, 20, 0, 0, 0, 0, -1))
out = [_("Add timer"), _("Similar"), box.getTitle(), box.list[0][0], box.list[1][0],
       package_("Movie/Drama"), package_("Today"), time.strftime("%A %B", time.localtime(day))]
sys.stdout.buffer.write("|".join(out).encode("utf-8"))
"""


@pytest.mark.parametrize("language, expected", [
    (None, "Add timer|Similar|Question|yes|no|Movie/Drama|Today|Wednesday February"),
    ("es", "Añadir temporizador|Similares|Pregunta|sí|no|Cine/Drama|Hoy|miércoles febrero"),
])
def test_host_texts_and_dates_follow_the_language(language, expected):
    # the host's catalogue translates its own texts and, for the plug-in,
    # what the package's catalogue lacks (genres); the time locale the names
    env = {"LANGUAGE": language} if language else {}
    assert boxrun(HOST_TEXTS, env=env).stdout == expected


def test_every_genre_name_has_a_spanish_host_text():
    out = boxrun("""
import gettext, os
from e2standin import box
import Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.EPGSearch as s
po = os.path.join(box.ROOT, "usr", "share", "enigma2", "po")
catalogue = gettext.translation("enigma2", po, languages=["es"])._catalog
names = list(s._GENRE_LEVEL1.values()) + list(s._GENRE_LEVEL2.values())
print(sorted(n for n in names if n not in catalogue))
""", env={"LANGUAGE": "es"}).stdout
    assert out.strip() == "[]"
