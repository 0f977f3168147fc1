"""Tuple builders for eListboxPythonMultiContent rows, as the host's."""
from enigma import eListboxPythonMultiContent, RT_HALIGN_LEFT, RT_VALIGN_TOP


def _color(c):
    if isinstance(c, str):
        import skin
        try:
            return skin.parseColor(c).argb()
        except Exception as e:
            print("[MultiContent] color %r: %s" % (c, e))
            return None
    return c


def _png(p):
    if isinstance(p, str):
        from Tools.LoadPixmap import LoadPixmap
        from Tools.Directories import resolveFilename, SCOPE_CURRENT_SKIN
        try:
            return LoadPixmap(resolveFilename(SCOPE_CURRENT_SKIN, p))
        except Exception:
            return None
    return p


def MultiContentTemplateColor(n):
    return 0xff000000 | n


def MultiContentEntryText(pos=(0, 0), size=(0, 0), font=0, flags=RT_HALIGN_LEFT | RT_VALIGN_TOP,
                          text="", color=None, color_sel=None, backcolor=None, backcolor_sel=None,
                          border_width=None, border_color=None, corner_radius=0, corner_edges=15,
                          textBWidth=0, textBColor=None):
    return (eListboxPythonMultiContent.TYPE_TEXT, pos[0], pos[1], size[0], size[1], font, flags,
            text, _color(color), _color(color_sel), _color(backcolor), _color(backcolor_sel),
            border_width, _color(border_color), corner_radius, corner_edges, textBWidth,
            _color(textBColor))


def _pixmap_entry(kind, pos, size, png, backcolor, backcolor_sel, flags):
    return (kind, pos[0], pos[1], size[0], size[1], _png(png), _color(backcolor),
            _color(backcolor_sel), flags)


def MultiContentEntryPixmap(pos=(0, 0), size=(0, 0), png=None, backcolor=None, backcolor_sel=None,
                            flags=0):
    return _pixmap_entry(eListboxPythonMultiContent.TYPE_PIXMAP, pos, size, png, backcolor,
                         backcolor_sel, flags)


def MultiContentEntryPixmapAlphaTest(pos=(0, 0), size=(0, 0), png=None, backcolor=None,
                                     backcolor_sel=None, flags=0):
    return _pixmap_entry(eListboxPythonMultiContent.TYPE_PIXMAP_ALPHATEST, pos, size, png,
                         backcolor, backcolor_sel, flags)


def MultiContentEntryPixmapAlphaBlend(pos=(0, 0), size=(0, 0), png=None, backcolor=None,
                                      backcolor_sel=None, flags=0):
    return _pixmap_entry(eListboxPythonMultiContent.TYPE_PIXMAP_ALPHABLEND, pos, size, png,
                         backcolor, backcolor_sel, flags)


def MultiContentEntryProgress(pos=(0, 0), size=(0, 0), percent=None, borderWidth=None,
                              foreColor=None, foreColorSelected=None, backColor=None,
                              backColorSelected=None):
    return (eListboxPythonMultiContent.TYPE_PROGRESS, pos[0], pos[1], size[0], size[1], percent,
            borderWidth, _color(foreColor), _color(foreColorSelected), _color(backColor),
            _color(backColorSelected))


def MultiContentEntryProgressPixmap(pos=(0, 0), size=(0, 0), percent=None, pixmap=None,
                                    borderWidth=None, foreColor=None, foreColorSelected=None,
                                    backColor=None, backColorSelected=None):
    return (eListboxPythonMultiContent.TYPE_PROGRESS_PIXMAP, pos[0], pos[1], size[0], size[1],
            percent, _png(pixmap), borderWidth, _color(foreColor), _color(foreColorSelected),
            _color(backColor), _color(backColorSelected))
