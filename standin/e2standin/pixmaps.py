"""Pixmaps of the stand-in: what LoadPixmap and ePicLoad hand out."""
import os

try:
    from PIL import Image
except ImportError:  # pixels are optional; sizes come from the file header then
    Image = None


class gPixmap(object):
    """A decoded picture. `image` is a Pillow RGBA image when Pillow is there."""

    def __init__(self, width, height, image=None, source=None):
        self._w = width
        self._h = height
        self.image = image
        self.source = source

    def size(self):
        from enigma import eSize
        return eSize(self._w, self._h)

    def __deref__(self):
        return self

    def __repr__(self):
        return "<gPixmap %dx%d %s>" % (self._w, self._h, self.source or "")


def _png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def load_file(path, width=0, height=0):
    """The pixmap of an image file, scaled to width x height when both are given;
    None when the file is missing or not a picture."""
    if not os.path.isfile(path):
        return None
    if Image is not None:
        try:
            img = Image.open(path)
            img.load()
        except Exception:
            return None
        img = img.convert("RGBA")
        if width > 0 and height > 0:
            img = img.resize((width, height))
        return gPixmap(img.width, img.height, img, path)
    size = _png_size(path)
    if size is None:
        return None
    return gPixmap(width or size[0], height or size[1], None, path)
