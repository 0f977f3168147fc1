"""Stand-in of the package's programme-guide search module: the search screen
(filled in where the guide needs more) and the helpers the guide shares with
it: picon paths, the record timer covering an event, genre texts and colours."""
import time

from Components.ActionMap import ActionMap
from Components.EpgList import EPGList, EPG_TYPE_SIMILAR
from Components.Sources.Event import Event
from Components.Sources.StaticText import StaticText
from Screens.EpgSelection import textColumns
from Screens.Screen import Screen


class EPGSearch(Screen):
    """The package's search screen: EPGSearch(session, text, service, option,
    genero, encanal). `text` is a title, ":genero:" for a search by genre or
    "xNAx" for an event without a usable title; `service` the channel the
    caller had selected (or None); `option` a flag every caller passes False;
    `genero` the caller's services for a genre search; `encanal` true limits
    the search to `service`. It runs its search when it opens and lists the
    finds as the host's EPG selection does (skin "EPGSelection" unless one
    named "EPGSearch" is loaded): OK and INFO show the event, EXIT leaves."""

    def __init__(self, session, text, service=None, option=False, genero=None, encanal=False,
                 *args):
        Screen.__init__(self, session)
        self.skinName = ["EPGSearch", "EPGSelection"]
        self.text = text
        self.service = service
        self.option = option
        self.genero = genero
        self.encanal = encanal
        self.genre = None  # the level-1 genre a genre search looked for
        self.results = self.search()
        from . import _
        if text == ":genero:":
            title = _("Search by genre")
            if self.genre is not None:
                title = "%s: %s" % (title, _(_GENRE_LEVEL1.get(_level1(self.genre), "")) or self.genre)
        elif text in ("xNAx", ""):
            title = _("Search in EPG")
        else:
            title = "%s: %s" % (_("Search in EPG"), text)
        self.setTitle(title)
        for key in ("key_red", "key_green", "key_yellow", "key_blue"):
            self[key] = StaticText("")
        self["Event"] = Event()
        self["list"] = EPGList(type=EPG_TYPE_SIMILAR, selChangedCB=self.onSelectionChanged,
                               timer=session.nav.RecordTimer)
        self["actions"] = ActionMap(["EPGSelectActions", "OkCancelActions"], {
            "cancel": self.close,
            "ok": self.showEvent,
            "info": self.showEvent,
        })
        self.onLayoutFinish.append(self.fill)

    def search(self):
        """(reference string, event id, begin, title, duration, service name) of
        the events whose title holds the text, ignoring case; for ":genero:" the
        events of the genre of what `service` shows now; none for "xNAx"."""
        if self.text == ":genero:":
            return self._byGenre()
        if self.text == "xNAx" or not self.text:
            return []
        from enigma import eEPGCache
        found = eEPGCache.getInstance().search(("RIBTDN", 1000, eEPGCache.PARTIAL_TITLE_SEARCH,
                                                self.text, eEPGCache.NO_CASE_CHECK)) or []
        if self.encanal and self.service is not None:
            own = str(self.service)
            found = [r for r in found if r[0] == own]
        return self._known(found)[:100]

    @staticmethod
    def _known(rows):
        # One row an event: a listings channel is mapped onto several
        # references (other satellites, SD and HD), the one the box names first.
        best = {}
        for r in rows:
            key = (r[1], r[2], r[3], r[4])
            if key not in best or best[key][5] == "<n/a>" != r[5]:
                best[key] = r
        return sorted(best.values(), key=lambda r: (r[2], r[5]))

    def _byGenre(self):
        from enigma import eEPGCache
        if self.service is None:
            return []
        cache = eEPGCache.getInstance()
        now = cache.lookupEventTime(self.service.ref, -1)
        genre = now and now.getGenreData()
        if not genre:
            return []
        level1 = self.genre = genre.getLevel1()
        services = [self.service] if self.encanal or not self.genero else self.genero
        found = []
        for s in services:
            ref = s.ref if hasattr(s, "ref") else s
            refstr = ref.toString() if hasattr(ref, "toString") else str(ref)
            rows = cache.lookupEvent(["RIBDTN", (refstr, 0, int(time.time()), -1)]) or []
            for r in rows:
                ev = r[1] is not None and cache.lookupEventId(ref, r[1])
                g = ev and ev.getGenreData()
                if g and g.getLevel1() == level1:
                    found.append((r[0], r[1], r[2], r[4], r[3], r[5]))
        return self._known(found)[:100]

    def fill(self):
        lst = self["list"]
        lst.l.setBuildFunc(self.buildRow)
        lst.l.setList(self.results)
        # the highlight starts at the first find that has not ended
        now = time.time()
        for i, r in enumerate(self.results):
            if r[2] + r[4] > now:
                lst.instance.moveSelectionTo(i)
                break
        lst.selectionChanged()

    def buildRow(self, service, eventId, beginTime, title, duration, service_name):
        t = time.localtime(beginTime)
        from . import _
        return textColumns(self["list"], (0.16, time.strftime(_("%a %d.%m."), t), 0xc9d6e8),
                           (0.08, time.strftime("%H:%M", t), 0xe5b243),
                           (0.22, service_name, 0xc9d6e8), (0.54, title, None))

    def onSelectionChanged(self):
        self["Event"].newEvent(self["list"].getCurrent()[0])

    def showEvent(self):
        event, service = self["list"].getCurrent()
        if event is not None:
            from Screens.EventView import EventViewSimple
            self.session.open(EventViewSimple, event, service)


