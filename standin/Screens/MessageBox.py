"""Stand-in of the host's message box.

A question (TYPE_YESNO, the default) lists ("yes", True), ("no", False), the
other way round when default is False, or the rows given in `list`. OK closes
with the value of the highlighted row (True for the other types), GREEN with
True, RED and EXIT with False. With a timeout (seconds) the title counts down
once a second while the box executes and at 0 the box closes with
timeout_default, or as OK would; moving the highlight stops the count.
With close_on_any_key a cursor key closes it with True. Without enable_input
no key reaches it.
"""
from Components.ActionMap import ActionMap
from Components.ChoiceList import ChoiceList
from Components.Label import Label
from Screens.Screen import Screen
from enigma import eTimer


class MessageBox(Screen):
    TYPE_YESNO = 0
    TYPE_INFO = 1
    TYPE_WARNING = 2
    TYPE_ERROR = 3
    TYPE_MESSAGE = 4

    TITLES = {TYPE_YESNO: "Question", TYPE_INFO: "Information", TYPE_WARNING: "Warning",
              TYPE_ERROR: "Error", TYPE_MESSAGE: "Message"}  # shown through the host's _

    def __init__(self, session, text, type=TYPE_YESNO, timeout=-1, close_on_any_key=False,
                 default=True, enable_input=True, msgBoxID=None, picon=None, simple=False,
                 list=[], timeout_default=None, title=None):
        Screen.__init__(self, session)
        if simple:
            self.skinName = ["MessageBoxSimple", "MessageBox"]
        else:
            self.skinName = "MessageBox"
        self.msgBoxID = msgBoxID
        self.text = text
        self.type = type
        self.default = default
        self.close_on_any_key = close_on_any_key
        self.timeout_default = timeout_default
        self["text"] = Label(text)
        if type == self.TYPE_YESNO:
            if list:
                self.list = list
            elif default:
                self.list = [(_("yes"), True), (_("no"), False)]
            else:
                self.list = [(_("no"), False), (_("yes"), True)]
        else:
            self.list = []
        self.selection = 0
        self["list"] = ChoiceList([(row[0], "") for row in self.list])
        self.setTitle(title or (_(self.TITLES[type]) if type in self.TITLES else ""))
        if enable_input:
            self["actions"] = ActionMap(["MsgBoxActions", "DirectionActions"], {
                "cancel": self.cancel,
                "ok": self.ok,
                "alwaysOK": self.alwaysOK,
                "up": self.up,
                "down": self.down,
                "left": self.left,
                "right": self.right,
                "upRepeated": self.up,
                "downRepeated": self.down,
                "leftRepeated": self.left,
                "rightRepeated": self.right,
            }, -1)
        self.timeout = timeout
        self.timerRunning = False
        if timeout > 0:
            self.origTitle = None
            self.timer = eTimer()
            self.timer.callback.append(self.timerTick)
            self.onExecBegin.append(self.startTimer)
            self.onClose.append(self.timer.stop)
            self.timerRunning = True

    # ---- the countdown -------------------------------------------------------

    def startTimer(self):
        if self.timerRunning:
            self.timer.start(1000)

    def stopTimer(self):
        if self.timerRunning:
            self.timer.stop()
            self.setTitle(self.origTitle if self.origTitle is not None else self.getTitle())
            self.timerRunning = False

    def timerTick(self):
        if not self.execing:
            return
        self.timeout -= 1
        if self.origTitle is None:
            self.origTitle = self.getTitle()
        self.setTitle("%s (%d)" % (self.origTitle, self.timeout))
        if self.timeout == 0:
            self.timer.stop()
            self.timerRunning = False
            self.timeoutCallback()

    def timeoutCallback(self):
        if self.timeout_default is not None:
            self.close(self.timeout_default)
        else:
            self.ok()

    # ---- keys ----------------------------------------------------------------

    def getCurrent(self):
        return self.list[self.selection] if self.list else None

    def cancel(self):
        self.close(False)

    def ok(self):
        if self.list:
            self.close(self.getCurrent()[1])
        else:
            self.close(True)

    def alwaysOK(self):
        self.close(True)

    def _move(self, d):
        if self.close_on_any_key:
            self.close(True)
            return
        self.stopTimer()
        if self.list:
            self.selection = max(0, min(self.selection + d, len(self.list) - 1))
            self["list"].moveToIndex(self.selection)

    def up(self):
        self._move(-1)

    def down(self):
        self._move(+1)

    def left(self):
        self._move(-1)

    def right(self):
        self._move(+1)
