from Screens.Screen import Screen


class TimerSanityConflict(Screen):
    """Shows the timers that conflict (timer[0] is the new or edited one);
    closes with (bool, timer[0])."""

    def __init__(self, session, timer):
        Screen.__init__(self, session)
        self.timer = timer
        self.skinName = "TimerEditList"

    def leave_ok(self):
        """Leave once the conflict is resolved (e.g. another timer disabled)."""
        self.close((True, self.timer[0]))

    def leave_cancel(self):
        # A conflicting timer that is already queued is disabled before leaving.
        entry = self.timer[0]
        timers = self.session.nav.RecordTimer
        if entry in timers.timer_list:
            entry.disable()
            timers.timeChanged(entry)
        self.close((False, entry))


class TimerEditList(Screen):
    """The timer overview; closes with no value."""

    def __init__(self, session):
        Screen.__init__(self, session)

    def leave(self):
        self.close()
