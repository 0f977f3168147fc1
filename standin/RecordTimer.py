"""Stand-in of the host's record timers (filled in where the guide's commands need more)."""
import time

from Components.config import config
from ServiceReference import ServiceReference


class AFTEREVENT:
    NONE = 0
    STANDBY = 1
    DEEPSTANDBY = 2
    AUTO = 3


def parseEvent(ev, description=True):
    if description:
        name = ev.getEventName()
        description = ev.getShortDescription() or ev.getExtendedDescription()
    else:
        name = ""
        description = ""
    begin = ev.getBeginTime()
    end = begin + ev.getDuration()
    eit = ev.getEventId()
    begin -= config.recording.margin_before.value * 60
    end += config.recording.margin_after.value * 60
    return (begin, end, name, description, eit)


class RecordTimerEntry(object):
    StateWaiting = 0
    StatePrepared = 1
    StateRunning = 2
    StateEnded = 3

    def __init__(self, serviceref, begin, end, name, description, eit, disabled=False,
                 justplay=False, afterEvent=AFTEREVENT.AUTO, checkOldTimers=False, dirname=None,
                 tags=None, descramble=True, record_ecm=False, always_zap=False,
                 zap_wakeup="always", rename_repeat=True, conflict_detection=True, pipzap=False):
        assert isinstance(serviceref, ServiceReference)
        if not serviceref.isRecordable():
            serviceref = ServiceReference(None)
        self.service_ref = serviceref
        self.begin = int(begin)
        self.end = max(int(end), self.begin)
        if checkOldTimers and self.begin < time.time() - 1209600:
            self.begin = int(time.time())
        self.eit = eit
        self.name = name
        self.description = description
        self.disabled = disabled
        self.justplay = justplay
        self.always_zap = always_zap
        self.zap_wakeup = zap_wakeup
        self.pipzap = pipzap
        self.afterEvent = afterEvent
        self.dirname = dirname
        self.descramble = descramble
        self.record_ecm = record_ecm
        self.rename_repeat = rename_repeat
        self.conflict_detection = conflict_detection
        self.tags = list(tags or [])
        self.autoincrease = False
        self.autoincreasetime = 86400
        self.state = self.StateWaiting
        self.repeated = 0
        self.prepare_time = 20
        self.start_prepare = self.begin - self.prepare_time
        self.log_entries = []
        self.flags = set()
        self.cancelled = False

    def timeChanged(self):
        self.start_prepare = self.begin - self.prepare_time

    def isRunning(self):
        return self.state == self.StateRunning

    def disable(self):
        self.disabled = True

    def enable(self):
        self.disabled = False

    def abort(self):
        now = int(time.time())
        self.end = now
        self.begin = min(self.begin, now)

    def __repr__(self):
        return "RecordTimerEntry(name=%r, begin=%r, end=%r, serviceref=%s)" % (
            self.name, self.begin, self.end, self.service_ref)


class RecordTimer(object):
    def __init__(self):
        self.timer_list = []
        self.processed_timers = []
        self.fallback_timer_list = []
        self.on_state_change = []

    def getAllTimersList(self):
        return self.timer_list + self.fallback_timer_list

    def saveTimer(self):
        pass

    def record(self, entry, ignoreTSC=False, dosave=True, loadtimer=False):
        if entry in self.timer_list:
            return None
        entry.timeChanged()
        self.timer_list.append(entry)
        self.timer_list.sort(key=lambda t: t.begin)
        return None

    def removeEntry(self, entry):
        entry.repeated = 0
        entry.autoincrease = False
        if entry in self.timer_list:
            self.timer_list.remove(entry)
        if entry in self.processed_timers:
            self.processed_timers.remove(entry)

    def timeChanged(self, entry):
        entry.timeChanged()
        if entry in self.timer_list:
            self.timer_list.sort(key=lambda t: t.begin)
