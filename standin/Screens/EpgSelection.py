"""Stand-in of the host's EPG selection screen: its mode from the arguments,
the key captions of that mode, the EPG list, filled once the screen is laid
out (a single service from now on, similar broadcasts of an event, a partial
title search; the multi-service rows are not modelled), and the Event source
following the list's selection. Keys: EXIT hands zapFunc(None, zapback=True)
when there is a zapFunc and closes with closeRecursive (False; True after a
RED zap); OK and INFO open the event view of the selection (the multi list a
single EPG of its service); RED zaps through zapFunc; GREEN adds a timer for
the selected event (TimerEntry; TimerSanityConflict on a conflict) or asks
whether to delete the one it has; YELLOW of the similar list opens the
partial-title list of the event's title; CH+/CH- call bouquetChangeCB(+1|-1,
screen), NEXT/PREVIOUS serviceChangeCB(+1|-1, screen).

The similar and partial lists show, for each event, its weekday, day and
time, a clock when a timer covers it, and its channel: the events share the
title, which the rows leave out."""
import time
from time import localtime, strftime

from Components.EpgList import EPG_TYPE_SINGLE, EPG_TYPE_MULTI, EPG_TYPE_SIMILAR, EPG_TYPE_PARTIAL
from Components.EpgList import EPGList
from Components.MultiContent import MultiContentEntryPixmapAlphaBlend, MultiContentEntryText
from enigma import RT_HALIGN_LEFT, RT_VALIGN_CENTER
from skin import applySkinFactor
from Components.Sources.Event import Event
from Components.Sources.StaticText import StaticText
from Screens.Screen import Screen
from ServiceReference import ServiceReference
from Tools.Directories import SCOPE_CURRENT_SKIN, resolveFilename
from Tools.LoadPixmap import LoadPixmap
from enigma import eEPGCache, eServiceReference


def textColumns(epglist, *columns):
    """A row of an EPG list's build function as the stand-in draws it: texts
    side by side, (share of the width, text, colour) each, left to right."""
    size = epglist.l.getItemSize()
    w, h = size.width(), size.height()
    pad = applySkinFactor(8)
    row, x = [None], pad
    for share, text, color in columns:
        cw = int((w - 2 * pad) * share)
        row.append(MultiContentEntryText(pos=(x, 0), size=(cw - pad, h), font=0,
                                         flags=RT_HALIGN_LEFT | RT_VALIGN_CENTER, text=text,
                                         color=color))
        x += cw
    return row


