"""The host's pixmaps (gPixmap): what LoadPixmap, the widgets and the
picture loader hand out."""
from e2standin import pixmaps
from .geometry import eSize


class gPixmap(object):
    """A decoded picture. `image` is a Pillow RGBA image when Pillow is there."""

    def __init__(self, width, height, image=None, source=None):
        self._w = width
        self._h = height
        self.image = image
        self.source = source

    def size(self):
        return eSize(self._w, self._h)

    def __deref__(self):
        return self

    def __repr__(self):
        return "<gPixmap %dx%d %s>" % (self._w, self._h, self.source or "")


def load_file(path, width=0, height=0):
    """The pixmap of an image file, scaled to width x height when both are given;
    None when the file is missing or not a picture."""
    picture = pixmaps.read_file(path, width, height)
    if picture is None:
        return None
    w, h, image = picture
    return gPixmap(w, h, image, path)
