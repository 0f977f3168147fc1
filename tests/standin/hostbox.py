"""The started stand-in box the host-screen tests run on (import the fixture)."""
import pytest


@pytest.fixture
def host():
    """(session, keys, mainloop) of a freshly started box without a channel
    selection; afterwards every dialog above the infobar is closed and the key
    bindings a failed screen may have left are gone."""
    from e2standin import keys, mainloop
    import e2box
    mainloop.reset()
    del keys.bound[:]
    session = e2box.boot(channel_selection=False)
    yield session, keys, mainloop
    while session.current_dialog is not session.infobar and session.current_dialog is not None \
            and session.in_exec:
        session.current_dialog.close()
        mainloop.run(0)
    del keys.bound[:]
    mainloop.reset()


def plain_screen(session, actions=None, contexts=("OkCancelActions",), prio=0):
    """Opens a screen whose one action map takes `actions` in `contexts`."""
    return maps_screen(session, [(actions, contexts, prio)])


def maps_screen(session, maps):
    """Opens a screen with an action map for each (actions, contexts, prio), bound in that order."""
    from Components.ActionMap import ActionMap
    from Screens.Screen import Screen

    class Plain(Screen):
        def __init__(self, session):
            Screen.__init__(self, session)
            for i, (actions, contexts, prio) in enumerate(maps):
                self["a%d" % i] = ActionMap(list(contexts), actions or {}, prio)

    return session.open(Plain)


def closing(session, screen, *args, **kwargs):
    """(dialog, answers): the screen opened with a callback that keeps each
    argument tuple its close passes."""
    answers = []
    dlg = session.openWithCallback(lambda *a: answers.append(a), screen, *args, **kwargs)
    return dlg, answers
