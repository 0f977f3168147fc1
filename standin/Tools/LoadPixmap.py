"""Stand-in of the host's pixmap loader: reads PNG/JPEG files into gPixmap
objects (size known, pixels decoded by Pillow when it is installed)."""
from e2standin import box
from enigma.pixmap import load_file

_cache = {}


def LoadPixmap(path, desktop=None, cached=None, width=0, height=0, scaletoFit=0, align=4):
    if path.endswith(".png") or path.endswith(".jpg") or path.endswith(".svg"):
        if path.endswith(".svg"):
            # the box caches SVGs unless told not to, PNG and JPEG only when told to
            cached = cached is not False
        if cached and path in _cache:
            return _cache[path]
        pix = load_file(box.path(path), width, height)
        if cached and pix is not None:
            _cache[path] = pix
        return pix
    raise Exception("neither .png nor .jpg nor .svg, please fix file extension")