class EPGSelection(Screen):
    def __init__(self, session, service, zapFunc=None, eventid=None, bouquetChangeCB=None,
                 serviceChangeCB=None, parent=None):
        Screen.__init__(self, session, parent)
        self.bouquetChangeCB = bouquetChangeCB
        self.serviceChangeCB = serviceChangeCB
        self.zapFunc = zapFunc
        self.closeRecursive = False
        self.eventid = eventid
        self["key_red"] = StaticText("")
        self["key_green"] = StaticText("")
        self["key_yellow"] = StaticText("")
        self["key_blue"] = StaticText("")
        self["key_menu"] = StaticText(_("MENU"))
        self["key_info"] = StaticText(_("INFO"))
        self["Event"] = Event()
        if isinstance(service, str) and eventid is not None:
            self.type = EPG_TYPE_SIMILAR
            self.currentService = service
            self["key_yellow"].setText(_("Partial"))
        elif not service and isinstance(eventid, str):
            self.type = EPG_TYPE_PARTIAL
            self.currentService = service
        elif isinstance(service, (eServiceReference, str)):
            self.type = EPG_TYPE_SINGLE
            self.currentService = ServiceReference(service)
            self["key_yellow"].setText(_("Sort A-Z"))
            self["key_blue"].setText(_("Select Channel"))
        else:
            self.type = EPG_TYPE_MULTI
            self.skinName = "EPGSelectionMulti"
            self.services = service
            self.currentService = service
            self["key_yellow"].setText(_("Prev"))
            self["key_blue"].setText(_("Next"))
        # a partial title search lists its results as a similar list does
        list_type = EPG_TYPE_SIMILAR if self.type == EPG_TYPE_PARTIAL else self.type
        self["list"] = EPGList(type=list_type, selChangedCB=self.onSelectionChanged,
                               timer=session.nav.RecordTimer)
        from Components.ActionMap import ActionMap
        self["actions"] = ActionMap(["EPGSelectActions", "OkCancelActions"], {
            "cancel": self.closeScreen,
            "ok": self.eventSelected,
            "timerAdd": self.timerAdd,
            "yellow": self.yellowButtonPressed,
            "blue": self.blueButtonPressed,
            "info": self.infoKeyPressed,
            "red": self.zapTo,
            "menu": self.furtherOptions,
            "nextBouquet": self.nextBouquet,
            "prevBouquet": self.prevBouquet,
            "nextService": self.nextService,
            "prevService": self.prevService,
        })
        self.onLayoutFinish.append(self.onCreate)

    # ---- keys ----------------------------------------------------------------

    def closeScreen(self):
        if self.zapFunc:
            self.zapFunc(None, zapback=True)
        self.close(self.closeRecursive)

    def eventSelected(self):
        if self.type == EPG_TYPE_MULTI:
            event, service = self["list"].getCurrent()
            ref = service and service.ref.toString()
            if ref and event:
                self.session.open(EPGSelection, ref)
        else:
            self.infoKeyPressed()

    def infoKeyPressed(self):
        event, service = self["list"].getCurrent()
        if event is not None:
            from Screens.EventView import EventViewSimple
            self.session.open(EventViewSimple, event, service, self.eventViewCallback,
                              self.openSimilarList)

    def eventViewCallback(self, setEvent, setService, val):
        l = self["list"]
        old = l.getCurrent()
        if val == -1:
            l.moveUp()
        elif val == +1:
            l.moveDown()
        cur = l.getCurrent()
        if cur[0] is None and old[0] is not None:
            cur = old
        setService(cur[1])
        setEvent(cur[0])

    def openSimilarList(self, eventid, refstr):
        self.session.open(EPGSelection, refstr, None, eventid)

    def zapTo(self):
        if self.zapFunc and self["key_red"].getText():
            event, service = self["list"].getCurrent()
            if service is not None:
                self.closeRecursive = True
                self.zapFunc(service.ref, preview=False)
                self.close(self.closeRecursive)

    def nextBouquet(self):
        if self.bouquetChangeCB:
            self.bouquetChangeCB(+1, self)

    def prevBouquet(self):
        if self.bouquetChangeCB:
            self.bouquetChangeCB(-1, self)

    def nextService(self):
        if self.serviceChangeCB:
            self.serviceChangeCB(+1, self)

    def prevService(self):
        if self.serviceChangeCB:
            self.serviceChangeCB(-1, self)

    # ---- GREEN: the selected event's timer ------------------------------------------

    def _timerFor(self, event, service):
        """The timer of the event's own recording on that service, or None."""
        refstr = ":".join(service.ref.toString().split(":")[:11])
        begin, end = event.getBeginTime(), event.getBeginTime() + event.getDuration()
        for timer in self.session.nav.RecordTimer.getAllTimersList():
            if ":".join(timer.service_ref.ref.toString().split(":")[:11]) == refstr and \
                    timer.eit == event.getEventId() and timer.begin < end and begin < timer.end:
                return timer
        return None

    def _setGreen(self, event, service):
        if event is None or service is None or self.type == EPG_TYPE_MULTI:
            self["key_green"].setText("")
        elif self._timerFor(event, service) is not None:
            self["key_green"].setText(_("Change timer"))
        else:
            self["key_green"].setText(_("Add timer"))

    def timerAdd(self):
        event, service = self["list"].getCurrent()
        if event is None or service is None or self.type == EPG_TYPE_MULTI:
            return
        timer = self._timerFor(event, service)
        if timer is not None:
            from Screens.MessageBox import MessageBox
            self.session.openWithCallback(lambda yes: yes and self._removeTimer(timer), MessageBox,
                                          _("Do you really want to delete %s?") % timer.name)
            return
        from RecordTimer import RecordTimerEntry, parseEvent
        from Screens.TimerEntry import TimerEntry
        entry = RecordTimerEntry(service, *parseEvent(event), checkOldTimers=True)
        self.session.openWithCallback(self.finishedAdd, TimerEntry, entry)

    def _removeTimer(self, timer):
        self.session.nav.RecordTimer.removeEntry(timer)
        self._timersChanged()

    def finishedAdd(self, answer):
        if answer[0]:
            timers = self.session.nav.RecordTimer
            conflicts = timers.record(answer[1])
            if conflicts is not None:
                from Screens.TimerEdit import TimerSanityConflict
                self.session.openWithCallback(self.finishedAdd, TimerSanityConflict, conflicts)
        self._timersChanged()

    def _timersChanged(self):
        # the rows' clocks and the green caption follow the timer list
        self["list"].l.invalidate()
        self.onSelectionChanged()

    # The channel choice and the options menu of the host's screen are not
    # modelled; their keys are taken and do nothing here.
    def yellowButtonPressed(self):
        if self.type == EPG_TYPE_SIMILAR:
            event = self["list"].getCurrent()[0]
            if event is not None:
                self.session.open(EPGSelection, None, None, event.getEventName())
            return
        # the single list sorts by title or by time, the highlight staying on its event
        if self.type != EPG_TYPE_SINGLE:
            return
        l = self["list"]
        rows = list(l.l.getList() or [])
        current = l.l.getCurrentSelection()
        by_name = self["key_yellow"].getText() == _("Sort A-Z")
        rows.sort(key=(lambda r: (r[4].lower(), r[2])) if by_name else (lambda r: r[2]))
        self["key_yellow"].setText(_("Sort time") if by_name else _("Sort A-Z"))
        l.l.setList(rows)
        if current in rows:
            l.instance.moveSelectionTo(rows.index(current))
        l.selectionChanged()

    def blueButtonPressed(self):
        pass

    def furtherOptions(self):
        pass

    def onCreate(self):
        l = self["list"]
        cache = eEPGCache.getInstance()
        if self.type == EPG_TYPE_SINGLE:
            self.setTitle(_("Single EPG") + " - " + self.currentService.getServiceName())
            rows = l.queryEPG(["RIBDT", (self.currentService.ref.toString(), 0,
                                         int(time.time()), -1)]) or []
            l.l.setBuildFunc(self._buildSingle)
        elif self.type == EPG_TYPE_SIMILAR:
            self.setTitle(_("Similar EPG"))
            rows = cache.search(("RIBND", 1024, eEPGCache.SIMILAR_BROADCASTINGS_SEARCH,
                                 self.currentService, self.eventid)) or []
            l.l.setBuildFunc(self._buildSimilar)
        elif self.type == EPG_TYPE_PARTIAL:
            self.setTitle(_("Partial EPG"))
            rows = cache.search(("RIBND", 1024, eEPGCache.PARTIAL_TITLE_SEARCH, self.eventid,
                                 eEPGCache.NO_CASE_CHECK)) or []
            l.l.setBuildFunc(self._buildSimilar)
        else:
            self.setTitle(_("Multi EPG"))
            return
        rows = sorted(rows, key=lambda r: r[2])
        l.l.setList(rows)
        if self.type == EPG_TYPE_SINGLE:
            # the single list starts at the first event that has not ended
            now = time.time()
            for i, r in enumerate(rows):
                if r[2] + r[3] > now:
                    l.instance.moveSelectionTo(i)
                    break
        l.selectionChanged()

    def onSelectionChanged(self):
        event, service = self["list"].getCurrent()
        self["Event"].newEvent(event)
        self["key_red"].setText(_("Zap") if self.zapFunc and service is not None else "")
        self._setGreen(event, service)

    def _buildSingle(self, service, eventId, beginTime, duration, EventName):
        t = localtime(beginTime)
        return textColumns(self["list"], (0.18, strftime(_("%a %d.%m."), t), 0xc9d6e8),
                           (0.1, strftime("%H:%M", t), 0xe5b243), (0.72, EventName, None))

    def _buildSimilar(self, service, eventId, beginTime, service_name, duration):
        t = localtime(beginTime)
        row = textColumns(self["list"], (0.1, strftime("%a", t), 0xc9d6e8),
                          (0.2, "%2d.%02d, %02d:%02d" % (t[2], t[1], t[3], t[4]), 0xe5b243),
                          (0.06, "", None), (0.64, service_name, None))
        if self["list"].getClockTypesForEntry(service, eventId, beginTime, duration):
            # the clock stands in the column before the channel
            h = self["list"].l.getItemSize().height()
            clock = row[3]
            size = applySkinFactor(22)
            row.append(MultiContentEntryPixmapAlphaBlend(
                pos=(clock[1], (h - size) // 2), size=(size, size),
                png=LoadPixmap(resolveFilename(SCOPE_CURRENT_SKIN, "skin_default/icons/epgclock.png"),
                               cached=True)))
        return row
