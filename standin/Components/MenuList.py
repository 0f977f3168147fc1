"""Stand-in of the host's MenuList: a list box of entries (tuples whose first
item is the text shown), the cursor keys handled by the list box itself.

The rows are drawn through a multi-content build function that writes each
entry's text, which is what the host's string content draws; components
with richer rows (ConfigList, TimerList, HelpMenuList) give buildRow columns."""
from Components.GUIComponent import GUIComponent
from enigma import RT_HALIGN_LEFT, RT_VALIGN_CENTER, eListbox, eListboxPythonMultiContent, gFont
from skin import applySkinFactor


class MenuList(GUIComponent):
    GUI_WIDGET = eListbox
    FONTS = (("Regular", 22), ("Regular", 17))  # the slots' faces and sizes at 720p

    def __init__(self, list, enableWrapAround=True, content=None):
        GUIComponent.__init__(self)
        self.list = list
        self.enableWrapAround = enableWrapAround
        self.onSelectionChanged = []
        self._pending = 0
        self.l = eListboxPythonMultiContent()
        # lists the code builds itself follow the skin's factor, as the host's do
        for slot, (face, size) in enumerate(self.FONTS):
            self.l.setFont(slot, gFont(face, applySkinFactor(size)))
        self.l.setBuildFunc(self._build)
        self._fill()

    # ---- rows ------------------------------------------------------------------

    def _fill(self):
        # rows stand for entries by index: an entry may be any object
        self.l.setList([(i,) for i in range(len(self.list))])

    def _build(self, index):
        entry = self.list[index]
        size = self.l.getItemSize()
        w, h = max(size.width(), 1), max(size.height(), 1)
        def opt(text, i):
            return text[i] if len(text) > i else None
        # the host's slots: colour, colour when selected, background, background when selected
        return [None] + [(eListboxPythonMultiContent.TYPE_TEXT,) + tuple(text[:8])
                         + (opt(text, 9), opt(text, 8), opt(text, 10))
                         for text in self.buildRow(entry, w, h)]

    def buildRow(self, entry, width, height):
        """(x, y, w, h, font slot, flags, text, colour[, background[, colour
        when selected, background when selected]]) of each text of a row."""
        text = entry[0] if isinstance(entry, (tuple, list)) else entry
        pad = applySkinFactor(8)
        return [(pad, 0, width - 2 * pad, height, 0, RT_HALIGN_LEFT | RT_VALIGN_CENTER,
                 str(text), None)]

    def setList(self, list):
        self.list = list
        self._fill()

    # ---- selection -------------------------------------------------------------

    def getCurrent(self):
        if not self.list:
            return None
        return self.list[self.getSelectionIndex()]

    def getSelectionIndex(self):
        if self.instance is None:
            return self._pending
        return self.instance.getCurrentIndex()

    getSelectedIndex = getSelectionIndex

    def moveToIndex(self, index):
        index = int(index)
        self._pending = index
        if self.instance is not None:
            self.instance.moveSelectionTo(index)

    def _move(self, how):
        if self.instance is not None:
            self.instance.moveSelection(how)

    def up(self):
        self._move(eListbox.moveUp)

    def down(self):
        self._move(eListbox.moveDown)

    def pageUp(self):
        self._move(eListbox.pageUp)

    def pageDown(self):
        self._move(eListbox.pageDown)

    def top(self):
        self._move(eListbox.moveTop)

    def bottom(self):
        self._move(eListbox.moveEnd)

    def selectionChanged(self):
        for f in self.onSelectionChanged:
            f()

    def postWidgetCreate(self, instance):
        instance.setContent(self.l)
        instance.selectionChanged.get().append(self.selectionChanged)
        instance.setWrapAround(self.enableWrapAround)
        if self._pending:
            instance.moveSelectionTo(self._pending)

    def preWidgetRemove(self, instance):
        instance.selectionChanged.get().remove(self.selectionChanged)
        instance.setContent(None)
