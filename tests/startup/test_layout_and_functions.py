"""resizaLista, nombrepix and how the module's functions behave as Python functions."""
import pytest

from conftest import BOX_PYTHON

ICONS = BOX_PYTHON / "Plugins/Extensions/quormMenu/qrmPlugins/vorlinSelection/qrmTeam"
ICON_FOLDER = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/vorlinSelection/qrmTeam/"


@pytest.fixture
def picons(plugin):
    setting = plugin.config.plugins.joviraTVGuide.show_picons
    saved = setting.value
    yield setting
    setting.value = saved
    plugin.resizaLista()


def layout(p):
    return [p.items_per_page, p.zeb_left16, p.Zeb16, p.ZebEPGheight]


@pytest.mark.parametrize("show, values", [(True, [11, 220, 40, 440]), (False, [14, 190, 32, 448])])
def test_resizaLista_follows_the_setting(plugin, picons, show, values):
    picons.value = show
    assert plugin.resizaLista() is None
    assert layout(plugin) == values


def test_resizaLista_without_picons_keeps_190_whatever_fhd_answers(plugin, picons, monkeypatch):
    monkeypatch.setattr(plugin, "fhd", lambda n, f=1: n * 3)
    picons.value = False
    plugin.resizaLista()
    assert layout(plugin) == [42, 190, 96, 42 * 96]


def test_resizaLista_truncates_a_float_product(plugin, picons, monkeypatch):
    monkeypatch.setattr(plugin, "fhd", lambda n, f=1: n * f)
    picons.value = True
    plugin.resizaLista()
    assert plugin.ZebEPGheight == int(11 * 1.27 * 40 * 1.2)


def test_failing_fhd_keeps_the_values_assigned_before(plugin, picons, monkeypatch):
    picons.value = True
    plugin.resizaLista()
    before = layout(plugin)

    def fhd(n, f=1):
        if n == 40:
            raise ValueError("no row height")
        return n + 1
    monkeypatch.setattr(plugin, "fhd", fhd)
    with pytest.raises(ValueError):
        plugin.resizaLista()
    assert layout(plugin) == [12, 221, before[2], before[3]]


def test_genre_toggle_recompute_leaves_layout_unchanged(plugin, picons):
    colors = plugin.config.plugins.joviraTVGuide.show_colors
    before = layout(plugin)
    colors.value = not colors.value
    plugin.resizaLista()
    colors.value = not colors.value
    assert layout(plugin) == before


def test_nombrepix_finds_icons_when_they_exist(plugin):
    ICONS.mkdir(parents=True, exist_ok=True)
    icon = ICONS / "epgclock_test.png"
    try:
        assert plugin.nombrepix("epgclock_test") is None
        icon.write_bytes(b"\x89PNG\r\n\x1a\n")
        assert plugin.nombrepix("epgclock_test") == ICON_FOLDER + "epgclock_test.png"
        assert plugin.nombrepix(cualo="epgclock_test") == ICON_FOLDER + "epgclock_test.png"
    finally:
        icon.unlink(missing_ok=True)


def test_nombrepix_rejects_a_non_string(plugin):
    with pytest.raises(TypeError):
        plugin.nombrepix(5)


def test_a_failing_fileExists_propagates(plugin, monkeypatch):
    def boom(path):
        raise OSError("card removed")
    monkeypatch.setattr(plugin, "fileExists", boom)
    with pytest.raises(OSError):
        plugin.nombrepix("epgclock")


@pytest.mark.parametrize("call", [
    lambda p: p.nombrepix("a", "b"),
    lambda p: p.nombrepix(),
    lambda p: p.nombrepix(name="a"),
    lambda p: p.resizaLista(1),
    lambda p: p.autostart(),
    lambda p: p.changeEventView(x=1),
    # the entry flow: nothing runs before the arguments bind
    lambda p: p.main(None),
    lambda p: p.main(None, None, None),
    lambda p: p.closed(True, True),
    lambda p: p.closed(result=True),
    lambda p: p.cleanup(None),
    lambda p: p.getBouquetServices(),
    lambda p: p.openBouquetEPG(None, x=1),
    lambda p: p.zapToService(),
    lambda p: p.changeBouquetCB(1),
    lambda p: p.changeBouquetCB(1, None, x=1),
])
def test_wrong_arguments_raise_type_error(plugin, call):
    with pytest.raises(TypeError):
        call(plugin)


def test_module_functions_bind_as_methods(plugin):
    seen = []

    class Host(object):
        pick = plugin.nombrepix

    plugin_file_exists = plugin.fileExists
    try:
        plugin.fileExists = lambda path: seen.append(path) or True
        host = Host()
        with pytest.raises(TypeError):  # the instance becomes `cualo`
            host.pick()
        assert Host.pick("x") == ICON_FOLDER + "x.png"
    finally:
        plugin.fileExists = plugin_file_exists


def test_autostart_installs_the_event_view_constructor_and_swallows_failures(plugin, monkeypatch):
    from Screens.EventView import EventViewEPGSelect
    own = EventViewEPGSelect.__init__
    try:
        assert plugin.autostart(1, session=None) is None
        assert EventViewEPGSelect.__init__ is own
        assert plugin.autostart(0, extra="ignored") is None
        assert EventViewEPGSelect.__dict__["__init__"] is plugin.EventViewEPGSelectZEB__init__

        def boom():
            raise RuntimeError("host class is read-only")
        monkeypatch.setattr(plugin, "changeEventView", boom)
        assert plugin.autostart(reason=0) is None
    finally:
        EventViewEPGSelect.__init__ = own


def test_autostart_does_not_swallow_keyboard_interrupt(plugin, monkeypatch):
    def stop():
        raise KeyboardInterrupt
    monkeypatch.setattr(plugin, "changeEventView", stop)
    with pytest.raises(KeyboardInterrupt):
        plugin.autostart(0)
