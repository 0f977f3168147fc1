"""Stand-in of the host's standby screen: while it is up the module global
`inStandby` is the screen (from its first exec on); POWER closes it with True.
GlobalActions is disabled while it is up.
Each entry counts in config.misc.standbyCounter when asked to."""
from Components.ActionMap import ActionMap
from Components.config import ConfigInteger, NoSave, config
from Screens.Screen import Screen

QUIT_SHUTDOWN = 1
QUIT_REBOOT = 2
QUIT_RESTART = 3

inStandby = None

if not hasattr(config.misc, "standbyCounter"):
    config.misc.standbyCounter = NoSave(ConfigInteger(default=0))


class StandbyScreen(Screen):
    def __init__(self, session, StandbyCounterIncrease=True):
        Screen.__init__(self, session)
        self.skinName = "Standby"
        self.StandbyCounterIncrease = StandbyCounterIncrease
        self["actions"] = ActionMap(["StandbyActions"], {"power": self.Power}, -1)
        # the volume and power keys of GlobalActions rest while the box stands by
        from GlobalActions import globalActionMap
        globalActionMap.setEnabled(False)
        self.onFirstExecBegin.append(self.__onFirstExecBegin)
        self.onClose.append(self.__onClose)

    def __onFirstExecBegin(self):
        global inStandby
        inStandby = self
        if self.StandbyCounterIncrease:
            config.misc.standbyCounter.value += 1

    def __onClose(self):
        global inStandby
        inStandby = None
        from GlobalActions import globalActionMap
        globalActionMap.setEnabled(True)

    def Power(self):
        self.close(True)


class Standby(StandbyScreen):
    def __init__(self, session, StandbyCounterIncrease=True):
        StandbyScreen.__init__(self, session, StandbyCounterIncrease)
        self.skinName = "Standby"
