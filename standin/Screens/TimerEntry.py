from Components.ActionMap import ActionMap
from Screens.Screen import Screen


class TimerEntry(Screen):
    """Edits a timer in place; closes with (True, timer) or (False,), never registers it."""

    def __init__(self, session, timer, newEntry=False):
        Screen.__init__(self, session)
        self.timer = timer
        self.newEntry = newEntry
        # what the host keeps on the entry while it is edited
        timer.service_ref_prev = timer.service_ref
        timer.begin_prev = timer.begin
        timer.end_prev = timer.end
        timer.external_prev = getattr(timer, "external", False)
        timer.dirname_prev = timer.dirname
        self["actions"] = ActionMap(["SetupActions", "ColorActions"], {
            "save": self.keyGo,
            "green": self.keyGo,
            "cancel": self.keyCancel,
            "red": self.keyCancel,
        }, -2)

    def keyGo(self, result=None):
        """GREEN: the edited fields stay on the timer, the list is saved; adding
        the timer is the caller's business."""
        self.session.nav.RecordTimer.saveTimer()
        self.close((True, self.timer))

    keySave = keyGo

    def keyCancel(self):
        self.close((False,))
