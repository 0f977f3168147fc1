class Source(object):
    """A data source of the skin's renderers; `changed` tells them to redraw."""

    def __init__(self):
        self.downstream_elements = []
        self.changed_args = []

    def changed(self, what):
        self.changed_args.append(what)
        for d in self.downstream_elements:
            d.changed(what)

    def execBegin(self):
        pass

    def execEnd(self):
        pass

    def onShow(self):
        pass

    def onHide(self):
        pass

    def destroy(self):
        pass


CHANGED_DEFAULT, CHANGED_ALL, CHANGED_CLEAR, CHANGED_SPECIFIC, CHANGED_POLL = range(5)
