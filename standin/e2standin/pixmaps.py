"""Picture files as the stand-in reads them, for the host's pixmaps (what
LoadPixmap and the widgets hand out as enigma's gPixmap)."""
import os

try:
    from PIL import Image
except ImportError:  # pixels are optional; sizes come from the file header then
    Image = None


def _png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def read_file(path, width=0, height=0):
    """(width, height, image) of an image file, scaled to width x height when
    both are given; image is a Pillow RGBA image, or None without Pillow. None
    when the file is missing or not a picture."""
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
        return img.width, img.height, img
    size = _png_size(path)
    if size is None:
        return None
    return width or size[0], height or size[1], None
