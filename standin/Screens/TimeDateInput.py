"""Stand-in of the host's date-and-time input (on a box a Setup screen).

Two rows, Date (a ConfigDateTime, one day per step) and Time (a ConfigClock).
As on any setup screen, digits and left/right go to the selected row: the
time row takes four digits (2 0 1 5 is 20:15) and left/right move its cursor,
the date row steps by a day with left/right. The page keys (CH+/CH- on a
remote) step the time by a minute on either row.
Closes with (True, timestamp) on GREEN/save, where the timestamp is the local
date of the date row at the hour and minute of the time row, seconds 0, after
save() of both fields; with (False,) on RED/EXIT after cancel() of both; and,
as the host does on a long EXIT, with a bare True (when a field was changed,
only after a "Really close without saving settings?" box is answered yes,
which cancels both).

As on the host, leaving out config_time leaves a 1-tuple in its place, which
breaks the screen; config_date may be left out (a fresh field for now).
"""
import time
from datetime import datetime

from Components.ActionMap import NumberActionMap
from Components.ConfigList import ConfigList
from Components.Sources.StaticText import StaticText
from Components.config import ConfigClock, ConfigDateTime
from Screens.Screen import Screen


class TimeDateInput(Screen):
    def __init__(self, session, config_time=None, config_date=None):
        Screen.__init__(self, session)
        self.skinName = ["TimeDateInput", "Setup"]
        self.setTitle(_("Date/time input"))
        self["key_red"] = StaticText(_("Cancel"))
        self["key_green"] = StaticText(_("Save"))
        self["config"] = ConfigList([])
        self.timeinput_date = config_date or ConfigDateTime(default=time.time(),
                                                            formatstring=_("%d.%B %Y"),
                                                            increment=86400)
        self.timeinput_time = config_time or (ConfigClock(default=time.time()),)
        self.current = 0
        self.createSetup()
        # The long EXIT ("close") comes from the config list's own context.
        actions = {
            "save": self.keyGo,
            "ok": self.keyGo,
            "cancel": self.keyCancel,
            "close": self.closeRecursive,
            "left": self.keyLeft,
            "right": self.keyRight,
            "up": self.keyUp,
            "down": self.keyDown,
            "pageUp": self.timeUp,
            "pageDown": self.timeDown,
        }
        actions.update((str(n), self.keyNumberGlobal) for n in range(10))
        self["actions"] = NumberActionMap(["SetupActions", "ConfigListActions"], actions, -2)

    def createSetup(self):
        # (label, field, shown text) per row; the stray tuple fails here as on a box
        self.list = [(_("Date"), self.timeinput_date, self.timeinput_date.getText()),
                     (_("Time"), self.timeinput_time, self.timeinput_time.getText())]
        self["config"].setList(self.list)
        self["config"].moveToIndex(self.current)

    def _field(self):
        return self.list[self.current][1]

    def keyUp(self):
        self.current = (self.current - 1) % len(self.list)
        self["config"].moveToIndex(self.current)

    def keyDown(self):
        self.current = (self.current + 1) % len(self.list)
        self["config"].moveToIndex(self.current)

    def _key(self, key):
        self._field().handleKey(key)
        self.createSetup()

    def keyLeft(self):
        self._key("left")

    def keyRight(self):
        self._key("right")

    def keyNumberGlobal(self, number):
        self._key(str(number))

    def timeUp(self):
        self.timeinput_time.increment()
        self.createSetup()

    def timeDown(self):
        self.timeinput_time.decrement()
        self.createSetup()

    def getTimestamp(self, date, mytime):
        d = time.localtime(date)
        dt = datetime(d.tm_year, d.tm_mon, d.tm_mday, mytime[0], mytime[1])
        return int(time.mktime(dt.timetuple()))

    def keyGo(self):
        ts = self.getTimestamp(self.timeinput_date.value, self.timeinput_time.value)
        self.timeinput_time.save()
        self.timeinput_date.save()
        self.close((True, ts))

    def keyCancel(self):
        self.timeinput_time.cancel()
        self.timeinput_date.cancel()
        self.close((False,))

    def closeRecursive(self):
        # The long EXIT of a setup screen: changed values are first confirmed
        # away ("no" is the default and keeps the screen open).
        if self.timeinput_time.isChanged() or self.timeinput_date.isChanged():
            from Screens.MessageBox import MessageBox
            self.session.openWithCallback(self.cancelConfirm, MessageBox,
                                          _("Really close without saving settings?"),
                                          default=False)
        else:
            self.close(True)

    def cancelConfirm(self, result):
        if not result:
            return
        self.timeinput_time.cancel()
        self.timeinput_date.cancel()
        self.close(True)
