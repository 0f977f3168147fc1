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
