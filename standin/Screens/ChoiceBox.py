from Screens.Screen import Screen


class ChoiceBox(Screen):
    """Closes with the chosen entry tuple, or None on EXIT."""

    def __init__(self, session, title="", list=None, keys=None, selection=0, skin_name=None,
                 reorderConfig="", windowTitle=None):
        Screen.__init__(self, session)
        if list is None:
            list = []
        self.text = title
        self.list = [x for x in list if x]
        self.keys = keys
        self.selection = selection
        self.windowTitle = windowTitle
