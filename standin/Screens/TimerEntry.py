from Screens.Screen import Screen


class TimerEntry(Screen):
    """Edits a timer in place; closes with (True, timer) or (False,), never registers it."""

    def __init__(self, session, timer, newEntry=False):
        Screen.__init__(self, session)
        self.timer = timer
        self.newEntry = newEntry
