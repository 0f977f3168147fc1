"""Stand-in of the host's EPG list component (the base of the grid list)."""
from Components.GUIComponent import GUIComponent
from enigma import eEPGCache, eListbox, eListboxPythonMultiContent, gFont
from ServiceReference import ServiceReference

EPG_TYPE_SINGLE = 0
EPG_TYPE_MULTI = 1
EPG_TYPE_SIMILAR = 2
EPG_TYPE_PARTIAL = 3


class Rect(object):
    def __init__(self, x, y, width, height):
        self.x = x
        self.y = y
        self.w = width
        self.h = height

    def left(self):
        return self.x

    def top(self):
        return self.y

    def height(self):
        return self.h

    def width(self):
        return self.w

    def __repr__(self):
        return "Rect(%r, %r, %r, %r)" % (self.x, self.y, self.w, self.h)


class EPGList(GUIComponent):
    GUI_WIDGET = eListbox

    def __init__(self, type=EPG_TYPE_SINGLE, selChangedCB=None, timer=None):
        assert type in (EPG_TYPE_SINGLE, EPG_TYPE_MULTI, EPG_TYPE_SIMILAR)
        self.type = type
        self.timer = timer
        self.onSelChanged = []
        if selChangedCB is not None:
            self.onSelChanged.append(selChangedCB)
        GUIComponent.__init__(self)
        self.l = eListboxPythonMultiContent()
        from skin import applySkinFactor
        self.l.setFont(0, gFont("Regular", applySkinFactor(22)))
        self.l.setFont(1, gFont("Regular", applySkinFactor(16)))
        self.epgcache = eEPGCache.getInstance()

    def getEventFromId(self, service, eventid):
        event = None
        if self.epgcache is not None and eventid is not None:
            event = self.epgcache.lookupEventId(service.ref, eventid)
        return event

    def getCurrentChangeCount(self):
        if self.type == EPG_TYPE_MULTI and self.l.getCurrentSelection() is not None:
            return self.l.getCurrentSelection()[0]
        return 0

    def getCurrent(self):
        idx = 0
        if self.type == EPG_TYPE_MULTI:
            idx += 1
        tmp = self.l.getCurrentSelection()
        if tmp is None:
            return (None, None)
        eventid = tmp[idx + 1]
        service = ServiceReference(tmp[idx])
        event = self.getEventFromId(service, eventid)
        return (event, service)

    def moveUp(self):
        self.instance.moveSelection(self.instance.moveUp)

    def moveDown(self):
        self.instance.moveSelection(self.instance.moveDown)

    # Defined without self on a box too: calling them on an instance raises TypeError.
    def connectSelectionChanged(func):
        pass

    def disconnectSelectionChanged(func):
        pass

    def selectionChanged(self):
        for x in self.onSelChanged:
            if x is not None:
                x()

    def postWidgetCreate(self, instance):
        instance.setWrapAround(True)
        instance.selectionChanged.get().append(self.selectionChanged)
        instance.setContent(self.l)

    def preWidgetRemove(self, instance):
        instance.selectionChanged.get().remove(self.selectionChanged)
        instance.setContent(None)

    def getSelectedEventId(self):
        x = self.l.getCurrentSelection()
        return x and x[1]

    def getClockTypesForEntry(self, service, eventId, beginTime, duration):
        if not beginTime:
            return None
        rec = self.timer.isInTimer(eventId, beginTime, duration, service)
        if rec is not None:
            return rec[1]
        return None

    def queryEPG(self, list, buildFunc=None):
        if self.epgcache is not None:
            if buildFunc is not None:
                return self.epgcache.lookupEvent(list, buildFunc)
            return self.epgcache.lookupEvent(list)
        return []
