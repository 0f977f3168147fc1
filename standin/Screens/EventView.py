"""Stand-in of the host's event view screens."""
from Components.ActionMap import ActionMap
from Components.Label import Label
from Components.Sources.Event import Event
from Components.Sources.StaticText import StaticText
from Screens.Screen import Screen


class EventViewBase(object):
    """A mixin, not a Screen: combined with Screen, which must be initialised first."""

    def __init__(self, event, Ref, callback=None, similarEPGCB=None, parent=None):
        self.similarEPGCB = similarEPGCB
        self.cbFunc = callback
        self.currentService = Ref
        self.isRecording = (not Ref.ref.flags & 1) and bool(Ref.ref.getPath())
        self.event = event
        self["Event"] = Event()
        self["epg_eventname"] = Label()
        self["epg_description"] = Label()
        self["FullDescription"] = Label()
        self["datetime"] = Label()
        self["channel"] = Label()
        self["duration"] = Label()
        self["key_red"] = StaticText("")
        self["key_green"] = StaticText("")
        self["key_yellow"] = StaticText("")
        self["key_blue"] = StaticText("")
        self["actions"] = ActionMap(["OkCancelActions", "EventViewActions"], {
            "cancel": self.close,
            "ok": self.close,
            "pageUp": self.pageUp,
            "pageDown": self.pageDown,
            "prevEvent": self.prevEvent,
            "nextEvent": self.nextEvent,
        }, 1)
        self.setService(Ref)
        self.setEvent(event)

    def prevEvent(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, -1)

    def nextEvent(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, +1)

    def pageUp(self):
        pass

    def pageDown(self):
        pass

    def setService(self, service):
        self.currentService = service
        self["channel"].setText(service.getServiceName())

    def setEvent(self, event):
        self.event = event
        self["Event"].newEvent(event)
        if event is None:
            return
        self["epg_eventname"].setText(event.getEventName())
        self["epg_description"].setText(event.getShortDescription())
        self["FullDescription"].setText(event.getExtendedDescription())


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
        self["key_yellow"].setText("Single EPG")
        self["key_blue"].setText("Multi EPG")
        self["epgactions"] = ActionMap(["EventViewEPGActions"], {
            "openSingleServiceEPG": singleEPGCB,
            "openMultiServiceEPG": multiEPGCB,
        })
