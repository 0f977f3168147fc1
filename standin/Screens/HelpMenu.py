from Components.ActionMap import ActionMap
from Components.Sources.StaticText import StaticText
from Screens.Screen import Screen


class HelpMenu(Screen):
    """Lists the help entries (those with a text); OK closes with the
    highlighted entry's (actionmap, context, action), which the helpable
    screen then runs; EXIT closes with nothing. Up and down move the highlight
    (the list widget's own keys)."""

    def __init__(self, session, list):
        Screen.__init__(self, session)
        self.setTitle("Help")
        self.helplist = list
        self.entries = [(amap, context, action, text)
                        for amap, context, actions in list
                        for action, text in actions if text]
        self.index = 0
        self["actions"] = ActionMap(["OkCancelActions"], {"ok": self.ok, "cancel": self.close})
        self["listkeys"] = ActionMap(["ListboxActions"], {"moveUp": self.up, "moveDown": self.down})

    def getCurrent(self):
        return self.entries[self.index] if self.entries else None

    def up(self):
        self.index = max(0, self.index - 1)

    def down(self):
        self.index = max(0, min(self.index + 1, len(self.entries) - 1))

    def ok(self):
        cur = self.getCurrent()
        if cur is not None:
            self.close(cur[0], cur[1], cur[2])


class HelpableScreen(object):
    """Mixin: initialised after Screen.__init__, adds the HELP key."""

    def __init__(self):
        self["key_help"] = StaticText("HELP")
        self["helpActions"] = ActionMap(["HelpActions"], {"displayHelp": self.showHelp})

    def showHelp(self):
        self.session.openWithCallback(self.callHelpAction, HelpMenu, self.helpList)

    def callHelpAction(self, *args):
        if args:
            (actionmap, context, action) = args
            actionmap.action(context, action)