# ---- picons -----------------------------------------------------------------

# Folders searched for picons, in order; a box keeps them on flash or on a
# mounted medium.
picon_folders = ["/usr/share/enigma2/picon/", "/media/usb/picon/", "/media/hdd/picon/",
                 "/media/mmc/picon/"]
# Answered when no picon file is found; callers treat it as "no picon".
picon_default = "/usr/share/enigma2/picon/picon_default.png"


def _picon_names(refstr):
    """Standard picon file names for a reference string, most specific first:
    the type, flags and eight data words joined by "_" (upper-case hex), then
    the same with a stream type (4097, 5001, ...) taken as DVB, then with the
    service type taken as 1 (SD, HD and UHD variants share one picon)."""
    fields = refstr.split(":")
    if len(fields) < 10:
        return []
    fields = [f.strip().upper() or "0" for f in fields[:10]]
    names = ["_".join(fields)]
    if fields[0] != "1":
        fields = ["1"] + fields[1:]
        names.append("_".join(fields))
    if fields[2] != "1":
        names.append("_".join(fields[:2] + ["1"] + fields[3:]))
    return names


def rutapiconS(refstr):
    """The picon file of a service reference string, or picon_default."""
    from Tools.Directories import fileExists
    if not isinstance(refstr, str):
        raise TypeError("rutapiconS(): a reference string is needed, got %s"
                        % type(refstr).__name__)
    names = _picon_names(refstr)
    for folder in picon_folders:
        for name in names:
            path = folder + name + ".png"
            if fileExists(path):
                return path
    return picon_default


# ---- record timers ------------------------------------------------------------

def _service_key(text):
    # type, flags, eight data words and path: a trailing name does not count
    return ":".join(text.split(":")[:11])


def isInTimer(timers, eventid, begin, duration, refstr):
    """The record timer of `timers` (the session's RecordTimer) on the service
    `refstr` that records some part of the event: the one made for the event
    (same event id) when there is one, else the first; None when none does."""
    key = _service_key(refstr)
    end = begin + duration
    first = None
    for t in timers.getAllTimersList():
        if _service_key(t.service_ref.ref.toString()) != key:
            continue
        if t.begin < end and begin < t.end:
            if eventid is not None and t.eit == eventid:
                return t
            if first is None:
                first = t
    return first


# ---- genres -------------------------------------------------------------------

