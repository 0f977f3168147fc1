"""Geometry and font types of the host core."""

_INT_MIN, _INT_MAX = -2 ** 31, 2 ** 31 - 1


def _cdiv(a, b):
    """C integer division: truncates toward zero."""
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def _c_int(v, what):
    """v as the binding's C int: a Python int (bool too), in range; floats,
    strings and None are refused as the box refuses them."""
    if not isinstance(v, int):
        raise TypeError("%s: an integer is needed, got %s" % (what, type(v).__name__))
    if not _INT_MIN <= v <= _INT_MAX:
        raise OverflowError("%s: %d does not fit a C int" % (what, v))
    return int(v)


def _c_bool(v, what):
    """v as the binding's C bool: the image is built without the legacy bool
    conversion, so only True and False pass; an int 0/1 is refused."""
    if v is not True and v is not False:
        raise TypeError("%s: a bool is needed, got %s" % (what, type(v).__name__))
    return v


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
        self._x = _c_int(x, "ePoint.setX()")

    def setY(self, y):
        self._y = _c_int(y, "ePoint.setY()")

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
        self._w = _c_int(w, "eSize.setWidth()")

    def setHeight(self, h):
        self._h = _c_int(h, "eSize.setHeight()")

    def isNull(self):
        return self._w == 0 and self._h == 0

    def isEmpty(self):
        return self._w < 1 or self._h < 1

    def isValid(self):
        return self._w >= 0 and self._h >= 0

    def transpose(self):
        self._w, self._h = self._h, self._w

    def expandedTo(self, other):
        return eSize(max(self._w, other.width()), max(self._h, other.height()))

    def boundedTo(self, other):
        return eSize(min(self._w, other.width()), min(self._h, other.height()))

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

    def bottomRight(self):
        return ePoint(self.x2, self.y2)

    def topRight(self):
        return ePoint(self.x2, self.y1)

    def bottomLeft(self):
        return ePoint(self.x1, self.y2)

    # the last pixel that is still inside
    def bottomRight1(self):
        return ePoint(self.x2 - 1, self.y2 - 1)

    def topRight1(self):
        return ePoint(self.x2 - 1, self.y1)

    def bottomLeft1(self):
        return ePoint(self.x1, self.y2 - 1)

    def center(self):
        return ePoint(_cdiv(self.x1 + self.x2, 2), _cdiv(self.y1 + self.y2, 2))

    # one edge only: the opposite edge stays, so the size changes
    def setLeft(self, v):
        self.x1 = _c_int(v, "eRect.setLeft()")

    def setTop(self, v):
        self.y1 = _c_int(v, "eRect.setTop()")

    def setRight(self, v):
        self.x2 = _c_int(v, "eRect.setRight()")

    def setBottom(self, v):
        self.y2 = _c_int(v, "eRect.setBottom()")

    setX = setLeft
    setY = setTop

    def setWidth(self, w):
        self.x2 = self.x1 + _c_int(w, "eRect.setWidth()")

    def setHeight(self, h):
        self.y2 = self.y1 + _c_int(h, "eRect.setHeight()")

    def setSize(self, size):
        self.x2 = self.x1 + size.width()
        self.y2 = self.y1 + size.height()

    def setCoords(self, x1, y1, x2, y2):
        self.x1, self.y1, self.x2, self.y2 = (_c_int(v, "eRect.setCoords()") for v in (x1, y1, x2, y2))

    def moveTopLeft(self, p):
        self.moveBy(p.x() - self.x1, p.y() - self.y1)

    def moveBottomRight(self, p):
        self.moveBy(p.x() - self.x2, p.y() - self.y2)

    def moveTopRight(self, p):
        self.moveBy(p.x() - self.x2, p.y() - self.y1)

    def moveBottomLeft(self, p):
        self.moveBy(p.x() - self.x1, p.y() - self.y2)

    def moveCenter(self, p):
        c = self.center()
        self.moveBy(p.x() - c.x(), p.y() - c.y())

    def normalize(self):
        if self.x2 < self.x1:
            self.x1, self.x2 = self.x2, self.x1
        if self.y2 < self.y1:
            self.y1, self.y2 = self.y2, self.y1

    def intersects(self, r):
        return (max(self.x1, r.x1) < min(self.x2, r.x2) and
                max(self.y1, r.y1) < min(self.y2, r.y2))

    def intersect(self, r):
        out = eRect()
        out.x1, out.y1 = max(self.x1, r.x1), max(self.y1, r.y1)
        out.x2, out.y2 = min(self.x2, r.x2), min(self.y2, r.y2)
        return out

    def unite(self, r):
        if not self.valid() or self.empty():
            return eRect(r.x1, r.y1, r.width(), r.height())
        if not r.valid() or r.empty():
            return eRect(self.x1, self.y1, self.width(), self.height())
        out = eRect()
        out.x1, out.y1 = min(self.x1, r.x1), min(self.y1, r.y1)
        out.x2, out.y2 = max(self.x2, r.x2), max(self.y2, r.y2)
        return out

    def scale(self, x_n, x_d, y_n, y_d):
        self.x1 = _cdiv(self.x1 * x_n, x_d)
        self.x2 = _cdiv(self.x2 * x_n, x_d)
        self.y1 = _cdiv(self.y1 * y_n, y_d)
        self.y2 = _cdiv(self.y2 * y_n, y_d)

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
        x, y, w, h = (_c_int(a, "eRect.setRect()") for a in (x, y, w, h))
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
        if not isinstance(family, str) or \
                not isinstance(pointSize, (int, float)):
            raise TypeError("gFont(): a face name and a number of pixels are needed")
        self.family = family
        self.pointSize = int(pointSize)  # pixels; a float is truncated

    def __repr__(self):
        return "gFont(%r, %d)" % (self.family, self.pointSize)
