"""Stand-in of the host's GUIComponent: the base of every widget-backed component."""
import skin as _skin
from enigma import ePoint, eSize


class GUIComponent(object):
    """The component's widget (`instance`) exists from layout on; before that
    show/hide/move only record what to do."""

    SHOWN = 0
    HIDDEN = 1

    def __init__(self):
        self.instance = None
        self.onVisibilityChange = []
        self.__visible = 0
        self.visible = 1
        self.skinAttributes = []
        self.deprecationInfo = None

    def execBegin(self):
        pass

    def execEnd(self):
        pass

    def onShow(self):
        pass

    def onHide(self):
        pass

    def destroy(self):
        self.__dict__.clear()

    def applySkin(self, desktop, parent):
        if not self.visible:
            self.instance.hide()
        if not self.skinAttributes:
            return False
        _skin.applyAllAttributes(self.instance, desktop, self.skinAttributes, parent.scale)
        return True

    def move(self, x, y=None):
        if y is None:
            self.instance.move(x)
        else:
            self.instance.move(ePoint(int(x), int(y)))

    def resize(self, x, y=None):
        self.width = x
        self.height = y
        if y is None:
            self.instance.resize(x)
        else:
            self.instance.resize(eSize(int(x), int(y)))

    def setZPosition(self, z):
        self.instance.setZPosition(z)

    # As the host: a show or hide that does not change the flag does nothing,
    # not even a call to the widget.
    def show(self):
        if self.__visible:
            return
        self.__visible = 1
        if self.instance is not None:
            self.instance.show()
        for fn in self.onVisibilityChange:
            fn(True)

    def hide(self):
        if not self.__visible:
            return
        self.__visible = 0
        if self.instance is not None:
            self.instance.hide()
        for fn in self.onVisibilityChange:
            fn(False)

    def getVisible(self):
        return self.__visible

    def setVisible(self, visible):
        if visible:
            self.show()
        else:
            self.hide()

    visible = property(getVisible, setVisible)

    def setPosition(self, x, y):
        self.instance.move(ePoint(int(x), int(y)))

    def getPosition(self):
        p = self.instance.position()
        return p.x(), p.y()

    def getWidth(self):
        return self.width

    def getHeight(self):
        return self.height

    position = property(getPosition, setPosition)

    def GUIcreate(self, parent):
        self.instance = self.createWidget(parent)
        self.postWidgetCreate(self.instance)

    def GUIdelete(self):
        self.preWidgetRemove(self.instance)
        self.instance = None

    def postWidgetCreate(self, instance):
        pass

    def preWidgetRemove(self, instance):
        pass

    def createWidget(self, parent):
        return self.GUI_WIDGET(parent)
