"""The host's list box and its Python multi-content (filled in with the grid list's stand-in)."""
from .signal import Signal
from .widgets import eWidget


class eListbox(eWidget):
    moveUp = 0
    moveDown = 1
    moveTop = 2
    moveEnd = 3
    pageUp = 4
    pageDown = 5
    justCheck = 6

    def __init__(self, parent=None):
        eWidget.__init__(self, parent)
        self.selectionChanged = Signal()


class eListboxPythonMultiContent(object):
    TYPE_TEXT = 0
    TYPE_PROGRESS = 1
    TYPE_PIXMAP = 2
    TYPE_PIXMAP_ALPHATEST = 3
    TYPE_PIXMAP_ALPHABLEND = 4
    TYPE_PROGRESS_PIXMAP = 5
