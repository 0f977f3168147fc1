"""Stand-in of the host's ConfigList: rows (text, config element), the text at
the left and the element's value at the right. On the selected row, an
element edited digit by digit (markedText) shows its cursor as a marked
character, as the host marks it."""
from Components.MenuList import MenuList
from e2standin import textlayout
from enigma import RT_HALIGN_CENTER, RT_HALIGN_LEFT, RT_HALIGN_RIGHT, RT_VALIGN_CENTER
from skin import applySkinFactor

VALUE_COLOR = 0xc9d6e8
MARK_COLOR = 0x101c30
MARK_BACKGROUND = 0xe5b243


class ConfigList(MenuList):
    def __init__(self, list, session=None):
        self._selected = 0
        MenuList.__init__(self, list, enableWrapAround=True)
        self.session = session

    # The host's config content draws each row knowing whether it is the
    # selected one. A build function cannot ask the list box: while it paints,
    # the list box's cursor stands on the row being painted. So the selection
    # is kept here as it moves.
    def moveToIndex(self, index):
        self._selected = int(index)
        MenuList.moveToIndex(self, index)

    def selectionChanged(self):
        self._selected = self.getSelectionIndex()
        MenuList.selectionChanged(self)

    def buildRow(self, entry, width, height):
        pad = applySkinFactor(8)
        half = width // 2
        element = entry[1] if len(entry) > 1 else None
        value = element.getText() if hasattr(element, "getText") else ""
        row = [(pad, 0, half - pad, height, 0, RT_HALIGN_LEFT | RT_VALIGN_CENTER, entry[0], None),
               (half, 0, half - pad, height, 0, RT_HALIGN_RIGHT | RT_VALIGN_CENTER, value,
                VALUE_COLOR)]
        selected = 0 <= self._selected < len(self.list) and entry is self.list[self._selected]
        if hasattr(element, "markedText") and selected:
            row.append(self._mark(element.markedText(), width - pad, height))
        return row

    def _mark(self, parts, right, height):
        """The marked character over the right-aligned value ending at `right`
        (texts are drawn 2 px inside their boxes)."""
        from enigma.fonts import drawnFace
        face, size = self.FONTS[0]
        path, pixels = drawnFace(face, applySkinFactor(size))
        _, marked, after = parts
        wa = int(round(textlayout.text_width(after, path, pixels)))
        wm = int(round(textlayout.text_width(marked, path, pixels)))
        return (right - wa - wm - 4, 0, wm + 4, height, 0, RT_HALIGN_CENTER | RT_VALIGN_CENTER,
                marked, MARK_COLOR, MARK_BACKGROUND, MARK_COLOR, MARK_BACKGROUND)

    def invalidateCurrent(self):
        self.l.invalidateEntry(self.getSelectionIndex())
