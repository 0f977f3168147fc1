from Components.GUIComponent import GUIComponent
from Components.VariableText import VariableText
from enigma import eLabel


class Label(VariableText, GUIComponent):
    GUI_WIDGET = eLabel

    def __init__(self, text=""):
        GUIComponent.__init__(self)
        VariableText.__init__(self)
        self.setText(text)

    def getSize(self):
        s = self.instance.calculateSize()
        return s.width(), s.height()


class MultiColorLabel(Label):
    def setForegroundColorNum(self, x):
        self.foreground_num = x

    def setBackgroundColorNum(self, x):
        self.background_num = x
