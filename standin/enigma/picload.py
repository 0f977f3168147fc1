"""The host's picture loader.

A decode fills a box of the size set with setPara (or given to startDecode):
the picture is scaled into it (keeping its aspect unless the aspect pair is
0), centred, and the rest is background. Synchronous decodes are done at once;
asynchronous ones finish on the main loop, which then emits PictureData(info).
Each result is handed out once by getData().
"""
import os

from e2standin import FatalError, box, mainloop
from .geometry import _c_bool
from .pixmap import gPixmap
from .signal import Signal

try:
    from PIL import Image
except ImportError:  # sizes only, then
    Image = None


def _kind(path):
    try:
        with open(path, "rb") as f:
            head = f.read(64)
    except (OSError, IOError, TypeError, ValueError):
        return None
    if head.startswith(b"\x89PNG"):
        return "png"
    if head.startswith(b"\xff\xd8"):
        return "jpg"
    if head.startswith(b"BM"):
        return "bmp"
    if head.startswith(b"GIF8"):
        return "gif"
    if path.endswith(".svg") or b"<svg" in head:
        return "svg"
    return None


class ePicLoad(object):
    def __init__(self):
        self._picture_data = Signal()
        self._max_x = 0
        self._max_y = 0
        self._aspect = (1, 1)
        self._use_cache = 0
        self._resize_type = 1
        self._background = 0
        self._auto_orient = 0
        self._result = None
        self._pending = None
        self._worker = False

    @property
    def PictureData(self):
        return self._picture_data

    def setPara(self, *args):
        if len(args) == 1:
            seq = args[0]
        elif len(args) == 8:
            seq = args
        else:
            raise TypeError("setPara() takes a sequence or 8 arguments")
        if isinstance(seq, (str, bytes)) or not hasattr(seq, "__getitem__") or \
                not hasattr(seq, "__len__") or len(seq) < 7:
            return 0
        for i in range(4):
            if not isinstance(seq[i], int):
                # read with PyLong_AsLong: a float (or None) leaves a Python
                # error set behind the call on a box
                raise SystemError("setPara(): item %d is %s, not an int"
                                  % (i, type(seq[i]).__name__))
        self._max_x = seq[0]
        self._max_y = seq[1]
        self._aspect = (seq[2], seq[3])
        self._use_cache = seq[4]
        self._resize_type = seq[5]
        bg = seq[6]
        if not isinstance(bg, str):
            # the box takes the item's string without a check: a null pointer
            raise FatalError("ePicLoad.setPara(): the background is %s, not a string "
                             "(a box crashes here)" % type(bg).__name__)
        if len(bg) == 9 and bg.startswith("#"):
            try:
                self._background = int(bg[1:], 16) | 0xFF000000
            except ValueError:
                pass
        self._auto_orient = seq[7] if len(seq) > 7 else 0
        return 1

    def _target(self, x, y):
        if x > 0:
            return x, y
        return self._max_x, self._max_y

    def _decode(self, path, w, h):
        """The pixmap of the file in a w x h box, or None."""
        if Image is None:
            return gPixmap(w, h, None, path)
        try:
            img = Image.open(path)
            img.load()
            img = img.convert("RGBA")
        except Exception:
            if path.endswith(".svg"):
                return gPixmap(w, h, None, path)
            return None
        # enigma colours count alpha 00 as opaque
        argb = self._background
        alpha = 255 - ((argb >> 24) & 0xFF)
        canvas = Image.new("RGBA", (w, h), ((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, alpha))
        num, den = self._aspect
        if den == 0 or num == 0:
            sw, sh = w, h
        else:
            scale = min(float(w) / img.width, float(h) / img.height)
            sw, sh = max(1, int(img.width * scale)), max(1, int(img.height * scale))
        method = Image.BILINEAR if self._resize_type == 1 else Image.NEAREST
        img = img.resize((sw, sh), method)
        canvas.alpha_composite(img, ((w - sw) // 2, (h - sh) // 2))
        return gPixmap(w, h, canvas, path)

    def startDecode(self, filename, x=0, y=0, *rest):
        # the fourth parameter is called async on a box, which no Python call
        # can name: it is passed by position or not at all
        if len(rest) > 1:
            raise TypeError("startDecode() takes at most 4 arguments")
        async_ = _c_bool(rest[0], "ePicLoad.startDecode() async flag") if rest else True
        x, y = int(x), int(y)
        w, h = self._target(x, y)
        if not async_:
            # a refused or failed decode leaves nothing for getData()
            self._result = None
        if w <= 0 or h <= 0:
            return 1
        path = box.path(filename)
        if _kind(path) is None:
            return 1
        if not async_:
            self._result = self._decode(path, w, h)
            return 0 if self._result is not None else 1
        if self._worker and self._pending is not None:
            # one pending result at a time: the waiting one loses its callback
            self._pending[1] = True
            return 1
        self._worker = True
        job = [None, False]
        self._pending = job

        def finish():
            if job[1]:
                # cancelled: its state goes, and the next decode is accepted
                if self._pending is job:
                    self._pending = None
                return
            self._result = self._decode(path, w, h)
            try:
                kb = (os.path.getsize(path) + 1023) // 1024
            except OSError:
                kb = 0
            self._picture_data.emit("%s\n%d kB\n" % (filename, kb))

        job[0] = mainloop.schedule(0, finish)
        return 0

    getThumbnail = startDecode

    def getData(self):
        result, self._result = self._result, None
        self._pending = None
        return result

    def getInfo(self, filename):
        return [filename, "no Exif"]
