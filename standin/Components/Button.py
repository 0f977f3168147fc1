from Components.GUIComponent import GUIComponent
from Components.VariableText import VariableText
from enigma import eButton


class Button(VariableText, GUIComponent):
    GUI_WIDGET = eButton

    def __init__(self, text="", onClick=[]):
        GUIComponent.__init__(self)
        VariableText.__init__(self)
        self.setText(text)
        self.onClick = onClick

    def push(self):
        for x in self.onClick:
            x()
        return 0

    def enable(self):
        pass

    def disable(self):
        pass
