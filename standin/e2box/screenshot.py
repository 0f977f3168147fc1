"""A picture of what the box would show: the current dialog's window with its
widgets (labels, pixmaps, list boxes with their last painted rows), drawn
with Pillow in widget creation order and z order, as the host composes them."""
from PIL import Image, ImageDraw

from e2standin import textlayout


def _font(family, size):
    """The face as the skins registered it (enigma.addFont), at its scale."""
    from enigma.fonts import drawnFace
    return textlayout.font(*drawnFace(family, size))


def _rgba(argb, default=None):
    """A host colour (0xAARRGGBB, alpha 0 opaque) as Pillow RGBA; None stays None."""
    if argb is None:
        return default
    argb = int(argb)
    return ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, 255 - ((argb >> 24) & 255))


def _attr_color(widget, name):
    value = getattr(widget, "skin_attributes", {}).get(name)
    if value is None:
        return None
    import skin
    try:
        return _rgba(skin.parseColor(value))
    except Exception:
        return None


def _attr_font(widget):
    value = getattr(widget, "skin_attributes", {}).get("font")
    font = getattr(widget, "font", None)
    if font is not None:
        return _font(font.family, font.pointSize)
    if value and ";" in value:
        name, size = value.split(";", 1)
        return _font(name, float(size))
    return _font("Regular", 20)


