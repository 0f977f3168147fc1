"""Stand-in of the host's notification queue. Notifications wait in
`notifications` until the InfoBar is on top, which then opens them one by one
(Screens.InfoBar)."""
notifications = []
notificationAdded = []
current_notifications = []


def __AddNotification(fnc, screen, id, *args, **kwargs):
    if ".MessageBox'>" in repr(screen):
        kwargs["simple"] = True
    notifications.append((fnc, screen, args, kwargs, id))
    for x in notificationAdded:
        x()


def AddNotification(screen, *args, **kwargs):
    AddNotificationWithCallback(None, screen, *args, **kwargs)


def AddNotificationWithCallback(fnc, screen, *args, **kwargs):
    __AddNotification(fnc, screen, None, *args, **kwargs)


def AddNotificationWithID(id, screen, *args, **kwargs):
    __AddNotification(None, screen, id, *args, **kwargs)


def RemovePopup(id):
    for x in notifications[:]:
        if x[4] == id:
            notifications.remove(x)


def AddPopup(text, type, timeout, id=None):
    from Screens.MessageBox import MessageBox
    if id is not None:
        RemovePopup(id)
    AddNotificationWithID(id, MessageBox, text=text, type=type, timeout=timeout,
                          close_on_any_key=True)
