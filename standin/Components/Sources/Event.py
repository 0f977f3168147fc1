from Components.Sources.Source import Source, CHANGED_ALL, CHANGED_CLEAR


class Event(Source):
    """The event shown by a screen's renderers."""

    def __init__(self):
        Source.__init__(self)
        self.evt = None

    def getCurrentEvent(self):
        return self.evt

    event = property(getCurrentEvent)

    def newEvent(self, event):
        if not self.evt or self.evt != event:
            self.evt = event
            if not event:
                self.changed((CHANGED_CLEAR,))
            else:
                self.changed((CHANGED_ALL,))
