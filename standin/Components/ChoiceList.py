"""Stand-in of the host's ChoiceList: the rows of a list dialog in a list box,
one text per row with its shortcut, the dialog's selection highlighted. A
separator row ("--") is drawn as the host draws it without a graphical
separator: a text of 200 dashes across the row, cut at its edge."""
from Components.GUIComponent import GUIComponent
from enigma import RT_HALIGN_LEFT, RT_VALIGN_CENTER, eListbox, eListboxPythonMultiContent, gFont


class ChoiceList(GUIComponent):
    GUI_WIDGET = eListbox

    def __init__(self, list=[], selection=0):
        GUIComponent.__init__(self)
        self.list = list
        self.selection = selection
        self.l = eListboxPythonMultiContent()
        from skin import applySkinFactor
        self.l.setFont(0, gFont("Regular", applySkinFactor(22)))
        self.l.setBuildFunc(self.buildEntry)

    def buildEntry(self, text, key):
        width = self.instance.size().width() if self.instance is not None else 400
        height = self.instance.getItemHeight() if self.instance is not None else 30
        if text == "--":
            label = "-" * 200
        else:
            label = "%s  %s" % (key, text) if key else text
        from skin import applySkinFactor
        pad = applySkinFactor(8)
        return [None, (eListboxPythonMultiContent.TYPE_TEXT, pad, 0, width - 2 * pad, height, 0,
                       RT_HALIGN_LEFT | RT_VALIGN_CENTER, label, None, None, None, 0x1c5fb8)]

    def setRows(self, rows):
        self.l.setList(rows)

    def moveToIndex(self, index):
        if self.instance is not None:
            self.instance.moveSelectionTo(int(index))
        self.selection = index

    def getSelectionIndex(self):
        # the list box's own cursor once it exists: its page keys move it too
        if self.instance is None:
            return self.selection
        return self.instance.getCurrentIndex()

    def postWidgetCreate(self, instance):
        instance.setContent(self.l)
        self.l.setList(self.list)
        if self.selection:
            instance.moveSelectionTo(int(self.selection))

    def preWidgetRemove(self, instance):
        instance.setContent(None)
