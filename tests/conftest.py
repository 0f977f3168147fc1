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
# The interpreter of the box processes a test starts: the box's own (under
# tools/test --arch, the target's interpreter under emulation).
PYTHON = os.environ.get("JTV_PYTHON", "/usr/bin/python3")

# The stand-in decodes and draws pictures with Pillow, and without it knows
# only their sizes. Debian's Pillow is built for its own Python, 3.11: on the
# other Pythons (tools/test --python) the tests that need it skip.
NO_PILLOW = "needs Pillow, which Python %d.%d here has not (Debian's is built for 3.11)" % sys.version_info[:2]
try:
    import PIL.Image  # noqa: F401
    HAS_PILLOW = True
except ImportError:
    HAS_PILLOW = False
needs_pillow = pytest.mark.skipif(not HAS_PILLOW, reason=NO_PILLOW)


def pillow(part="Image"):
    """Pillow's module PIL.<part>, or the test skips (NO_PILLOW)."""
    return pytest.importorskip("PIL." + part, reason=NO_PILLOW)

_session_cfg = tempfile.mkdtemp(prefix="e2cfg-")
os.environ["E2_CONFIG_DIR"] = _session_cfg
os.environ.pop("LANGUAGE", None)
os.environ.pop("E2_DESKTOP", None)
sys.path.insert(0, str(BOX_PYTHON))


def _reached(error, code):
    tb = error.__traceback__
    while tb is not None:
        if tb.tb_frame.f_code is code:
            return True
        tb = tb.tb_next
    return False


@pytest.fixture(autouse=True)
def fresh_loop():
    """Every test starts and ends on an empty main loop: nothing a test left
    scheduled fires in the next one."""
    from e2standin import mainloop
    mainloop.reset()
    yield
    mainloop.reset()


@pytest.fixture(autouse=True)
def _no_swallowed_fatal_error(request):
    """A callback exception that is fatal on a box (e2standin.FatalError) fails
    the test even when some caller swallowed it; one that reached the test
    function itself (pytest.raises) is the test's own."""
    import e2standin
    del e2standin.fatal_errors[:]
    yield
    fn = getattr(request.node, "function", None)
    code = getattr(fn, "__code__", None)
    lost = [e for e in e2standin.fatal_errors if code is None or not _reached(e, code)]
    del e2standin.fatal_errors[:]
    if lost:
        pytest.fail("a fatal host error was swallowed (a box would have stopped): %s"
                    % "; ".join(str(e) for e in lost), pytrace=False)


@pytest.fixture(scope="session")
def plugin():
    """The plug-in module, imported once in this process."""
    import importlib
    return importlib.import_module(PLUGIN)


def boxrun(code, env=None, config_dir=None, check=True):
    """Run code in a fresh box interpreter (PYTHON) inside the box; returns the process.
    The code's stdout is the test's to read."""
    e = dict(os.environ)
    e["PYTHONPATH"] = str(BOX_PYTHON)
    e["PYTHONDONTWRITEBYTECODE"] = "1"
    e["E2_CONFIG_DIR"] = config_dir or tempfile.mkdtemp(prefix="e2cfg-")
    e.pop("LANGUAGE", None)
    e.pop("E2_DESKTOP", None)
    e.update(env or {})
    p = subprocess.run([PYTHON, "-c", textwrap.dedent(code)], env=e, cwd=str(BOX_PYTHON),
                       capture_output=True, text=True, timeout=120)
    if check and p.returncode != 0:
        raise AssertionError("box process failed:\n%s\n%s" % (p.stdout, p.stderr))
    return p


@pytest.fixture
def box_run():
    return boxrun
