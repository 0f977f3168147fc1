"""The host's session (StartEnigma's Session): the dialog stack, modal open
and the deferred close callback; and its power key (PowerKey).

As on a box: open() hides and leaves the current dialog, builds the new one
(constructor, skin, layout) and executes it at once (a dialog that fails to
build leaves the session with nothing executing); close() only marks the
dialog and arms a 0 ms main-loop timer. When that timer fires the closed dialog
is destroyed, the dialog below is executed and shown again, and only then the
close callback runs with the values given to close(). Nothing of the close
happens until the main loop runs (e2standin.mainloop.run()).
"""
from enigma import eTimer, getDesktop
from Navigation import Navigation


class Session(object):
    def __init__(self, desktop=None, summary_desktop=None, navigation=None):
        self.desktop = desktop if desktop is not None else getDesktop(0)
        self.summary_desktop = summary_desktop
        self.nav = navigation if navigation is not None else Navigation()
        self.delay_timer = eTimer()
        self.delay_timer.callback.append(self.processDelay)
        self.current_dialog = None
        self.dialog_stack = []  # (screen, was_shown) below the current dialog
        self.summary_stack = []
        self.summary = None
        self.in_exec = False
        self.screen = None
        self.infobar = None

    # ---- executing the current dialog ------------------------------------

    def execBegin(self, first=True, do_show=True):
        assert not self.in_exec
        self.in_exec = True
        c = self.current_dialog
        c.saveKeyboardMode()
        c.execBegin()
        # The dialog may have opened another one from its exec begin.
        if c is self.current_dialog and do_show:
            c.show()

    def execEnd(self, last=True):
        assert self.in_exec
        self.in_exec = False
        self.current_dialog.execEnd()
        self.current_dialog.restoreKeyboardMode()
        self.current_dialog.hide()

    def pushCurrent(self):
        if self.current_dialog is not None:
            self.dialog_stack.append((self.current_dialog, self.current_dialog.shown))
            self.execEnd(last=False)

    def popCurrent(self):
        if self.dialog_stack:
            self.current_dialog, do_show = self.dialog_stack.pop()
            self.execBegin(first=False, do_show=do_show)
        else:
            self.current_dialog = None

    # ---- building dialogs -------------------------------------------------

    def instantiateDialog(self, screen, *arguments, **kwargs):
        return self.doInstantiateDialog(screen, arguments, kwargs, self.desktop)

    def doInstantiateDialog(self, screen, arguments, kwargs, desktop):
        dlg = screen(self, *arguments, **kwargs)
        if dlg is None:
            return None
        import skin
        # As on a box: the loaded skins, else the screen's embedded skin, else nothing.
        skin.readSkin(dlg, None, dlg.skinName, desktop)
        dlg.setDesktop(desktop)
        dlg.applySkin()
        return dlg

    def execDialog(self, dialog):
        """Make a long-lived dialog (not destroyed when it closes) the current one."""
        self.pushCurrent()
        self.current_dialog = dialog
        self.current_dialog.isTmp = False
        self.current_dialog.callback = None
        self.execBegin()

    def deleteDialog(self, dialog):
        dialog.hide()
        dialog.doClose()

    def open(self, screen, *arguments, **kwargs):
        if self.dialog_stack and not self.in_exec:
            raise RuntimeError("modal open are allowed only from a screen which is modal!")
        self.pushCurrent()
        # Nothing undoes the push when the dialog cannot be built: the one below
        # stays hidden and out of execution, and no further open is allowed.
        dlg = self.current_dialog = self.instantiateDialog(screen, *arguments, **kwargs)
        dlg.isTmp = True
        dlg.callback = None
        self.execBegin()
        return dlg

    def openWithCallback(self, callback, screen, *arguments, **kwargs):
        dlg = self.open(screen, *arguments, **kwargs)
        dlg.callback = callback
        return dlg

    # ---- closing ---------------------------------------------------------

    def close(self, screen, *retval):
        if not self.in_exec:
            print("Close after exec!")
            return
        assert screen is self.current_dialog, "only the executing dialog can close"
        self.current_dialog.returnValue = retval
        self.delay_timer.start(0, True)
        self.execEnd()

    def processDelay(self):
        dlg = self.current_dialog
        callback = dlg.callback
        retval = dlg.returnValue
        if dlg.isTmp:
            dlg.doClose()
        else:
            dlg.callback = None
        self.popCurrent()
        if callback is not None:
            callback(*retval)

    # ---- for tests -----------------------------------------------------------

    def dialogs(self):
        """Every open dialog, bottom first, the current one last."""
        out = [d for d, _ in self.dialog_stack]
        if self.current_dialog is not None:
            out.append(self.current_dialog)
        return out


class PowerKey(object):
    """The box's power key, in the always bound GlobalActions map. Its make
    is handled here (the handler answers None). Its release after a short
    press puts the box in standby, and a long press is the power menu (not
    modelled), only when the executing dialog allows suspending (the infobar
    does, a plain Screen does not); otherwise both answer 0 and the key goes
    on to the screens' own maps."""

    def __init__(self, session):
        from GlobalActions import globalActionMap
        self.session = session
        self.standbyblocked = 1
        globalActionMap.actions["power_down"] = self.powerdown
        globalActionMap.actions["power_up"] = self.powerup
        globalActionMap.actions["power_long"] = self.powerlong

    def _suspend_allowed(self):
        s = self.session
        return s.current_dialog is not None and s.current_dialog.ALLOW_SUSPEND and s.in_exec

    def powerdown(self):
        self.standbyblocked = 0

    def powerlong(self):
        if not self._suspend_allowed():
            return 0
        self.standbyblocked = 1

    def powerup(self):
        if not self._suspend_allowed():
            return 0
        if self.standbyblocked == 0:
            self.standbyblocked = 1
            self.standby()

    def standby(self):
        from Screens import Standby
        if Standby.inStandby is None:
            self.session.open(Standby.Standby)
