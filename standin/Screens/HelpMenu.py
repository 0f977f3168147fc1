from Components.ActionMap import ActionMap
from Components.Sources.StaticText import StaticText
from Screens.Screen import Screen


class HelpMenu(Screen):
    """Lists the help entries; closes with (actionmap, context, action) on OK, nothing on EXIT."""

    def __init__(self, session, list):
        Screen.__init__(self, session)
        self.helplist = list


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
