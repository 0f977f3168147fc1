"""Stand-in of the host's ConfigList: rows (text, config element), the text at
the left and the element's value at the right."""
from Components.MenuList import MenuList
from enigma import RT_HALIGN_LEFT, RT_HALIGN_RIGHT, RT_VALIGN_CENTER
from skin import applySkinFactor


class ConfigList(MenuList):
    def __init__(self, list, session=None):
        MenuList.__init__(self, list, enableWrapAround=True)
        self.session = session

    def buildRow(self, entry, width, height):
        pad = applySkinFactor(8)
        half = width // 2
        value = entry[1].getText() if len(entry) > 1 and hasattr(entry[1], "getText") else ""
        return [(pad, 0, half - pad, height, 0, RT_HALIGN_LEFT | RT_VALIGN_CENTER, entry[0], None),
                (half, 0, half - pad, height, 0, RT_HALIGN_RIGHT | RT_VALIGN_CENTER, value,
                 0xc9d6e8)]

    def invalidateCurrent(self):
        self.l.invalidateEntry(self.getSelectionIndex())
