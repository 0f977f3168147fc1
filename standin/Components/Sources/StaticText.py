from Components.Sources.Source import Source, CHANGED_ALL


class StaticText(Source):
    def __init__(self, text="", filter=lambda s: s):
        Source.__init__(self)
        self.message = text
        self.filter = filter

    def getText(self):
        return self.filter(self.message) if self.message is not None else ""

    def setText(self, text):
        self.message = text
        self.changed((CHANGED_ALL,))

    text = property(getText, setText)

    def getBoolean(self):
        return bool(self.message)

    boolean = property(getBoolean)
