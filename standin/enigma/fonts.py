"""The host's font registry: a skin's <font> gives a face name a font file
and a scale in percent. Text in gFont(face, size) is drawn size * scale / 100
pixels high, so a list that names a face registered at 150 grows with a
full-HD skin while its code keeps the 720p sizes."""

_faces = {}


def addFont(filename, name, scale, isReplacement, renderflags=0):
    """Registers (or replaces) the face `name`; the replacement font is the
    one drawn for glyphs the face lacks."""
    _faces[name] = (filename, int(scale), bool(isReplacement), int(renderflags))


def fontFace(name):
    """(file, scale percent) of a registered face, or None."""
    face = _faces.get(name)
    return None if face is None else face[:2]


def drawnFace(name, size):
    """(file, pixel height) of text in gFont(name, size) as it is drawn; a face
    no skin registered comes out in the stand-in's fallback file (a box draws
    nothing then; a picture that shows the text says more)."""
    from e2standin import textlayout
    path, scale = fontFace(name) or (textlayout.FALLBACK_FONT, 100)
    return path, max(1, int(size) * scale // 100)
