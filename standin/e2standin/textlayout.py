"""Text as the box lays it out: the lines a text wraps into at a width and
their height, measured with the font file (Pillow). The widgets that page
through text and the screenshots use the same layout, so a page shows whole
lines. Without Pillow the measures are estimates (half the height per
character)."""
try:
    from PIL import ImageFont
except ImportError:
    ImageFont = None

FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
_fonts = {}


def font(path, pixels):
    """The Pillow font of a font file at a pixel height (the fallback face
    when the file does not load); None without Pillow."""
    if ImageFont is None:
        return None
    key = (path, max(1, int(pixels)))
    if key not in _fonts:
        try:
            _fonts[key] = ImageFont.truetype(path, key[1])
        except OSError:
            _fonts[key] = ImageFont.truetype(FALLBACK_FONT, key[1])
    return _fonts[key]


def line_height(path, pixels):
    f = font(path, pixels)
    if f is None:
        return int(pixels) + 4
    asc, desc = f.getmetrics()
    return asc + desc


def text_width(text, path, pixels):
    f = font(path, pixels)
    return len(text) * int(pixels) // 2 if f is None else f.getlength(text)


def wrap(text, path, pixels, width):
    """The lines of text at that width: its own line breaks kept, each
    paragraph broken between words (a word wider than the width stands alone)."""
    lines = []
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split():
            probe = (line + " " + word).strip()
            if not line or text_width(probe, path, pixels) <= width:
                line = probe
            else:
                lines.append(line)
                line = word
        lines.append(line)
    return lines
