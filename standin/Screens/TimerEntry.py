from Components.ActionMap import ActionMap
from Components.ConfigList import ConfigList
from Components.Sources.StaticText import StaticText
from Components.config import ConfigClock, ConfigDateTime, ConfigText
from Screens.Screen import Screen


class TimerEntry(Screen):
    """Edits a timer in place; closes with (True, timer) or (False,), never
    registers it. Shows the timer's fields as the host's config rows (their
    editing is not modelled: tests change the timer itself)."""

    def __init__(self, session, timer, newEntry=False):
        Screen.__init__(self, session)
        self.timer = timer
        self.newEntry = newEntry
        # what the host keeps on the entry while it is edited
        timer.service_ref_prev = timer.service_ref
        timer.begin_prev = timer.begin
        timer.end_prev = timer.end
        timer.external_prev = getattr(timer, "external", False)
        timer.dirname_prev = timer.dirname
        self.setTitle(_("Timer entry"))
        self["key_red"] = StaticText(_("Cancel"))
        self["key_green"] = StaticText(_("Save"))
        self["key_yellow"] = StaticText("")
        self["key_blue"] = StaticText("")
        self["config"] = ConfigList(self.createSetup())
        self["actions"] = ActionMap(["SetupActions", "ColorActions"], {
            "save": self.keyGo,
            "green": self.keyGo,
            "cancel": self.keyCancel,
            "red": self.keyCancel,
        }, -2)

    def createSetup(self):
        t = self.timer
        try:
            channel = t.service_ref.getServiceName()
        except Exception:
            channel = ""
        after = {0: _("do nothing"), 1: _("go to standby"), 2: _("go to deep standby")}
        return [
            (_("Timer type"), ConfigText(_("zap") if t.justplay else _("record"))),
            (_("Repeat type"), ConfigText(_("repeated") if t.repeated else _("once"))),
            (_("Name"), ConfigText(t.name or "")),
            (_("Description"), ConfigText(t.description or "")),
            (_("Date"), ConfigDateTime(t.begin, _("%d.%B %Y"))),
            (_("Start time"), ConfigClock(t.begin)),
            (_("End time"), ConfigClock(t.end)),
            (_("Channel"), ConfigText(channel)),
            (_("After event"), ConfigText(after.get(t.afterEvent, _("auto")))),
        ]

    def keyGo(self, result=None):
        """GREEN: the edited fields stay on the timer, the list is saved; adding
        the timer is the caller's business."""
        self.session.nav.RecordTimer.saveTimer()
        self.close((True, self.timer))

    keySave = keyGo

    def keyCancel(self):
        self.close((False,))
