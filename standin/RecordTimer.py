"""Stand-in of the host's record timers: the timer list the guide reads and
changes (record, removeEntry, isInTimer), kept in memory."""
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
        self.end = int(end)
        if checkOldTimers and self.begin < time.time() - 1209600:
            self.begin = int(time.time())
        if self.end < self.begin:
            self.end = self.begin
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

    def setRepeated(self, day):
        self.repeated |= 2 ** day

    def resetRepeated(self):
        self.repeated = 0

    def shouldSkip(self):
        return self.disabled or self.end <= time.time() and not self.repeated

    def getNextActivation(self):
        if self.state == self.StateEnded or self.state == self.StateRunning:
            return self.end
        return self.start_prepare if self.state == self.StateWaiting else self.begin

    def setAutoincreaseEnd(self, entry=None):
        if not self.autoincrease:
            return False
        new_end = int(time.time()) + self.autoincreasetime if entry is None else entry.begin - 30
        if new_end <= time.time():
            return False
        self.end = new_end
        return True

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


def _service_key(text):
    # the type, flags, eight data words and path: a name after them does not count
    return ":".join(text.split(":")[:11])


def _overlap_kind(begin, end, tb, te):
    """(kind, seconds) of how the timer [tb, te] lies on the event [begin, end]:
    1 covers its last part, 2 all of it, 3 lies inside it, 4 covers its first part."""
    if tb <= begin:
        if te >= end:
            return 2, end - begin
        return 4, te - begin
    if tb < end:
        if te >= end:
            return 1, end - tb
        return 3, te - tb
    return 0, 0


class RecordTimer(object):
    # How many recordings may run at once before record() reports a conflict;
    # None: no limit (tests that need conflicts set a number).
    tuner_count = None

    def __init__(self):
        self.timer_list = []
        self.processed_timers = []
        self.fallback_timer_list = []
        self.on_state_change = []
        self.saved = 0

    def getAllTimersList(self):
        return self.timer_list + self.fallback_timer_list

    def saveTimer(self):
        self.saved += 1

    def _sort(self):
        self.timer_list.sort(key=lambda t: t.getNextActivation())

    def _conflicts(self, entry):
        if self.tuner_count is None or entry.justplay or entry.disabled:
            return None
        others = [t for t in self.timer_list
                  if not t.justplay and not t.disabled and t.begin < entry.end and entry.begin < t.end]
        services = {_service_key(str(t.service_ref)) for t in others}
        services.add(_service_key(str(entry.service_ref)))
        if len(services) <= self.tuner_count:
            return None
        return [entry] + others

    def _double(self, entry):
        if not entry.service_ref.ref.valid():
            return False
        if entry in self.timer_list:
            return True
        key = _service_key(str(entry.service_ref))
        for t in self.timer_list:
            if t.justplay and not entry.justplay:
                continue  # a zap timer does not cover a recording
            if _service_key(str(t.service_ref)) == key and t.begin <= entry.begin and \
                    t.end >= entry.end:
                return True
        return False

    def record(self, entry, ignoreTSC=False, dosave=True, loadtimer=False):
        # the conflict check comes first; only a timer without conflict is
        # checked for being a double
        answer = None
        conflicts = self._conflicts(entry)
        if conflicts:
            if not ignoreTSC:
                return conflicts
            if not dosave and loadtimer:
                entry.disabled = True
                answer = conflicts
        elif self._double(entry):
            return None  # a double: looks like success, adds nothing
        # two timers never begin in the same second
        begins = {t.begin for t in self.timer_list}
        while entry.begin in begins:
            entry.begin += 1
        entry.timeChanged()
        if entry.disabled:
            self.processed_timers.append(entry)
        else:
            self.timer_list.append(entry)
            self._sort()
        if dosave:
            self.saveTimer()
        return answer

    def removeEntry(self, entry):
        entry.repeated = 0
        entry.autoincrease = False
        entry.abort()
        if entry.state != entry.StateRunning and entry in self.timer_list:
            self.timer_list.remove(entry)  # a running one ends at its next activation
        if entry in self.processed_timers:
            self.processed_timers.remove(entry)
        self.saveTimer()

    def cleanup(self):
        """Forgets the timers that have ended; the disabled ones stay listed."""
        self.processed_timers = [t for t in self.processed_timers if t.disabled]
        self.saveTimer()

    def isInTimer(self, eventid, begin, duration, service, disabledTimers=False):
        """None, or (seconds of the first match, [types]) for the timers of the
        service (a reference string) that overlap the event; the id is not used."""
        if disabledTimers:
            timers = [t for t in self.processed_timers if t.disabled]
        else:
            timers = self.getAllTimersList()
        key = _service_key(service)
        tolerant = not config.recording.margin_before.value and not config.recording.margin_after.value
        end = begin + duration
        answer = None
        for t in timers:
            if _service_key(t.service_ref.ref.toString()) != key:
                continue
            tb, te = t.begin, t.end
            if not t.repeated and tolerant:
                # without margins an edge within a minute still counts as the event's
                if 0 < end - te <= 59:
                    te = end
                elif 0 < tb - begin <= 59:
                    tb = begin
            offset = 0
            if t.justplay:
                offset = 30 if t.pipzap and not t.repeated else 5
            if t.always_zap:
                offset = 10
            repeated = t.repeated
            if repeated and t.disabled and t.isRunning():
                repeated = 0
                offset += 15
            if repeated:
                offset += 15
                day = time.localtime(begin)
                if not repeated & (1 << day.tm_wday):
                    continue
                tl = time.localtime(tb)
                start_of_day = time.mktime((day.tm_year, day.tm_mon, day.tm_mday, 0, 0, 0, 0, 0, -1))
                shift = start_of_day + tl.tm_hour * 3600 + tl.tm_min * 60 + tl.tm_sec - tb
                tb, te = tb + shift, te + shift
            kind, seconds = _overlap_kind(begin, end, tb, te)
            if seconds <= 0:
                continue
            kind += offset
            if kind % 5 == 2:
                return (seconds, [kind])
            if answer is None:
                answer = (seconds, [kind])
            elif kind not in answer[1]:
                answer[1].append(kind)
        return answer

    def timeChanged(self, entry):
        """After a queued timer's times or state were edited: it is taken out of
        its list and queued again; one that is in neither list is left alone."""
        entry.timeChanged()
        if entry.state == entry.StateEnded and entry in self.processed_timers:
            self.processed_timers.remove(entry)
            entry.state = entry.StateWaiting
        elif entry in self.timer_list:
            self.timer_list.remove(entry)
        else:
            return
        if entry.shouldSkip() or entry.state == entry.StateEnded or \
                (entry.state == entry.StateWaiting and entry.disabled):
            self.processed_timers.append(entry)
            entry.state = entry.StateEnded
        else:
            self.timer_list.append(entry)
            self._sort()
