from Components.Sources.Source import Source, CHANGED_ALL, CHANGED_CLEAR


class ServiceEvent(Source):
    """The service (and its current event) shown by a screen's renderers."""

    def __init__(self):
        Source.__init__(self)
        self.service = None

    def getCurrentService(self):
        return self.service

    def getCurrentEvent(self):
        if self.service is None:
            return None
        from enigma import eServiceCenter
        info = eServiceCenter.getInstance().info(self.service)
        getEvent = getattr(info, "getEvent", None)
        return getEvent(self.service) if getEvent is not None else None

    def getInfo(self):
        if self.service is None:
            return None
        from enigma import eServiceCenter
        return eServiceCenter.getInstance().info(self.service)

    event = property(getCurrentEvent)
    info = property(getInfo)

    def newService(self, ref):
        if not self.service or not ref or self.service != ref:
            self.service = ref
            if not ref:
                self.changed((CHANGED_CLEAR,))
            else:
                self.changed((CHANGED_ALL,))