def _text(target, box, text, font, color, halign, valign, wrap=False):
    """Text inside box on the target image, cut off at the box's edges as the box does."""
    x, y, w, h = (int(v) for v in box)
    if not text or color is None or w <= 0 or h <= 0:
        return
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    if wrap:
        lines = textlayout.wrap(text, font.path, font.size, w)
    else:
        lines = [text]
    asc, desc = font.getmetrics()
    lh = asc + desc
    total = lh * len(lines)
    ty = {"center": (h - total) // 2, "bottom": h - total}.get(valign, 0)
    for line in lines:
        tw = draw.textlength(line, font=font)
        tx = {"center": (w - tw) // 2, "right": w - tw}.get(halign, 0)
        draw.text((tx, ty), line, font=font, fill=color)
        ty += lh
        if ty > h:
            break
    target.alpha_composite(layer, (x, y))


def _pixmap(canvas, pix, box, blend=True, scale=False):
    img = getattr(pix, "image", None)
    if img is None:
        return
    x, y, w, h = box
    if scale and w > 0 and h > 0 and (img.width, img.height) != (w, h):
        img = img.resize((w, h))
    if w > 0 and h > 0 and (img.width > w or img.height > h):
        img = img.crop((0, 0, min(w, img.width), min(h, img.height)))
    canvas.alpha_composite(img, (int(x), int(y))) if blend else canvas.paste(img, (int(x), int(y)))


def _geometry(widget):
    p, s = widget.getAbsolutePosition(), widget.size()
    return p.x(), p.y(), s.width(), s.height()


def _frame(draw, widget, box):
    x, y, w, h = box
    attrs = getattr(widget, "skin_attributes", {})
    if attrs.get("transparent", "0") in ("0", "") or widget.__class__.__name__ == "eWindow":
        bg = _rgba(getattr(widget, "background", None)) or _attr_color(widget, "backgroundColor")
        if bg is not None:
            draw.rectangle((x, y, x + w - 1, y + h - 1), fill=bg)
    bw = int(attrs.get("borderWidth", 0) or 0)
    bc = _attr_color(widget, "borderColor")
    if bw and bc is not None:
        for i in range(bw):
            draw.rectangle((x + i, y + i, x + w - 1 - i, y + h - 1 - i), outline=bc)


_HALIGN = {1: "left", 2: "right", 4: "center"}


def _entry_text(target, e, ox, oy, fonts, selected):
    from enigma import RT_VALIGN_CENTER, RT_VALIGN_BOTTOM, RT_WRAP
    x, y, w, h, slot, flags, text = e[1:8]
    color = e[9] if selected and len(e) > 9 and e[9] is not None else e[8]
    # a background is filled only where the applicable slot is set
    back = e[11 if selected else 10] if len(e) > (11 if selected else 10) else None
    box = (ox + x, oy + y, w, h)
    draw = ImageDraw.Draw(target)
    if back is not None:
        draw.rectangle((box[0], box[1], box[0] + w - 1, box[1] + h - 1), fill=_rgba(back))
    if len(e) > 13 and e[12] and e[13] is not None:
        for i in range(int(e[12])):
            draw.rectangle((box[0] + i, box[1] + i, box[0] + w - 1 - i, box[1] + h - 1 - i),
                           outline=_rgba(e[13]))
    font = fonts.get(slot)
    f = _font(font.family, font.pointSize) if font is not None else _font("Regular", 20)
    valign = "center" if flags & RT_VALIGN_CENTER else "bottom" if flags & RT_VALIGN_BOTTOM else "top"
    halign = next((v for k, v in _HALIGN.items() if flags & k), "left")
    _text(target, (box[0] + 2, box[1], w - 4, h), str(text), f,
          _rgba(color, (255, 255, 255, 255)), halign, valign, wrap=bool(flags & RT_WRAP))


def _listbox(canvas, draw, lb, box):
    content = lb.getContent()
    if content is None or not hasattr(content, "painted"):
        return
    x, y, w, h = box
    ih = lb.getItemHeight()
    top = lb.getTopIndex()
    fonts = getattr(content, "_fonts", {})
    for index, row in sorted(content.painted.items()):
        ry = y + (index - top) * ih
        if ry < y or ry + ih > y + h:
            continue
        for selected in ((False, True) if row.selected else (False,)):
            fill = (0, 0, 0, 0)
            if selected:
                fill = _attr_color(lb, "backgroundColorSelected") or fill
            layer = Image.new("RGBA", (w, ih), fill)
            for e in row:
                if e[0] == 0:
                    _entry_text(layer, e, 0, 0, fonts, selected)
                elif e[0] in (2, 3, 4):
                    _pixmap(layer, e[5], (e[1], e[2], e[3], e[4]))
            if selected:
                clip = row.clip or (0, (index - top) * ih, w, (index - top + 1) * ih)
                # the clip is in the list box's own coordinates, rows included
                x1, y1, x2, y2 = clip
                top_y = (index - top) * ih
                y1, y2 = max(y1 - top_y, 0), min(y2 - top_y, ih)
                x1, x2 = max(x1, 0), min(x2, w)
                if x2 > x1 and y2 > y1:
                    canvas.alpha_composite(layer.crop((x1, y1, x2, y2)), (x + x1, ry + y1))
            else:
                canvas.alpha_composite(layer, (x, ry))


def _widget(canvas, draw, widget):
    from enigma import eLabel, eListbox, ePixmap
    if not widget.isVisible():
        return
    box = _geometry(widget)
    if box[2] <= 0 or box[3] <= 0:
        return
    _frame(draw, widget, box)
    if isinstance(widget, eListbox):
        _listbox(canvas, draw, widget, box)
    elif isinstance(widget, ePixmap):
        _pixmap(canvas, widget.pixmap, box, scale=bool(widget.scale))
    elif isinstance(widget, eLabel):
        attrs = widget.skin_attributes
        color = _rgba(getattr(widget, "foreground", None)) or _attr_color(widget, "foregroundColor")
        _text(canvas, box, widget.text, _attr_font(widget), color or (255, 255, 255, 255),
              attrs.get("halign", "left"), attrs.get("valign", "top"),
              wrap=attrs.get("noWrap", "0") not in ("1", "on", "true"))
    for child in sorted(widget.children, key=lambda c: c._z):
        _widget(canvas, draw, child)


def render(screen, size=None):
    """The screen as a Pillow RGBA image of the desktop's size."""
    from enigma import getDesktop
    if size is None:
        d = getDesktop(0).size()
        size = (d.width(), d.height())
    canvas = Image.new("RGBA", size, (0, 0, 0, 255))
    draw = ImageDraw.Draw(canvas)
    window = screen.instance
    if window is not None:
        _widget(canvas, draw, window)
    return canvas


def save(screen, path):
    render(screen).convert("RGB").save(path)
    return path
