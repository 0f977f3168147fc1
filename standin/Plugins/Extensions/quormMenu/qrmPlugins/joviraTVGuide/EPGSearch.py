"""Stand-in of the package's programme-guide search module (filled in where the guide needs more)."""
from Screens.Screen import Screen


class EPGSearch(Screen):
    def __init__(self, session, text, service=None, genero=None, encanal=False, *args):
        Screen.__init__(self, session)
        self.text = text
        self.service = service
        self.genero = genero
        self.encanal = encanal


def rutapiconS(refstr):
    return "/usr/share/enigma2/picon/picon_default.png"


def isInTimer(timers, eventid, begin, duration, refstr):
    """The first timer of the service (a reference string; a name after its
    eleven fields does not count) that records any part of the event, or None."""
    key = ":".join(refstr.split(":")[:11])
    end = begin + duration
    for t in timers.getAllTimersList():
        if ":".join(t.service_ref.ref.toString().split(":")[:11]) != key:
            continue
        if t.begin < end and begin < t.end:
            return t
    return None


def getgenero(event, n):
    return ("", None, None)


def getcolorgenero(code, flag):
    return None
