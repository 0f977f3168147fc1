"""Stand-in of the host's list dialog.

The rows are (text, value[, description]) tuples; `title` is the text above
the list (the window title is `windowTitle` or "Select"). Each row has a
shortcut from `keys` (default "1".."9", "0", the four colours, then none);
a shortcut or OK closes the box with the row itself, EXIT with None. A row
whose text is "--" is a separator that up and down step over; falsy rows are
dropped. A row (text, "CALLFUNC", fn, ...) calls fn(row) and keeps the box open.
"""
from Components.ActionMap import NumberActionMap
from Components.ChoiceList import ChoiceList
from Components.Label import Label
from Screens.Screen import Screen

DEFAULT_KEYS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "red", "green", "yellow", "blue"]


class ChoiceBox(Screen):
    def __init__(self, session, title="", list=[], keys=None, selection=0, skin_name=[],
                 reorderConfig="", windowTitle=None):
        Screen.__init__(self, session)
        if isinstance(skin_name, str):
            skin_name = [skin_name]
        self.skinName = list_(skin_name) + ["ChoiceBox"]
        self.reorderConfig = reorderConfig
        self.windowTitle = windowTitle
        self.text = title
        self["text"] = Label(title)
        count = len(list)  # the host's list must be a list: None fails here
        given = DEFAULT_KEYS if keys is None else list_(keys)
        given = given + [""] * (count - len(given))
        # Rows and their shortcuts by position; falsy rows go.
        self.list = []
        self.keys = []
        self.keymap = {}
        for pos, row in enumerate(list):
            if not row:
                continue
            key = str(given[pos])
            self.list.append(row)
            self.keys.append(key)
            if key != "" and key not in self.keymap:
                self.keymap[key] = row
        self["list"] = ChoiceList([(row[0], key) for row, key in zip(self.list, self.keys)],
                                  selection if 0 <= selection < len(self.list) else 0)
        self.setTitle(windowTitle or _("Select"))
        actions = {
            "ok": self.go,
            "back": self.cancel,
            "up": self.up,
            "down": self.down,
            "menu": self.setDefaultChoiceList,
            "red": lambda: self.goKey("red"),
            "green": lambda: self.goKey("green"),
            "yellow": lambda: self.goKey("yellow"),
            "blue": lambda: self.goKey("blue"),
        }
        for n in range(10):
            actions[str(n)] = self.keyNumberGlobal
        self["actions"] = NumberActionMap(["WizardActions", "InputActions", "ColorActions",
                                           "DirectionActions", "MenuActions"], actions, -1)

    # ---- what the user sees -------------------------------------------------

    def texts(self):
        """The shown rows' texts with their shortcuts, in list order (for tests)."""
        return [(row[0], key) for row, key in zip(self.list, self.keys)]

    def getCurrent(self):
        return self.list[self.selection] if self.list else None

    # The highlighted row is the list box's: LEFT/RIGHT, which the box leaves
    # to the list box, page it there.
    @property
    def selection(self):
        return self["list"].getSelectionIndex()

    @selection.setter
    def selection(self, index):
        self["list"].moveToIndex(index)

    # ---- keys ----------------------------------------------------------------

    def _step(self, d):
        if not self.list:
            return
        n = len(self.list)
        i = self.selection
        for _ in range(n):
            i = (i + d) % n
            if self.list[i][0] != "--":
                break
        self.selection = i

    def up(self):
        self._step(-1)

    def down(self):
        self._step(+1)

    def keyNumberGlobal(self, number):
        self.goKey(str(number))

    def goKey(self, key):
        if key in self.keymap:
            self.goEntry(self.keymap[key])

    def goEntry(self, entry):
        if len(entry) > 2 and entry[1] == "CALLFUNC":
            entry[2](entry)
        else:
            self.close(entry)

    def go(self):
        cur = self.getCurrent()
        if cur is None:
            self.close(None)
        else:
            self.goEntry(cur)

    def setDefaultChoiceList(self):
        if "menu" in self.keymap:
            self.goKey("menu")
        else:
            self.cancel()

    def cancel(self):
        self.close(None)


def list_(x):
    return [] if x is None else [v for v in x]
