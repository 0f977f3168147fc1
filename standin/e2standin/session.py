"""The host session: the dialog stack, modal open and the deferred close
callback, and the navigation (session.nav) that plays services.

As on a box: open() hides and leaves the current dialog, builds the new one
(constructor, skin, layout) and executes it at once (a dialog that fails to
build leaves the session with nothing executing); close() only marks the
dialog and arms a 0 ms main-loop timer. When that timer fires the closed dialog
is destroyed, the dialog below is executed and shown again, and only then the
close callback runs with the values given to close(). Nothing of the close
happens until the main loop runs (e2standin.mainloop.run()).

boot() gives what a freshly started box has: the always bound GlobalActions
(power key, volume), a session whose bottom dialog is the infobar, and the infobar's long-lived channel selection over the box's
channel list (session.infobar.servicelist), the object plug-ins receive.
"""
from enigma import eTimer, getDesktop
from Screens.Screen import Screen


class Navigation(object):
    """session.nav: what plays, and the record timers."""

    def __init__(self):
        import RecordTimer
        self.RecordTimer = RecordTimer.RecordTimer()
        self.event = []
        self.record_event = []
        self.currentlyPlayingServiceReference = None
        self.currentlyPlayingServiceOrGroup = None
        self.played = []  # every reference handed to playService, for tests

    def getCurrentlyPlayingServiceReference(self):
        return self.currentlyPlayingServiceReference

    def getCurrentlyPlayingServiceOrGroup(self):
        return self.currentlyPlayingServiceOrGroup

    def getCurrentService(self):
        return None

    def playService(self, ref, checkParentalControl=True, forceRestart=False, adjust=True):
        if ref is None:
            self.stopService()
            return 0
        from enigma import eServiceReference, getBestPlayableServiceReference
        self.played.append(ref)
        playref = ref
        if ref.flags & eServiceReference.isGroup:
            playref = getBestPlayableServiceReference(ref, eServiceReference())
            if playref is None:
                self.stopService()
                return 1
        self.currentlyPlayingServiceOrGroup = ref
        self.currentlyPlayingServiceReference = playref
        for fn in self.event:
            fn(0)
        return 0

    def stopService(self):
        self.currentlyPlayingServiceReference = None
        self.currentlyPlayingServiceOrGroup = None

    def getRecordings(self, simulate=False):
        return []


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
    """The box's power key, in the always bound GlobalActions map: its release
    after a short press puts the box in standby when the executing dialog
    allows suspending (the infobar does, a plain Screen does not); a long
    press is the host's power menu, not modelled, and no standby follows.
    Every handler answers 0, so the key goes on to the screens' own maps."""

    def __init__(self, session):
        from GlobalActions import globalActionMap
        self.session = session
        self.standbyblocked = 1
        globalActionMap.actions["power_down"] = self.powerdown
        globalActionMap.actions["power_up"] = self.powerup
        globalActionMap.actions["power_long"] = self.powerlong

    def powerdown(self):
        self.standbyblocked = 0
        return 0

    def powerlong(self):
        self.standbyblocked = 1
        return 0

    def powerup(self):
        if self.standbyblocked == 0:
            self.standbyblocked = 1
            self.standby()
        return 0

    def standby(self):
        from Screens import Standby
        s = self.session
        if Standby.inStandby is None and s.current_dialog is not None and \
                s.current_dialog.ALLOW_SUSPEND and s.in_exec:
            s.open(Standby.Standby)


class InfoBar(Screen):
    """The bottom dialog of a running box; keeps the channel selection."""
    ALLOW_SUSPEND = True

    def __init__(self, session):
        Screen.__init__(self, session)
        self.servicelist = None
        # Queued notifications are opened while the infobar is on top: at once
        # when one arrives then, else when the user is back on the infobar.
        from Tools import Notifications
        Notifications.notificationAdded.append(self.checkNotificationsIfExecing)
        self.onExecBegin.append(self.checkNotifications)

    def checkNotificationsIfExecing(self):
        if self.execing and self.session.current_dialog is self:
            self.checkNotifications()

    def checkNotifications(self):
        from Tools import Notifications
        if not Notifications.notifications:
            return
        fnc, screen, args, kwargs, _id = Notifications.notifications.pop(0)
        if fnc is not None:
            self.session.openWithCallback(fnc, screen, *args, **kwargs)
        else:
            self.session.open(screen, *args, **kwargs)


HOST_KEYMAP = "/usr/share/enigma2/keymap.xml"
HOST_SKIN_DIR = "/usr/share/enigma2/skin_default/"


def boot(channel_selection=True):
    """A started box: a session with the infobar as its bottom dialog and,
    unless told otherwise, the infobar's channel selection in
    session.infobar.servicelist (showing the list of bouquets). The host's
    keymap and default skin are read first, as the box does when it starts."""
    import keymapparser
    import skin
    keymapparser.removeKeymap(HOST_KEYMAP)
    keymapparser.readKeymap(HOST_KEYMAP)
    if not any(folder == HOST_SKIN_DIR for _, folder in skin.domScreens.values()):
        skin.loadSkin(HOST_SKIN_DIR + "skin.xml")  # once a process, before any plug-in's
    from Tools import Notifications
    del Notifications.notificationAdded[:]  # a fresh box: only its own infobar listens
    from e2standin import keys
    from GlobalActions import globalActionMap
    # bound from the start, before any screen's map
    keys.unbind(globalActionMap)
    globalActionMap.bound = False
    globalActionMap.setEnabled(True)
    from Components.VolumeControl import VolumeControl
    session = Session()
    PowerKey(session)
    VolumeControl(session)
    session.infobar = session.open(InfoBar)
    if channel_selection:
        from Screens.ChannelSelection import ChannelSelection
        session.infobar.servicelist = session.instantiateDialog(ChannelSelection)
    return session
