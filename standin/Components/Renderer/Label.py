from Components.Renderer.Renderer import Renderer
from enigma import eLabel


class Label(Renderer):
    """Shows its source's text."""
    GUI_WIDGET = eLabel

    def connect(self, source):
        Renderer.connect(self, source)
        self.changed((self.CHANGED_DEFAULT,))

    def postWidgetCreate(self, instance):
        self.changed((self.CHANGED_DEFAULT,))

    def changed(self, what):
        if self.instance is None:
            return
        if what[0] == self.CHANGED_CLEAR:
            self.instance.setText("")
        else:
            self.instance.setText(self.source.text or "")
