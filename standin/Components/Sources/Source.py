from Components.Element import Element


class Source(Element):
    """A data source of the skin's renderers; `changed` tells them to redraw.
    `changed_args` keeps every change announced, for tests."""

    def __init__(self):
        Element.__init__(self)
        self.changed_args = []

    def changed(self, what):
        self.changed_args.append(what)
        Element.changed(self, what)


CHANGED_DEFAULT, CHANGED_ALL, CHANGED_CLEAR, CHANGED_SPECIFIC, CHANGED_POLL = range(5)
