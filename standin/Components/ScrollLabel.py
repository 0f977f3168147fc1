"""Stand-in of the host's ScrollLabel: a text longer than its widget, shown a
page at a time. The widget is made a whole number of lines high, so no line
is cut; pageUp/pageDown move by a page (down only while lines are left below
it), and while the text has more than one page a scrollbar at the right
edge shows where the page lies."""
from Components.GUIComponent import GUIComponent
from e2standin import textlayout
from enigma import eLabel, ePoint, eSize, eWidget
from skin import applySkinFactor

SCROLLBAR_TRACK = 0x00273a57
SCROLLBAR_THUMB = 0x00c9d6e8


class ScrollLabel(GUIComponent):
    GUI_WIDGET = eLabel

    def __init__(self, text=""):
        GUIComponent.__init__(self)
        self.message = text
        self.lines = []
        self.top = 0  # the first line shown
        self.pageLines = 0
        self.track = self.thumb = None

    def applySkin(self, desktop, parent):
        ret = GUIComponent.applySkin(self, desktop, parent)
        self._layout()
        return ret

    def postWidgetCreate(self, instance):
        self.track, self.thumb = eWidget(instance), eWidget(instance)
        self.track.setBackgroundColor(SCROLLBAR_TRACK)
        self.thumb.setBackgroundColor(SCROLLBAR_THUMB)

    def preWidgetRemove(self, instance):
        self.track = self.thumb = None

    # ---- text ----------------------------------------------------------------

    def setText(self, text):
        self.message = text
        self.top = 0
        self._layout()

    def getText(self):
        return self.message

    text = property(getText, setText)

    def pageUp(self):
        if self.top > 0:
            self.top = max(0, self.top - self.pageLines)
            self._show()

    def pageDown(self):
        if self.top + self.pageLines < len(self.lines):
            self.top += self.pageLines
            self._show()

    # ---- layout ----------------------------------------------------------------

    def _face(self):
        from enigma.fonts import drawnFace
        font = getattr(self.instance, "font", None)
        family, size = (font.family, font.pointSize) if font is not None else ("Regular", 20)
        return drawnFace(family, size)

    def _layout(self):
        if self.instance is None:
            return
        size = self.instance.size()
        width, height = size.width(), size.height()
        if width <= 0 or height <= 0:
            return
        path, pixels = self._face()
        line = textlayout.line_height(path, pixels)
        self.pageLines = max(1, height // line)
        self.instance.resize(eSize(width, self.pageLines * line))
        text = str(self.message)
        self.lines = textlayout.wrap(text, path, pixels, width)
        bar = applySkinFactor(8)
        if len(self.lines) > self.pageLines:
            self.lines = textlayout.wrap(text, path, pixels, width - 2 * bar)
        self.top = min(self.top, max(0, len(self.lines) - 1))
        self._show()

    def _show(self):
        shown = self.lines[self.top:self.top + self.pageLines]
        self.instance.setText("\n".join(shown))
        size = self.instance.size()
        width, height = size.width(), size.height()
        total = len(self.lines)
        if total <= self.pageLines:
            self.track.hide()
            self.thumb.hide()
            return
        bar = applySkinFactor(8)
        self.track.move(ePoint(width - bar, 0))
        self.track.resize(eSize(bar, height))
        self.thumb.move(ePoint(width - bar, height * self.top // total))
        self.thumb.resize(eSize(bar, max(bar, height * len(shown) // total)))
        self.track.show()
        self.thumb.show()
