"""The host's native widgets, as far as Python reaches them: position, size,
visibility and the few setters the plug-in's screens use."""
from .geometry import ePoint, eSize


class eWidget(object):
    def __init__(self, parent=None):
        self._parent = parent
        self._pos = ePoint(0, 0)
        self._size = eSize(-1, -1)
        self._visible = True
        self._lowered = False
        self._z = 0
        self.skin_attributes = {}
        self.children = []
        if parent is not None and hasattr(parent, "children"):
            parent.children.append(self)

    def position(self):
        return ePoint(self._pos.x(), self._pos.y())

    def size(self):
        return eSize(self._size.width(), self._size.height())

    def move(self, pos):
        if pos.x() == self._pos.x() and pos.y() == self._pos.y():
            return
        self._pos = ePoint(pos.x(), pos.y())

    def resize(self, size):
        if size.width() == self._size.width() and size.height() == self._size.height():
            return
        self._size = eSize(size.width(), size.height())
        self._sizeChanged()

    def _sizeChanged(self):
        pass

    def show(self):
        self._visible = True

    def hide(self):
        self._visible = False

    def isVisible(self):
        if not self._visible:
            return False
        return self._parent is None or not hasattr(self._parent, "isVisible") or self._parent.isVisible()

    def setZPosition(self, z):
        self._z = int(z)

    def getParent(self):
        return self._parent

    def getAbsolutePosition(self):
        x, y = self._pos.x(), self._pos.y()
        if isinstance(self._parent, eWidget):
            p = self._parent.getAbsolutePosition()
            x, y = x + p.x(), y + p.y()
        return ePoint(x, y)

    def setTransparent(self, n):
        pass

    def setBackgroundColor(self, c):
        self.background = c

    def clearBackgroundColor(self):
        self.__dict__.pop("background", None)

    def setBorderWidth(self, w):
        self.border_width = w

    def setBorderColor(self, c):
        self.border_color = c

    def setCornerRadius(self, radius, edges):
        self.corner = (radius, edges)

    def lower(self):
        self._lowered = True

    def setFont(self, font):
        self.font = font

    def invalidate(self):
        pass


class eWindow(eWidget):
    def __init__(self, desktop=None, z=0):
        eWidget.__init__(self, None)
        # a top-level window starts hidden; its screen shows it
        self._visible = False
        self.title = ""

    def setTitle(self, title):
        self.title = title


class eLabel(eWidget):
    alignLeft = alignTop = 0
    alignCenter = 1
    alignRight = alignBottom = 2
    alignBlock = 3
    alignBidi = 4

    def __init__(self, parent=None, markedPos=-1):
        eWidget.__init__(self, parent)
        self.text = ""
        self.halign = self.alignBidi
        self.valign = self.alignTop

    def setText(self, text):
        # the binding takes a str only
        if not isinstance(text, str):
            raise TypeError("eLabel.setText(): a str is needed, got %s" % type(text).__name__)
        self.text = text

    def setHAlign(self, a):
        self.halign = a

    def setVAlign(self, a):
        self.valign = a

    def setForegroundColor(self, c):
        self.foreground = c

    def setNoWrap(self, n):
        pass

    def calculateSize(self):
        size = getattr(getattr(self, "font", None), "pointSize", 20)
        return eSize(len(self.text) * size // 2, size + 4)


class ePixmap(eWidget):
    def __init__(self, parent=None):
        eWidget.__init__(self, parent)
        self.pixmap = None
        self.scale = 0
        self.alphatest = 0

    def setPixmap(self, p):
        from .pixmap import gPixmap
        if p is not None and not isinstance(p, gPixmap):
            raise TypeError("ePixmap.setPixmap(): a gPixmap is needed, got %s" % type(p).__name__)
        self.pixmap = p

    def setPixmapFromFile(self, path):
        """Loads at once; with scaling on, at the widget's current size. A file
        that does not load is only logged: the old picture stays."""
        from e2standin import box
        from .pixmap import load_file
        w, h = (self._size.width(), self._size.height()) if self.scale else (0, 0)
        p = load_file(box.path(path), max(0, w), max(0, h))
        if p is None:
            print("[ePixmap] failed to load %s" % path)
            return
        self.pixmap = p

    def setScale(self, s):
        self.scale = s

    def setAlphatest(self, a):
        self.alphatest = a


class eButton(eLabel):
    pass


class _Desktop(eWidget):
    def __init__(self, width, height):
        eWidget.__init__(self, None)
        self._size = eSize(width, height)

    def makeCompatiblePixmap(self, p):
        return p


_desktops = {}


def getDesktop(n=0):
    if n not in _desktops:
        from e2standin import display
        w, h = display.resolution()
        _desktops[n] = _Desktop(w, h) if n == 0 else _Desktop(400, 240)
    return _desktops[n]
