#!/usr/bin/python3
"""Regenerate the grid's box and service-cell pixmaps in joviraTVGuide/Pic/.

The row builder blits these pictures unscaled at the top-left corner of each
box and clips them to the box, so every picture is as wide as the widest box
any layout can ask for and taller than the tallest row.  Their look is set by
the top rows and the left edge only: the right and bottom edges are wherever
the clip falls.  Row 0 is left open so that the list background draws a thin
line between rows; the list leaves a one-pixel gap between boxes itself.

Event boxes are drawn with alpha test (on/off transparency); the service-cell
overlays are alpha blended over the navy name cell and its white text, so
they stay mostly translucent.

Usage: /usr/bin/python3 tools/make_pixmaps.py [output folder]
"""

import os
import sys

from PIL import Image, ImageDraw

BOX_WIDTH = 1920     # widest event area of any layout
BOX_HEIGHT = 64      # above the tallest row (48 px on a 1080 line desktop)
CELL_WIDTH = 400     # widest service column (330 px on a 1080 line desktop)
CELL_HEIGHT = BOX_HEIGHT
GRADIENT_SPAN = 40   # rows over which the body gradient runs; flat below

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
AMBER = (0xE5, 0xB2, 0x43)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def ease(t):
    return t * t * (3 - 2 * t)


def body_colour(top, bottom, y):
    t = min(max(y - 1, 0) / float(GRADIENT_SPAN - 1), 1.0)
    return mix(top, bottom, ease(t))


def event_box(top, bottom, stripe=None):
    """Opaque box with a vertical gradient, a bevelled top-left edge and,
    optionally, a coloured stripe down its left side."""
    img = Image.new("RGBA", (BOX_WIDTH, BOX_HEIGHT), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for y in range(1, BOX_HEIGHT):
        c = body_colour(top, bottom, y)
        if y == 1:
            c = mix(c, WHITE, 0.55)
        elif y == 2:
            c = mix(c, WHITE, 0.25)
        draw.line([(0, y), (BOX_WIDTH - 1, y)], fill=c + (255,))
        # left bevel, one pixel lighter than the body
        draw.point((0, y), fill=mix(c, WHITE, 0.35) + (255,))
        if stripe is not None:
            shade = mix(stripe, WHITE, 0.30) if y <= 2 else stripe
            draw.line([(0, y), (3, y)], fill=shade + (255,))
            draw.point((4, y), fill=mix(stripe, c, 0.5) + (255,))
    # soften the top-left corner
    img.putpixel((0, 1), (0, 0, 0, 0))
    return img


def cell_overlay(tint=None, tint_top=0, tint_bottom=0, accent=None):
    """Translucent overlay for the service cell: a dark line between rows,
    a top gloss, a slight darkening towards the bottom and, for the playing
    row, a warm tint with an accent line along the top."""
    img = Image.new("RGBA", (CELL_WIDTH, CELL_HEIGHT), (0, 0, 0, 0))
    px = img.load()
    for y in range(CELL_HEIGHT):
        if y == 0:
            row = BLACK + (200,)
        else:
            # tint first, then gloss / shade composed over it
            r, g, b, a = 0, 0, 0, 0
            if tint is not None:
                t = min((y - 1) / float(GRADIENT_SPAN - 1), 1.0)
                a = int(round(tint_top + (tint_bottom - tint_top) * t))
                r, g, b = tint
            if accent is not None and y in (1, 2):
                r, g, b, a = accent + (230,)
            elif y == 1:
                r, g, b, a = over((r, g, b, a), WHITE + (60,))
            elif y <= 18:
                gloss = int(round(30 * (1 - (y - 2) / 16.0)))
                r, g, b, a = over((r, g, b, a), WHITE + (gloss,))
            elif y >= 22:
                shade = int(round(min((y - 22) / 26.0, 1.0) * 70))
                r, g, b, a = over((r, g, b, a), BLACK + (shade,))
            row = (r, g, b, a)
        for x in range(CELL_WIDTH):
            px[x, y] = row
        if y > 0:
            # faint highlight down the left edge
            px[0, y] = over(row, WHITE + (45,))
    return img


def over(dst, src):
    """Porter-Duff 'source over' of two straight-alpha RGBA tuples."""
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa == 0:
        return (0, 0, 0, 0)
    rgb = tuple(int(round((s * sa + d * da * (1 - sa)) / oa))
                for s, d in zip(src[:3], dst[:3]))
    return rgb + (int(round(oa * 255)),)


PIXMAPS = {
    # event running now: warm amber, black title
    "ZebNowS.png": lambda: event_box((0xFC, 0xE6, 0xA8), (0xE8, 0xB6, 0x4C)),
    # alternating ordinary boxes: cool light blues under navy titles
    "ZebBackS.png": lambda: event_box((0xDC, 0xE7, 0xF5), (0xA9, 0xC0, 0xDC)),
    "ZebBackSi.png": lambda: event_box((0xF2, 0xF4, 0xF7), (0xD0, 0xD7, 0xE1)),
    # recorded event: light red with a deep red stripe on the left
    "ZebRecS.png": lambda: event_box((0xF8, 0xCD, 0xC8), (0xE3, 0x8E, 0x86),
                                     stripe=(0xC0, 0x1E, 0x24)),
    # service cells
    "ZebPicons.png": lambda: cell_overlay(),
    "ZebPiconsSelect.png": lambda: cell_overlay(tint=AMBER, tint_top=85,
                                                tint_bottom=45, accent=AMBER),
}


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(
        here, os.pardir, "joviraTVGuide", "Pic")
    out = os.path.normpath(out)
    if not os.path.isdir(out):
        os.makedirs(out)
    for name in sorted(PIXMAPS):
        path = os.path.join(out, name)
        PIXMAPS[name]().save(path, optimize=True)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
