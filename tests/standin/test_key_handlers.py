"""Key handlers as the host runs them: its action core calls every action map
through the same path as timer callbacks, so an exception that leaves a
handler stops a box's interface (here: e2standin.FatalError)."""
import pytest

import e2standin
from e2standin import FatalError

from hostbox import host, plain_screen  # noqa: F401 (the fixture)


class Broken(Exception):
    pass


def open_failing(session):
    from Components.ActionMap import HelpableActionMap
    from Screens.HelpMenu import HelpableScreen
    from Screens.Screen import Screen

    def fail():
        raise Broken("handler failed")

    class Failing(Screen, HelpableScreen):
        def __init__(self, session):
            Screen.__init__(self, session)
            HelpableScreen.__init__(self)
            self["a"] = HelpableActionMap(self, "OkCancelActions", {"ok": (fail, "Fail")})

    return session.open(Failing)


def by_press(keys, mainloop, dlg):
    keys.press("KEY_OK", keys.MAKE)


def by_tap(keys, mainloop, dlg):
    keys.tap("KEY_OK")


def by_dispatch(keys, mainloop, dlg):
    keys.dispatch("OkCancelActions", "ok")


def by_help_menu(keys, mainloop, dlg):
    # the chosen entry runs from the help menu's close callback (main loop)
    keys.tap("KEY_HELP")
    keys.tap("KEY_OK")
    mainloop.run(0)


@pytest.mark.parametrize("send", [by_press, by_tap, by_dispatch, by_help_menu])
def test_an_exception_leaving_a_key_handler_is_fatal(host, send):
    session, keys, mainloop = host
    dlg = open_failing(session)
    with pytest.raises(FatalError) as info:
        send(keys, mainloop, dlg)
    assert isinstance(info.value.__cause__, Broken)
    assert info.value in e2standin.fatal_errors


def test_a_handler_that_returns_normally_is_not_fatal(host):
    session, keys, mainloop = host
    seen = []
    plain_screen(session, {"ok": lambda: seen.append("ok")})
    assert keys.tap("KEY_OK") == ("OkCancelActions", "ok") and seen == ["ok"]
    assert e2standin.fatal_errors == []