# DVB content descriptor nibbles (level 1, level 2) and their texts.
_GENRE_LEVEL1 = {
    1: "Movie/Drama", 2: "News/Current affairs", 3: "Show/Game show", 4: "Sports",
    5: "Children/Youth", 6: "Music/Ballet/Dance", 7: "Arts/Culture",
    8: "Social/Political/Economics", 9: "Education/Science/Factual", 10: "Leisure/Hobbies",
    11: "Special characteristics",
}
_GENRE_LEVEL2 = {
    (1, 1): "Detective/Thriller", (1, 2): "Adventure/Western/War",
    (1, 3): "Science fiction/Fantasy/Horror", (1, 4): "Comedy", (1, 5): "Soap/Melodrama/Folklore",
    (1, 6): "Romance", (1, 7): "Serious/Classical/Religious/Historical", (1, 8): "Adult movie",
    (2, 1): "News/Weather report", (2, 2): "News magazine", (2, 3): "Documentary",
    (2, 4): "Discussion/Interview/Debate",
    (3, 1): "Game show/Quiz/Contest", (3, 2): "Variety show", (3, 3): "Talk show",
    (4, 1): "Special events", (4, 2): "Sports magazine", (4, 3): "Football/Soccer",
    (4, 4): "Tennis/Squash", (4, 5): "Team sports", (4, 6): "Athletics", (4, 7): "Motor sport",
    (4, 8): "Water sport", (4, 9): "Winter sports", (4, 10): "Equestrian",
    (4, 11): "Martial sports",
    (5, 1): "Pre-school", (5, 2): "Entertainment 6 to 14", (5, 3): "Entertainment 10 to 16",
    (5, 4): "Informational/Educational", (5, 5): "Cartoons/Puppets",
    (6, 1): "Rock/Pop", (6, 2): "Classical music", (6, 3): "Folk/Traditional music",
    (6, 4): "Jazz", (6, 5): "Musical/Opera", (6, 6): "Ballet",
    (7, 1): "Performing arts", (7, 2): "Fine arts", (7, 3): "Religion",
    (7, 4): "Popular culture", (7, 5): "Literature", (7, 6): "Film/Cinema",
    (7, 7): "Experimental film/Video", (7, 8): "Broadcasting/Press", (7, 9): "New media",
    (7, 10): "Arts magazine", (7, 11): "Fashion",
    (8, 1): "Magazine/Report/Documentary", (8, 2): "Economics/Social advisory",
    (8, 3): "Remarkable people",
    (9, 1): "Nature/Animals/Environment", (9, 2): "Technology/Natural sciences",
    (9, 3): "Medicine/Physiology/Psychology", (9, 4): "Foreign countries/Expeditions",
    (9, 5): "Social/Spiritual sciences", (9, 6): "Further education", (9, 7): "Languages",
    (10, 1): "Tourism/Travel", (10, 2): "Handicraft", (10, 3): "Motoring",
    (10, 4): "Fitness and health", (10, 5): "Cooking", (10, 6): "Advertisement/Shopping",
    (10, 7): "Gardening",
    (11, 0): "Original language", (11, 1): "Black and white", (11, 2): "Unpublished",
    (11, 3): "Live broadcast",
}
# Bar colours of the grid, one per level-1 genre (0xRRGGBB).
_GENRE_COLOURS = {
    1: 0xD23C3C, 2: 0x3C8CD2, 3: 0xD2A03C, 4: 0x3CB45A, 5: 0xE678C8, 6: 0x9B5AD2,
    7: 0xB48C64, 8: 0x7896AA, 9: 0x50C8B4, 10: 0xA0C83C, 11: 0x969696,
}
# Genre icons, by level-1 genre, where the package ships them.
genre_icons = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/Pic/genre/%d.png"


def _level1(code):
    # a whole content byte (level 1 in the high nibble) is taken as well
    code = int(code)
    return code >> 4 if code > 15 else code


def getcolorgenero(code, bar=True):
    """The colour (0xRRGGBB) of a genre code, the level-1 nibble of the event's
    first content descriptor (or its whole byte); None for no known genre.
    `bar` asks for the grid's bar colour, the only one there is."""
    if code is None:
        return None
    return _GENRE_COLOURS.get(_level1(code))


def getgenero(event, maxlen=23):
    """(genre text, colour, icon path) of a host event: the text of its first
    genre, cut to `maxlen` characters ("" when it has none), its bar colour
    and the genre icon file when there is one (else None)."""
    from Tools.Directories import fileExists
    from . import _
    genre = event.getGenreData()
    if genre is None:
        return ("", None, None)
    l1, l2 = genre.getLevel1(), genre.getLevel2()
    text = _GENRE_LEVEL2.get((l1, l2)) or _GENRE_LEVEL1.get(l1)
    if text is None:
        return ("", None, None)
    text = _(text)
    if maxlen and len(text) > maxlen:
        text = text[:maxlen - 1].rstrip() + "\u2026"
    icon = genre_icons % l1
    return (text, _GENRE_COLOURS.get(l1), icon if fileExists(icon) else None)
