import time

from Components.ActionMap import ActionMap
from Components.Sources.StaticText import StaticText
from Components.TimerList import TimerList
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
    """The timer overview: every timer, the next first, under its title and
    key captions also when there is none. OK edits the highlighted one
    (TimerEntry), YELLOW disables or enables it, RED asks whether to delete
    it; GREEN adds a timer for what the playing service shows now (from now,
    for an hour, when it shows nothing), BLUE, shown while there are finished
    timers, removes them; EXIT leaves with no value."""

    def __init__(self, session):
        Screen.__init__(self, session)
        self.setTitle(_("Timer overview"))
        self["key_red"] = StaticText("")
        self["key_green"] = StaticText(_("Add"))
        self["key_yellow"] = StaticText("")
        self["key_blue"] = StaticText("")
        self["timerlist"] = TimerList([])
        self.fillTimerList()
        self["actions"] = ActionMap(["OkCancelActions", "ColorActions"], {
            "ok": self.openEdit,
            "cancel": self.leave,
            "red": self.removeTimerQuestion,
            "green": self.addCurrentTimer,
            "yellow": self.toggleDisabledState,
            "blue": self.cleanupQuestion,
        })
        self["timerlist"].onSelectionChanged.append(self.updateState)
        self.onShown.append(self.updateState)

    def timers(self):
        timers = self.session.nav.RecordTimer
        return sorted(timers.timer_list + list(getattr(timers, "processed_timers", [])),
                      key=lambda t: t.begin)

    def fillTimerList(self):
        self["timerlist"].setList([(t,) for t in self.timers()])
        self.updateState()

    def getCurrent(self):
        cur = self["timerlist"].getCurrent()
        return cur and cur[0]

    def updateState(self):
        cur = self.getCurrent()
        self["key_red"].setText(_("Delete") if cur else "")
        self["key_yellow"].setText("" if cur is None else
                                   _("Enable") if cur.disabled else _("Disable"))
        self["key_blue"].setText(_("Cleanup") if self.finished() else "")

    def finished(self):
        return [t for t in self.session.nav.RecordTimer.processed_timers if not t.disabled]

    def addCurrentTimer(self):
        from RecordTimer import RecordTimerEntry, parseEvent
        from ServiceReference import ServiceReference
        from Screens.TimerEntry import TimerEntry
        from enigma import eEPGCache
        ref = self.session.nav.getCurrentlyPlayingServiceReference()
        if ref is None:
            return
        event = eEPGCache.getInstance().lookupEventTime(ref, -1)
        if event is not None:
            fields = parseEvent(event)
        else:
            now = int(time.time())
            fields = (now, now + 3600, "", "", None)
        entry = RecordTimerEntry(ServiceReference(ref), *fields, checkOldTimers=True)
        self.session.openWithCallback(self.finishedAdd, TimerEntry, entry, True)

    def finishedAdd(self, answer):
        if answer[0]:
            conflicts = self.session.nav.RecordTimer.record(answer[1])
            if conflicts is not None:
                self.session.openWithCallback(self.finishedAdd, TimerSanityConflict, conflicts)
        self.fillTimerList()

    def cleanupQuestion(self):
        if not self.finished():
            return
        from Screens.MessageBox import MessageBox
        self.session.openWithCallback(self.cleanupTimer, MessageBox, _("Really delete done timers?"))

    def cleanupTimer(self, answer):
        if answer:
            self.session.nav.RecordTimer.cleanup()
            self.fillTimerList()

    def openEdit(self):
        cur = self.getCurrent()
        if cur is not None:
            from Screens.TimerEntry import TimerEntry
            self.session.openWithCallback(self.finishedEdit, TimerEntry, cur)

    def finishedEdit(self, answer):
        if answer[0]:
            self.session.nav.RecordTimer.timeChanged(answer[1])
            self.fillTimerList()

    def toggleDisabledState(self):
        cur = self.getCurrent()
        if cur is None:
            return
        if cur.disabled:
            cur.enable()
        elif not cur.isRunning():
            cur.disable()
        self.session.nav.RecordTimer.timeChanged(cur)
        self.fillTimerList()

    def removeTimerQuestion(self):
        cur = self.getCurrent()
        if cur is None:
            return
        from Screens.MessageBox import MessageBox
        self.session.openWithCallback(self.removeTimer, MessageBox,
                                      _("Do you really want to delete %s?") % cur.name)

    def removeTimer(self, answer):
        cur = self.getCurrent()
        if answer and cur is not None:
            self.session.nav.RecordTimer.removeEntry(cur)
            self.fillTimerList()

    def leave(self):
        self.close()
