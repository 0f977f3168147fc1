"""The stand-in session the entry flow runs on: modal open, the dialog stack,
and the close callback that runs from the main loop after the closed dialog is
gone and the one beneath is executing again."""
import pytest

from flowbox import make_box  # noqa: F401


def dialog_class(log):
    from Screens.Screen import Screen

    class Dialog(Screen):
        def __init__(self, session, name, *args, **kwargs):
            Screen.__init__(self, session)
            self.name = name
            self.args = args
            self.kwargs = kwargs
            self.callback_at_construction = getattr(self, "callback", "unset")
            log.append((name, "init"))
            for hook in ("onLayoutFinish", "onExecBegin", "onShown", "onShow", "onHide",
                         "onExecEnd", "onClose"):
                getattr(self, hook).append(lambda h=hook: log.append((name, h)))

    return Dialog


@pytest.fixture
def host(make_box):
    box = make_box()
    log = []
    return box, box.session, dialog_class(log), log


def test_open_builds_executes_and_shows(host):
    box, session, Dialog, log = host
    infobar = session.infobar
    dlg = session.open(Dialog, "a", 1, 2, key="value")
    assert dlg.session is session and dlg.args == (1, 2) and dlg.kwargs == {"key": "value"}
    assert log == [("a", "init"), ("a", "onLayoutFinish"), ("a", "onExecBegin"),
                   ("a", "onShown"), ("a", "onShow")]
    assert dlg.instance is not None and dlg.execing and dlg.shown
    assert session.current_dialog is dlg and session.dialogs() == [infobar, dlg]
    assert not infobar.execing and not infobar.shown  # the one beneath is left and hidden


def test_openWithCallback_sets_the_callback_after_open(host):
    box, session, Dialog, log = host
    cb = lambda *a: None
    dlg = session.openWithCallback(cb, Dialog, "a")
    assert dlg.callback_at_construction == "unset" and dlg.callback is cb


def test_open_outside_exec_is_refused(host):
    # As on a box: right after a close, before the main loop ran, no dialog is
    # executing and a modal open raises.
    box, session, Dialog, log = host
    a = session.open(Dialog, "a")
    a.close()
    with pytest.raises(RuntimeError, match="modal open"):
        session.open(Dialog, "b")
    box.run()
    assert session.current_dialog is session.infobar


@pytest.mark.parametrize("values", [(), (True,), (False,), ("x", 2)])
def test_close_calls_back_later_with_the_values(host, values):
    box, session, Dialog, log = host
    got = []
    a = session.open(Dialog, "a")
    b = session.openWithCallback(lambda *v: got.append((v, a.execing, a.shown, len(b))), Dialog, "b")
    del log[:]
    b.close(*values)
    # At once: b leaves and hides; nothing else until the main loop runs.
    assert log == [("b", "onExecEnd"), ("b", "onHide")] and got == []
    assert not b.execing and session.current_dialog is b
    box.run()
    assert got == [(values, True, True, 0)]  # b destroyed, a executing and shown again
    assert log[2:] == [("b", "onClose"), ("a", "onExecBegin"), ("a", "onShown"), ("a", "onShow")]
    assert session.current_dialog is a and session.dialogs() == [session.infobar, a]


def test_close_from_inside_a_close_callback(host):
    # The callback of one dialog closes the one beneath, as the flow's unwinding
    # does: that close is processed on a later run of the main loop, its
    # callback again after its own dialog is gone.
    box, session, Dialog, log = host
    got = []
    a = session.openWithCallback(lambda *v: got.append(("a", v, session.current_dialog)), Dialog, "a")

    def b_closed(*v):
        got.append(("b", v, session.current_dialog))
        a.close("from b")
        assert got[-1][0] == "b"  # nothing of a's close yet

    b = session.openWithCallback(b_closed, Dialog, "b")
    b.close(True)
    box.run()
    assert got == [("b", (True,), a), ("a", ("from b",), session.infobar)]
    assert session.dialogs() == [session.infobar]


def test_close_of_a_dialog_beneath_waits_until_it_is_on_top(host):
    box, session, Dialog, log = host
    got = []
    a = session.openWithCallback(lambda *v: got.append(("a",) + v), Dialog, "a")
    b = session.openWithCallback(lambda *v: got.append(("b",) + v), Dialog, "b")
    a.close(7)  # not executing: deferred
    box.run()
    assert got == [] and session.current_dialog is b
    b.close(8)
    box.run()
    # b goes; a is executed again and closes at once, with the value it was given.
    assert got == [("b", 8), ("a", 7)] and session.current_dialog is session.infobar


def test_second_close_is_ignored(host, capsys):
    box, session, Dialog, log = host
    got = []
    a = session.openWithCallback(lambda *v: got.append(v), Dialog, "a")
    a.close(1)
    a.close(2)  # no longer executing: kept for a next execution that never comes
    session.close(a, 3)  # the session itself refuses it
    assert "Close after exec!" in capsys.readouterr().out
    box.run()
    assert got == [(1,)] and session.current_dialog is session.infobar


def failing_layout(Dialog):
    class Broken(Dialog):
        def __init__(self, session, *args):
            Dialog.__init__(self, session, "broken")
            self.onLayoutFinish.append(lambda: 1 // 0)
    return Broken


@pytest.mark.parametrize("broken, error", [
    (lambda Dialog: Dialog, TypeError),           # the constructor: its name is missing
    (failing_layout, ZeroDivisionError),          # the layout, after the constructor ran
])
def test_a_dialog_that_fails_to_build_leaves_the_screen_below_ended_and_hidden(host, broken, error):
    # As on a box: the push is not undone. The exception reaches the caller;
    # the dialog below has ended its execution and is hidden, nothing executes
    # any more, and no further dialog can be opened.
    box, session, Dialog, log = host
    a = session.open(Dialog, "a")
    bad = broken(Dialog)
    del log[:]
    with pytest.raises(error):
        session.open(bad)
    log[:] = [entry for entry in log if entry[0] == "a"]
    assert log == [("a", "onExecEnd"), ("a", "onHide")]
    assert session.current_dialog is a and not a.execing and not a.shown
    assert not session.in_exec and session.dialog_stack[-1] == (a, True)
    with pytest.raises(RuntimeError, match="modal open"):
        session.open(Dialog, "b")
    box.run()
    assert log[2:] == [] and session.current_dialog is a and not a.execing
