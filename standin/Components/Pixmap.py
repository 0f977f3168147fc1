from Components.GUIComponent import GUIComponent
from enigma import ePixmap


class Pixmap(GUIComponent):
    GUI_WIDGET = ePixmap

    def getSize(self):
        s = self.instance.size()
        return s.width(), s.height()

    def setPixmap(self, ptr):
        self.pixmap = ptr
        self.instance.setPixmap(ptr)


class MultiPixmap(Pixmap):
    def setPixmapNum(self, x):
        self.pixmap_num = x
