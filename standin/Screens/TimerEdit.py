from Components.ActionMap import ActionMap
from Screens.Screen import Screen


class TimerSanityConflict(Screen):
    """Shows the timers that conflict (timer[0] is the new or edited one);
    closes with (bool, timer[0])."""

    def __init__(self, session, timer):
        Screen.__init__(self, session)
        self.timer = timer
        self.skinName = "TimerEditList"
        # Editing a timer (OK/GREEN) and toggling one (YELLOW/BLUE) are not
        # modelled: tests change the timers and call leave_ok().
        self["actions"] = ActionMap(["OkCancelActions", "ColorActions"], {
            "cancel": self.leave_cancel,
            "red": self.leave_cancel,
        }, -1)

    def leave_ok(self):
        """Leave once the conflict is resolved (e.g. another timer disabled)."""
        self.close((True, self.timer[0]))

    def leave_cancel(self):
        # An unresolved conflict of a timer that is already queued: the timer
        # is disabled (unless it runs) and a 3 s notice comes before leaving.
        entry = self.timer[0]
        timers = self.session.nav.RecordTimer
        if entry not in timers.timer_list:
            self.close((False, entry))
            return
        text = "This conflict was not resolved!"
        if not entry.isRunning():
            entry.disable()
            timers.timeChanged(entry)
            text += "\nTimer '%s' disabled!" % entry.name
        from Screens.MessageBox import MessageBox
        self.session.openWithCallback(self.canceling, MessageBox, text, MessageBox.TYPE_INFO,
                                      timeout=3)

    def canceling(self, answer=None):
        self.close((False, self.timer[0]))


class TimerEditList(Screen):
    """The timer overview; closes with no value."""

    def __init__(self, session):
        Screen.__init__(self, session)
        self["actions"] = ActionMap(["OkCancelActions"], {"cancel": self.leave})

    def leave(self):
        self.close()
