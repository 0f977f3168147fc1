"""Stand-in of the host's Element: a link of a skin chain source -> converters -> renderer."""


class Element(object):
    CHANGED_DEFAULT, CHANGED_ALL, CHANGED_CLEAR, CHANGED_SPECIFIC, CHANGED_POLL = range(5)

    def __init__(self):
        self.downstream_elements = []
        self.master = None
        self.source = None

    def connect(self, source):
        self.source = source
        source.downstream_elements.append(self)
        self.connectDownstream(self)

    def connectDownstream(self, downstream):
        pass

    def changed(self, *args, **kwargs):
        for d in self.downstream_elements:
            d.changed(*args, **kwargs)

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
