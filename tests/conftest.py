"""Test harness: the suite runs against the staged box tree (build/box), with
the stand-in host on sys.path and a fresh settings folder per test session.

Import-time behaviour runs in a fresh interpreter (`boxrun`), since an
extension module initialises once per process."""
import os
import subprocess
import sys
import tempfile
import textwrap
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[1]
BOX = Path(os.environ.get("JTV_BUILD", REPO / "build")) / "box"
BOX_PYTHON = BOX / "usr" / "lib" / "enigma2" / "python"
SHARED = Path(os.environ.get("E2_SHARED", REPO.parent / "shared"))
DATA = SHARED / "data"
PLUGIN = "Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.plugin"

_session_cfg = tempfile.mkdtemp(prefix="e2cfg-")
os.environ["E2_CONFIG_DIR"] = _session_cfg
os.environ.pop("LANGUAGE", None)
os.environ.pop("E2_DESKTOP", None)
sys.path.insert(0, str(BOX_PYTHON))


@pytest.fixture(scope="session")
def plugin():
    """The plug-in module, imported once in this process."""
    import importlib
    return importlib.import_module(PLUGIN)


def boxrun(code, env=None, config_dir=None, check=True):
    """Run code in a fresh /usr/bin/python3 inside the box; returns the process.
    The code's stdout is the test's to read."""
    e = dict(os.environ)
    e["PYTHONPATH"] = str(BOX_PYTHON)
    e["PYTHONDONTWRITEBYTECODE"] = "1"
    e["E2_CONFIG_DIR"] = config_dir or tempfile.mkdtemp(prefix="e2cfg-")
    e.pop("LANGUAGE", None)
    e.pop("E2_DESKTOP", None)
    e.update(env or {})
    p = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], env=e, cwd=str(BOX_PYTHON),
                       capture_output=True, text=True, timeout=120)
    if check and p.returncode != 0:
        raise AssertionError("box process failed:\n%s\n%s" % (p.stdout, p.stderr))
    return p


@pytest.fixture
def box_run():
    return boxrun
