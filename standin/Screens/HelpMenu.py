from Components.ActionMap import ActionMap
from Components.HelpMenuList import HelpMenuList
from Components.Sources.StaticText import StaticText
from Screens.Screen import Screen


class HelpMenu(Screen):
    """Lists the help entries (those with a text and a key that raises them):
    the keys beside the text. OK closes with the highlighted entry's
    (actionmap, context, action), which the helpable screen then runs; EXIT
    closes with nothing. Up and down move the highlight (the list widget's
    own keys)."""

    def __init__(self, session, list):
        Screen.__init__(self, session)
        self.setTitle(_("Help"))
        self.helplist = list
        self["list"] = HelpMenuList(list)
        self.entries = self["list"].list
        self["actions"] = ActionMap(["OkCancelActions"], {"ok": self.ok, "cancel": self.close})

    def getCurrent(self):
        cur = self["list"].getCurrent()
        return cur and cur[:4]

    def up(self):
        self["list"].up()

    def down(self):
        self["list"].down()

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
