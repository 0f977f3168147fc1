"""A started stand-in box for the entry-flow tests: a fresh session whose
infobar keeps a channel selection over a copy of the small settings fixture,
and a minimal guide screen standing in for the module's own."""
import importlib
import shutil

import pytest

from conftest import PLUGIN, REPO

FIXTURE = REPO / "tests" / "fixtures" / "settings"
ALL = ["news", "sport", "empty", "markers", "music", "gone"]  # bouquets.tv of the fixture
WITH_SERVICES = ["news", "sport", "music"]


def bref(name):
    """The list reference of userbouquet.<name>.tv."""
    from enigma import eServiceReference
    return eServiceReference('1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.%s.tv" ORDER BY bouquet'
                             % name)


def sref(sid):
    from enigma import eServiceReference
    return eServiceReference("1:0:1:%X:1:1:C00000:0:0:0:" % sid)


def sids(services):
    """The service ids of a list of ServiceReference (or eServiceReference)."""
    return [getattr(s, "ref", s).getData(1) for s in services]


def file_of(ref):
    from enigma import servicedb
    f = servicedb.bouquet_file(ref)
    return f[len("userbouquet."):-len(".tv")] if f and f.startswith("userbouquet.") else f


def _guide_class():
    from Screens.Screen import Screen

    class Guide(Screen):
        """Keeps what the flow hands a guide; Exit closes it with True."""

        def __init__(self, session, services, zapFunc=None, bouquetChangeCB=None, bouquetname=""):
            Screen.__init__(self, session)
            self.services = services
            self.zapFunc = zapFunc
            self.bouquetChangeCB = bouquetChangeCB
            self.bouquetname = bouquetname
            self.loads = []

        def setServices(self, services):
            self.services = services
            self.loads.append(services)

        def exit(self):
            self.close(True)

        def bouquetList(self):
            # The guide's own bouquet-list command.
            p = importlib.import_module(PLUGIN)
            p.bouquetSel = p.Session.openWithCallback(p.closed, p.BouquetSelector, p.bouquets,
                                                      p.openBouquetEPG, enableWrapAround=True)
            p.dlg_stack.append(p.bouquetSel)

    return Guide


def watch_unwinding(monkeypatch, p, box):
    """Count the module's cleanup calls in box.cleanups and keep the arguments
    of every call of `closed` in box.closed_with; both still do their work."""
    cleanup, closed = p.cleanup, p.closed

    def counting_cleanup():
        box.cleanups += 1
        return cleanup()

    def recording_closed(*args, **kwargs):
        box.closed_with.append(args)
        return closed(*args, **kwargs)

    monkeypatch.setattr(p, "cleanup", counting_cleanup)
    monkeypatch.setattr(p, "closed", recording_closed)


class Box(object):
    def __init__(self, plugin, folder):
        import e2box
        self.p = plugin
        self.folder = folder
        self.session = e2box.boot()
        self.sl = self.session.infobar.servicelist
        self.cleanups = 0
        self.closed_with = []  # argument tuples the host passed to `closed`

    def show(self, name):
        """Make the channel list show a bouquet (None: the list of bouquets)."""
        self.sl.clearPath()
        self.sl.enterPath(self.sl.bouquet_root)
        if name is not None:
            self.sl.enterPath(bref(name))

    def main(self, **kw):
        return self.p.main(self.session, self.sl, **kw)

    def run(self):
        from e2standin import mainloop
        mainloop.run()

    def key(self, action, context="OkCancelActions"):
        from e2standin import keys
        assert keys.dispatch(context, action)

    @property
    def top(self):
        return self.session.current_dialog

    def guides(self):
        return [d for d in self.session.dialogs() if type(d).__name__ == "Guide"]

    def db(self):
        from enigma import servicedb
        return servicedb.database()


def write_bouquets(folder, names, extra=()):
    lines = ["#NAME Bouquets (TV)"]
    lines += ['#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.%s.tv" ORDER BY bouquet' % n
              for n in names]
    lines += list(extra)
    (folder / "bouquets.tv").write_text("\n".join(lines) + "\n")


@pytest.fixture
def make_box(plugin, monkeypatch, tmp_path):
    """make_box(bouquets=None, extra=(), show=None, source=FIXTURE): a fresh
    box over a copy of the settings folder `source`; `bouquets` replaces its
    list of bouquets, `show` is the bouquet the channel list shows (None: the
    list of bouquets)."""
    from e2standin import keys, mainloop
    from enigma import servicedb

    def make(bouquets=None, extra=(), show=None, source=FIXTURE):
        folder = tmp_path / "settings"
        if folder.exists():
            shutil.rmtree(folder)
        shutil.copytree(source, folder)
        if bouquets is not None or extra:
            write_bouquets(folder, ALL if bouquets is None else bouquets, extra)
        monkeypatch.setenv("E2_CONFIG_DIR", str(folder))
        servicedb.reload()
        mainloop.reset()
        del keys.bound[:]
        p = plugin
        for name in ("Session", "Servicelist", "man_bouquets", "bouquetSel", "epg_bouquet"):
            setattr(p, name, None)
        del p.dlg_stack[:]
        del p.zeb_bouquets[:]
        box = Box(p, folder)
        monkeypatch.setattr(p, "joviraTVGuide", _guide_class())
        watch_unwinding(monkeypatch, p, box)
        box.show(show)
        return box

    yield make
    for name in ("Session", "Servicelist", "man_bouquets", "bouquetSel", "epg_bouquet"):
        setattr(plugin, name, None)
    del plugin.dlg_stack[:]
    del plugin.zeb_bouquets[:]
    servicedb.reload()
    mainloop.reset()
    del keys.bound[:]
