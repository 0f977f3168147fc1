"""Stand-in of the host's Screen: a dict of components with the host's lifecycle."""
from Components.Sources.StaticText import StaticText


class Screen(dict):
    NO_SUSPEND, SUSPEND_STOPS, SUSPEND_PAUSES = range(3)
    ALLOW_SUSPEND = NO_SUSPEND
    globalScreen = None

    def __init__(self, session, parent=None, mandatoryWidgets=None):
        dict.__init__(self)
        self.skinName = self.__class__.__name__
        self.session = session
        self.parent = parent
        self.mandatoryWidgets = mandatoryWidgets
        self.onClose = []
        self.onFirstExecBegin = []
        self.onExecBegin = []
        self.onExecEnd = []
        self.onLayoutFinish = []
        self.onContentChanged = []
        self.onShown = []
        self.onShow = []
        self.onHide = []
        self.execing = False
        self.shown = True
        self.already_shown = False
        self.renderer = []
        self.helpList = []
        self.close_on_next_exec = None
        self.stand_alone = False
        self.keyboardMode = None
        self.desktop = None
        self.instance = None
        self.scale = ((1, 1), (1, 1))
        self.screenPath = ""
        self.screenTitle = ""
        self.handledWidgets = []
        self.summaries = []
        self.screenImage = None
        self["Title"] = StaticText()
        self["ScreenPath"] = StaticText()

    def execBegin(self):
        self.active_components = []
        if self.close_on_next_exec is not None:
            tmp = self.close_on_next_exec
            self.close_on_next_exec = None
            self.execing = True
            self.close(*tmp)
            return
        single = self.onFirstExecBegin
        self.onFirstExecBegin = []
        for x in self.onExecBegin + single:
            x()
            if not self.stand_alone and self.session.current_dialog is not self:
                return
        for val in list(self.values()) + self.renderer:
            val.execBegin()
            if not self.stand_alone and self.session.current_dialog is not self:
                return
            self.active_components.append(val)
        self.execing = True
        for x in self.onShown:
            x()

    def execEnd(self):
        active = getattr(self, "active_components", [])
        for val in active:
            val.execEnd()
        self.active_components = []
        self.execing = False
        for x in self.onExecEnd:
            x()

    def doClose(self):
        self.hide()
        for x in self.onClose:
            x()
        for val in list(self.values()):
            if hasattr(val, "GUIdelete") and getattr(val, "instance", None) is not None:
                val.GUIdelete()
        for val in list(self.values()):
            val.destroy()
        self.clear()
        self.__dict__.clear()

    def close(self, *retval):
        if not self.execing:
            self.close_on_next_exec = retval
        else:
            self.session.close(self, *retval)

    def show(self):
        if (self.shown and self.already_shown) or not self.instance:
            return
        self.shown = True
        self.already_shown = True
        self.instance.show()
        for x in self.onShow:
            x()
        for val in list(self.values()) + self.renderer:
            if hasattr(val, "onShow"):
                val.onShow()

    def hide(self):
        if not self.shown or not self.instance:
            return
        self.shown = False
        self.instance.hide()
        for x in self.onHide:
            x()
        for val in list(self.values()) + self.renderer:
            if hasattr(val, "onHide"):
                val.onHide()

    def saveKeyboardMode(self):
        self._saved_keyboard_mode = self.keyboardMode

    def restoreKeyboardMode(self):
        self.keyboardMode = getattr(self, "_saved_keyboard_mode", self.keyboardMode)

    def setTitle(self, title, showPath=True):
        if self.instance:
            self.instance.setTitle(title)
        self.screenTitle = title
        self["Title"].text = title

    def getTitle(self):
        return self.screenTitle

    title = property(getTitle, setTitle)

    def setFocus(self, o):
        pass

    def callLater(self, function):
        from enigma import eTimer
        self.__callLaterTimer = eTimer()
        self.__callLaterTimer.callback.append(function)
        self.__callLaterTimer.start(0, True)

    def getRelatedScreen(self, name):
        if name == "session":
            return self.session.screen
        elif name == "parent":
            return self.parent
        elif name == "global":
            return self.globalScreen
        return None

    def createSummary(self):
        return None

    def setDesktop(self, desktop):
        self.desktop = desktop

    def applySkin(self):
        """Create the window and every component's widget, apply the skin's
        attributes (read by skin.readSkin when the session built the screen),
        then run onLayoutFinish."""
        from enigma import eWindow
        import skin as _skin
        from Components.GUIComponent import GUIComponent
        self.instance = eWindow(self.desktop)
        attrs = getattr(self, "skinAttributes", None) or []
        if attrs:
            _skin.applyAllAttributes(self.instance, self.desktop, attrs, self.scale)
        for key, val in list(self.items()):
            if isinstance(val, GUIComponent):
                val.GUIcreate(self.instance)
                if not val.applySkin(self.desktop, self) and getattr(self, "skinAttributes", None):
                    print("[Skin] Skin is missing element %s in %s" % (key, self.__class__.__name__))
        for w in getattr(self, "additionalWidgets", []):
            w.instance = w.widget(self.instance)
            _skin.applyAllAttributes(w.instance, self.desktop, w.skinAttributes, self.scale)
        for r in self.renderer:
            if isinstance(r, GUIComponent):
                r.GUIcreate(self.instance)
                r.applySkin(self.desktop, self)
        for f in self.onLayoutFinish:
            if callable(f):
                f()
