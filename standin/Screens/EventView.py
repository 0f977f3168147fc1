"""Stand-in of the host's event view screens."""
from time import localtime, strftime

from Components.ActionMap import ActionMap
from Components.Label import Label
from Components.ScrollLabel import ScrollLabel
from Components.Sources.Event import Event
from Components.Sources.ServiceEvent import ServiceEvent
from Components.Sources.StaticText import StaticText
from Screens.Screen import Screen


class EventViewBase(object):
    """A mixin, not a Screen: combined with Screen, which must be initialised first.

    GREEN adds a timer for the shown event (TimerEntry, then the record timer
    list, TimerSanityConflict when it conflicts), or, when the event already
    has one, offers "Delete timer" / "Edit timer" in a ChoiceBox. YELLOW asks
    the similar-events callback for a partial-title search of the event's
    title; INFO/MENU offer the installed event-info plug-ins."""
    EMPTY, ADD_TIMER, REMOVE_TIMER = 0, 1, 2

    def __init__(self, event, Ref, callback=None, similarEPGCB=None, parent=None):
        self.similarEPGCB = similarEPGCB
        self.cbFunc = callback
        if similarEPGCB is not None:
            # Whether the event has similar broadcasts is looked up a moment
            # after it is shown; RED offers them only once "Similar" is set.
            from enigma import eTimer
            self.SimilarBroadcastTimer = eTimer()
            self.SimilarBroadcastTimer.callback.append(self.getSimilarEvents)
            # On a box the timer goes with the screen.
            self.onClose.append(self.SimilarBroadcastTimer.stop)
        else:
            self.SimilarBroadcastTimer = None
        self.currentService = Ref
        self.isRecording = (not Ref.ref.flags & 1) and bool(Ref.ref.getPath())
        self.event = event
        self["Service"] = ServiceEvent()
        self["Event"] = Event()
        self["epg_eventname"] = Label()
        self["epg_description"] = Label()
        self["FullDescription"] = ScrollLabel()
        self["datetime"] = Label()
        self["channel"] = Label()
        self["duration"] = Label()
        self["key_red"] = StaticText("")
        self["key_green"] = StaticText("")
        # YELLOW lists the broadcasts whose title holds this one's (a partial
        # search through similarEPGCB), so it has a caption when that is given
        self["key_yellow"] = StaticText(_("Partial") if similarEPGCB is not None else "")
        self["key_blue"] = StaticText("")
        self.key_green_choice = self.EMPTY
        self.fallbackTimer = None
        self["actions"] = ActionMap(["OkCancelActions", "EventViewActions"], {
            "cancel": self.close,
            "ok": self.close,
            "pageUp": self.pageUp,
            "pageDown": self.pageDown,
            "prevEvent": self.prevEvent,
            "nextEvent": self.nextEvent,
            "timerAdd": self.timerAdd,
            "openSimilarList": self.openSimilarList,
            "openPartialList": self.openPartialList,
            "contextMenu": self.contextMenu,
        }, 1)
        # The host fills the view once its widgets exist.
        self.onLayoutFinish.append(self.onCreate)

    def onCreate(self):
        self.setService(self.currentService)
        self.setEvent(self.event)

    def prevEvent(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, -1)

    def nextEvent(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, +1)

    def pageUp(self):
        self["FullDescription"].pageUp()

    def pageDown(self):
        self["FullDescription"].pageDown()

    def setService(self, service):
        self.currentService = service
        self["Service"].newService(service.ref)
        self["channel"].setText(service.getServiceName())

    def openSimilarList(self):
        if self.similarEPGCB is not None and self["key_red"].getText():
            id = self.event and self.event.getEventId()
            refstr = str(self.currentService)
            if id is not None:
                self.similarEPGCB(id, refstr)

    def openPartialList(self):
        # Only with a shown event that has a name: past a row's last event the
        # view holds None (setEvent(None) keeps the old texts).
        event = self.event and self.event.getEventName()
        if self.similarEPGCB is not None and event:
            self.similarEPGCB(event, None)

    def eventInfoPlugins(self):
        """(name, fnc) of every WHERE_EVENTINFO plug-in whose function takes
        neither `servicelist` nor `selectedevent`: none on this box."""
        return []

    def contextMenu(self):
        # the plug-ins in a ChoiceBox; the chosen one is called for the event
        menu = self.eventInfoPlugins()
        if not self.event or not menu:
            return
        event, service = self.event, self.currentService

        def chosen(choice):
            if choice:
                choice[1](session=self.session, service=service, event=event,
                          eventName=event.getEventName())

        from Screens.ChoiceBox import ChoiceBox
        self.session.openWithCallback(chosen, ChoiceBox, title=event.getEventName(), list=menu)

    def getSimilarEvents(self):
        if not self.event:
            return
        from enigma import eEPGCache
        refstr = str(self.currentService)
        ret = eEPGCache.getInstance().search(("NB", 100, eEPGCache.SIMILAR_BROADCASTINGS_SEARCH,
                                              refstr, self.event.getEventId()))
        if ret is not None:
            self["key_red"].setText(_("Similar"))

    # ---- GREEN: the event's timer ----------------------------------------------

    def _timerForEvent(self):
        event = self.event
        if event is None:
            return None
        eventid = event.getEventId()
        begin = event.getBeginTime()
        end = begin + event.getDuration()
        refstr = ":".join(self.currentService.ref.toString().split(":")[:11])
        for timer in self.session.nav.RecordTimer.getAllTimersList():
            same = ":".join(timer.service_ref.ref.toString().split(":")[:11]) == refstr
            if same and timer.eit == eventid and (begin < timer.begin <= end
                                                   or timer.begin <= begin <= timer.end):
                return timer
        return None

    def _setGreen(self):
        if self.isRecording or self.event is None:
            self["key_green"].setText("")
            self.key_green_choice = self.EMPTY
        elif self._timerForEvent() is not None:
            self["key_green"].setText(_("Change timer"))
            self.key_green_choice = self.REMOVE_TIMER
        else:
            self["key_green"].setText(_("Add timer"))
            self.key_green_choice = self.ADD_TIMER

    def timerAdd(self):
        if self.isRecording or self.event is None:
            return
        timer = self._timerForEvent()
        if timer is not None:
            from Screens.ChoiceBox import ChoiceBox
            menu = [(_("Delete timer"), "delete"), (_("Edit timer"), "edit")]

            def timerAction(choice):
                if choice is None:
                    return
                if choice[1] == "delete":
                    self.session.nav.RecordTimer.removeEntry(timer)
                    self._setGreen()
                else:
                    from Screens.TimerEntry import TimerEntry
                    self.session.openWithCallback(self.finishedEdit, TimerEntry, timer)

            title = _("Attention, this is repeated timer!\n") if timer.repeated else ""
            self.session.openWithCallback(
                timerAction, ChoiceBox,
                title=title + _("Select action for timer '%s'.") % timer.name,
                list=menu, keys=["red", "green"])
        else:
            from RecordTimer import RecordTimerEntry, parseEvent
            from Screens.TimerEntry import TimerEntry
            entry = RecordTimerEntry(self.currentService, *parseEvent(self.event),
                                     checkOldTimers=True)
            self.session.openWithCallback(self.finishedAdd, TimerEntry, entry)

    def finishedEdit(self, answer):
        if answer[0]:
            timers = self.session.nav.RecordTimer
            timers.timeChanged(answer[1])
        self._setGreen()

    def finishedAdd(self, answer):
        if answer[0]:
            entry = answer[1]
            timers = self.session.nav.RecordTimer
            conflicts = timers.record(entry)
            if conflicts is not None:
                for x in conflicts:
                    if x.setAutoincreaseEnd(entry):
                        timers.timeChanged(x)
                conflicts = timers.record(entry)
                if conflicts is not None:
                    from Screens.TimerEdit import TimerSanityConflict
                    self.session.openWithCallback(self.finishSanityCorrection,
                                                  TimerSanityConflict, conflicts)
                    return
        self._setGreen()

    def finishSanityCorrection(self, answer):
        self.finishedAdd(answer)

    def setEvent(self, event):
        self.event = event
        self["Event"].newEvent(event)
        self._setGreen()
        if event is None:
            return
        if self.similarEPGCB is not None:
            self["key_red"].setText("")
            self.SimilarBroadcastTimer.start(400, True)
        self["epg_eventname"].setText(event.getEventName())
        self["epg_description"].setText(event.getShortDescription())
        self["FullDescription"].setText(event.getExtendedDescription())
        begin = event.getBeginTime()
        end = begin + event.getDuration()
        self["datetime"].setText("%s - %s" % (strftime(_("%a %d.%m. %H:%M"), localtime(begin)),
                                              strftime("%H:%M", localtime(end))))
        self["duration"].setText(_("%d min") % (event.getDuration() // 60))


class EventViewSimple(Screen, EventViewBase):
    def __init__(self, session, Event, Ref, callback=None, similarEPGCB=None, parent=None):
        Screen.__init__(self, session, parent)
        self.skinName = "EventView"
        EventViewBase.__init__(self, Event, Ref, callback, similarEPGCB, parent)


class EventViewEPGSelect(Screen, EventViewBase):
    def __init__(self, session, Event, Ref, callback=None, singleEPGCB=None, multiEPGCB=None,
                 similarEPGCB=None, parent=None):
        Screen.__init__(self, session, parent)
        self.skinName = "EventView"
        EventViewBase.__init__(self, Event, Ref, callback, similarEPGCB, parent)
        self["key_yellow"].setText(_("Single EPG"))
        self["key_blue"].setText(_("Multi EPG"))
        self.singleEPGCB = singleEPGCB
        self.multiEPGCB = multiEPGCB
        self["epgactions"] = ActionMap(["EventViewEPGActions"], {
            "openSingleServiceEPG": self.openSingleEPG,
            "openMultiServiceEPG": self.openMultiEPG,
        })

    # The view hides, hands over to the EPG and closes (with no value).
    def openSingleEPG(self):
        self.hide()
        self.singleEPGCB()
        self.close()

    def openMultiEPG(self):
        self.hide()
        self.multiEPGCB()
        self.close()
