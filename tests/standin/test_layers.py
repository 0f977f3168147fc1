"""The stand-in's machinery (e2standin) lies below its host modules: none of
its modules imports a host module or the box driver, not even inside a
function. The host modules build the host's objects from its plain data."""
import ast
from pathlib import Path

import pytest

STANDIN = Path(__file__).resolve().parents[2] / "standin"
MACHINERY = "e2standin"


def above_machinery():
    """The stand-in's top-level modules and packages other than the machinery."""
    names = set()
    for p in STANDIN.iterdir():
        if p.suffix == ".py":
            names.add(p.stem)
        elif p.is_dir() and p.name != MACHINERY and any(p.rglob("*.py")):
            names.add(p.name)
    return names


def imported(source):
    """(line, module) of every import in the source, those inside functions
    and by importlib or __import__ with a literal name included; a relative
    import that leaves its package counts as the module ".."."""
    for node in ast.walk(ast.parse(source)):
        if isinstance(node, ast.Import):
            for alias in node.names:
                yield node.lineno, alias.name
        elif isinstance(node, ast.ImportFrom):
            if node.level == 0:
                yield node.lineno, node.module
            elif node.level > 1:
                yield node.lineno, ".."
        elif isinstance(node, ast.Call) and node.args and isinstance(node.args[0], ast.Constant):
            fn = node.func
            name = fn.attr if isinstance(fn, ast.Attribute) else getattr(fn, "id", None)
            if name in ("import_module", "__import__") and isinstance(node.args[0].value, str):
                yield node.lineno, node.args[0].value


def offenders(source, forbidden):
    return [(line, name) for line, name in imported(source)
            if name == ".." or name.split(".")[0] in forbidden]


def test_the_host_modules_are_known():
    assert {"enigma", "Screens", "Components", "Tools", "skin", "RecordTimer",
            "StartEnigma", "Navigation", "e2box"} <= above_machinery()


def test_machinery_imports_no_host_module():
    forbidden = above_machinery()
    found = ["%s:%d imports %s" % (p.relative_to(STANDIN), line, name)
             for p in sorted((STANDIN / MACHINERY).rglob("*.py"))
             for line, name in offenders(p.read_text(encoding="utf-8"), forbidden)]
    assert found == []


@pytest.mark.parametrize("source, found", [
    ("import os\nfrom PIL import Image\nfrom . import box\nfrom .keys import press\n", []),
    ("def size():\n    from enigma import eSize\n", [(2, "enigma")]),
    ("import skin, os\n", [(1, "skin")]),
    ("from Screens.Screen import Screen\n", [(1, "Screens.Screen")]),
    ("from .. import RecordTimer\n", [(1, "..")]),
    ("import importlib\nimportlib.import_module('Tools.Notifications')\n",
     [(2, "Tools.Notifications")]),
])
def test_a_host_import_is_found_wherever_it_is(source, found):
    assert offenders(source, {"enigma", "skin", "Screens", "Tools"}) == found
