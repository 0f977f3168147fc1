"""Stand-in of the host's timer list component: two lines a timer, its name
and state, then its channel and times."""
import time

from Components.MenuList import MenuList
from enigma import RT_HALIGN_LEFT, RT_HALIGN_RIGHT, RT_VALIGN_CENTER
from skin import applySkinFactor


def timerState(timer):
    if timer.disabled:
        return _("Disabled")
    return {0: _("Waiting"), 1: _("About to start"), 2: _("Recording") if not timer.justplay
            else _("Zapped"), 3: _("Done!")}.get(timer.state, "")


class TimerList(MenuList):
    def __init__(self, list):
        MenuList.__init__(self, list, enableWrapAround=True)

    def buildRow(self, entry, width, height):
        timer = entry[0] if isinstance(entry, tuple) else entry
        pad = applySkinFactor(8)
        half = height // 2
        try:
            channel = timer.service_ref.getServiceName()
        except Exception:
            channel = ""
        when = "%s - %s" % (time.strftime(_("%a %d.%m. %H:%M"), time.localtime(timer.begin)),
                            time.strftime("%H:%M", time.localtime(timer.end)))
        state = timerState(timer)
        sw = applySkinFactor(220)
        return [(pad, 0, width - sw - 2 * pad, half, 0, RT_HALIGN_LEFT | RT_VALIGN_CENTER,
                 timer.name or "", None),
                (width - sw - pad, 0, sw, half, 1, RT_HALIGN_RIGHT | RT_VALIGN_CENTER, state,
                 0xe5b243),
                (pad, half, width // 2, height - half, 1, RT_HALIGN_LEFT | RT_VALIGN_CENTER,
                 channel, 0xc9d6e8),
                (width // 2, half, width // 2 - pad, height - half, 1,
                 RT_HALIGN_RIGHT | RT_VALIGN_CENTER, when, 0xc9d6e8)]
