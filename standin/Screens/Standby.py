from Screens.Screen import Screen

inStandby = None


class Standby(Screen):
    def __init__(self, session, StandbyCounterIncrease=True):
        Screen.__init__(self, session)
        self.skinName = "Standby"
