"""Stand-in of the package's programme-guide search module (filled in where the guide needs more)."""
from Screens.Screen import Screen


class EPGSearch(Screen):
    """The package's search screen: EPGSearch(session, text, service, option,
    genero, encanal). `text` is a title, ":genero:" for a search by genre or
    "xNAx" for an event without a usable title; `service` the channel the
    caller had selected (or None); `option` a flag every caller passes False;
    `genero` the caller's services for a genre search; `encanal` true limits
    the search to `service`. It runs its search when it opens."""

    def __init__(self, session, text, service=None, option=False, genero=None, encanal=False,
                 *args):
        Screen.__init__(self, session)
        self.text = text
        self.service = service
        self.option = option
        self.genero = genero
        self.encanal = encanal
        self.results = self.search()

    def search(self):
        """(reference string, event id, begin, title) of the events whose title
        holds the text, ignoring case; none for the two markers."""
        if self.text in (":genero:", "xNAx") or not self.text:
            return []
        from enigma import eEPGCache
        found = eEPGCache.getInstance().search(("RIBT", 100, eEPGCache.PARTIAL_TITLE_SEARCH,
                                                self.text, eEPGCache.NO_CASE_CHECK)) or []
        if self.encanal and self.service is not None:
            own = str(self.service)
            found = [r for r in found if r[0] == own]
        return found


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
