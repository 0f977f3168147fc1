"""The host's infobar, as far as the guide meets it."""
from Screens.Screen import Screen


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
