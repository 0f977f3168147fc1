from Screens.Screen import Screen


class TimerSanityConflict(Screen):
    """Shows the timers that conflict; closes with (bool, timer[0])."""

    def __init__(self, session, timer):
        Screen.__init__(self, session)
        self.timer = timer
        self.skinName = "TimerEditList"


class TimerEditList(Screen):
    """The timer overview; closes with no value."""

    def __init__(self, session):
        Screen.__init__(self, session)
