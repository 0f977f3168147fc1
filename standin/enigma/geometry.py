"""Geometry and font types of the host core."""

_INT_MIN, _INT_MAX = -2 ** 31, 2 ** 31 - 1


def _c_int(v, what):
    """v as the binding's C int: a Python int (bool too), in range; floats,
    strings and None are refused as the box refuses them."""
    if not isinstance(v, int):
        raise TypeError("%s: an integer is needed, got %s" % (what, type(v).__name__))
    if not _INT_MIN <= v <= _INT_MAX:
        raise OverflowError("%s: %d does not fit a C int" % (what, v))
    return int(v)


class ePoint(object):
    __slots__ = ("_x", "_y")

    def __init__(self, x=0, y=0):
        self._x = _c_int(x, "ePoint()")
        self._y = _c_int(y, "ePoint()")

    def x(self):
        return self._x

    def y(self):
        return self._y

    def setX(self, x):
        self._x = int(x)

    def setY(self, y):
        self._y = int(y)

    def isNull(self):
        return self._x == 0 and self._y == 0

    def manhattanLength(self):
        return abs(self._x) + abs(self._y)

    def __repr__(self):
        return "ePoint(%d, %d)" % (self._x, self._y)


class eSize(object):
    __slots__ = ("_w", "_h")

    def __init__(self, w=-1, h=-1):
        self._w = _c_int(w, "eSize()")
        self._h = _c_int(h, "eSize()")

    def width(self):
        return self._w

    def height(self):
        return self._h

    def setWidth(self, w):
        self._w = int(w)

    def setHeight(self, h):
        self._h = int(h)

    def isNull(self):
        return self._w == 0 and self._h == 0

    def isEmpty(self):
        return self._w < 1 or self._h < 1

    def isValid(self):
        return self._w >= 0 and self._h >= 0

    def __repr__(self):
        return "eSize(%d, %d)" % (self._w, self._h)


class eRect(object):
    """x1, y1 inclusive; x2, y2 exclusive (right() = x + w)."""
    __slots__ = ("x1", "y1", "x2", "y2")

    def __init__(self, *args):
        if not args:
            self.x1, self.y1, self.x2, self.y2 = 0, 0, -1, -1
        elif len(args) == 4:
            x, y, w, h = (_c_int(a, "eRect()") for a in args)
            self.x1, self.y1, self.x2, self.y2 = x, y, x + w, y + h
        elif len(args) == 2 and isinstance(args[0], ePoint) and isinstance(args[1], eSize):
            p, s = args
            self.x1, self.y1 = p.x(), p.y()
            self.x2, self.y2 = p.x() + s.width(), p.y() + s.height()
        elif len(args) == 2 and isinstance(args[0], ePoint) and isinstance(args[1], ePoint):
            a, b = args
            self.x1, self.y1, self.x2, self.y2 = a.x(), a.y(), b.x(), b.y()
        else:
            raise TypeError("eRect(): expected (), (x, y, w, h), (ePoint, eSize) or (ePoint, ePoint)")

    def left(self):
        return self.x1

    def top(self):
        return self.y1

    def right(self):
        return self.x2

    def bottom(self):
        return self.y2

    x = left
    y = top

    def width(self):
        return self.x2 - self.x1

    def height(self):
        return self.y2 - self.y1

    def size(self):
        return eSize(self.width(), self.height())

    def topLeft(self):
        return ePoint(self.x1, self.y1)

    def empty(self):
        return self.width() <= 0 or self.height() <= 0

    def valid(self):
        return self.x1 <= self.x2 and self.y1 <= self.y2

    def surface(self):
        return self.width() * self.height()

    def moveBy(self, dx, dy=None):
        if dy is None:
            dx, dy = dx.x(), dx.y()
        self.x1 += dx
        self.x2 += dx
        self.y1 += dy
        self.y2 += dy

    def setRect(self, x, y, w, h):
        self.x1, self.y1, self.x2, self.y2 = x, y, x + w, y + h

    def contains(self, *args):
        if len(args) == 2:
            px, py = args
        else:
            p = args[0]
            if isinstance(p, eRect):
                return (self.x1 <= p.x1 and p.x2 <= self.x2 and self.y1 <= p.y1 and p.y2 <= self.y2)
            px, py = p.x(), p.y()
        return self.x1 <= px < self.x2 and self.y1 <= py < self.y2

    @staticmethod
    def emptyRect():
        return eRect(0, 0, 0, 0)

    @staticmethod
    def invalidRect():
        return eRect()

    def __repr__(self):
        return "eRect(%d, %d, %d, %d)" % (self.x1, self.y1, self.width(), self.height())


class gFont(object):
    def __init__(self, family, pointSize):
        self.family = family
        self.pointSize = int(pointSize)

    def __repr__(self):
        return "gFont(%r, %d)" % (self.family, self.pointSize)
