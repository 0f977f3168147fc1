"""Stand-in of the host's channel selection: the bouquet selector dialog and
the long-lived channel list that the infobar keeps and plug-ins receive as
`servicelist`. Both read the box's channel list through eServiceCenter."""
from enigma import eServiceReference, eServiceCenter
from Components.ActionMap import ActionMap
from Components.MenuList import MenuList
from Screens.Screen import Screen

MODE_TV = 0
MODE_RADIO = 1


def _copy(ref):
    # References cross the host's binding by value: callers never share the
    # list's own objects.
    return eServiceReference(ref.toString())


def _multibouquet():
    from Components.config import config
    try:
        return bool(config.usage.multibouquet.value)
    except AttributeError:
        return True


class BouquetSelector(Screen):
    """Lists (name, reference) pairs; OK hands the highlighted reference to
    selectedFunc and stays open; EXIT closes with False."""

    def __init__(self, session, bouquets, selectedFunc, enableWrapAround=True):
        Screen.__init__(self, session)
        self.setTitle(_("Choose bouquet"))
        self.selectedFunc = selectedFunc
        self["actions"] = ActionMap(["OkCancelActions"],
                                    {"ok": self.okbuttonClick, "cancel": self.cancelClick})
        # the list widget moves its highlight with the cursor keys itself
        self["menu"] = MenuList([(x[0], x[1]) for x in bouquets], enableWrapAround)

    def getCurrent(self):
        cur = self["menu"].getCurrent()
        return cur and cur[1]

    def okbuttonClick(self):
        self.selectedFunc(self.getCurrent())

    def up(self):
        self["menu"].up()

    def down(self):
        self["menu"].down()

    def cancelClick(self):
        self.close(False)


class ServiceList(object):
    """The channel list widget of the channel selection: the shown list
    (root) and its highlighted entry."""

    def __init__(self):
        self.root = None
        self._entries = []
        self._index = 0

    def setRoot(self, root, justSet=False):
        self.root = _copy(root)
        self._entries = []
        lst = eServiceCenter.getInstance().list(root)
        if lst is not None:
            while True:
                s = lst.getNext()
                if not s.valid():
                    break
                self._entries.append(s)
        self._index = 0

    def getRoot(self):
        return None if self.root is None else _copy(self.root)

    def getCurrent(self):
        if not self._entries:
            return eServiceReference()
        return _copy(self._entries[self._index])

    def setCurrent(self, ref, adjust=True):
        # Not found: the highlight stays where it was.
        for i, s in enumerate(self._entries):
            if s == ref:
                self._index = i
                break

    def moveUp(self):
        if self._index > 0:
            self._index -= 1

    def moveDown(self):
        if self._index < len(self._entries) - 1:
            self._index += 1

    def atBegin(self):
        return self._index == 0

    def atEnd(self):
        return self._index >= len(self._entries) - 1

    def getRootServices(self):
        return [s.toString() for s in self._entries
                if not s.flags & (eServiceReference.isDirectory | eServiceReference.isMarker)]

    def getList(self):
        return [_copy(s) for s in self._entries]


class ChannelSelection(Screen):
    """What the infobar instantiates once and plug-ins get as `servicelist`.
    It starts on the list of bouquets (servicePath = [bouquet_root])."""
    ALLOW_SUSPEND = True

    def __init__(self, session):
        Screen.__init__(self, session)
        self.mode = MODE_TV
        self.servicelist = ServiceList()
        if _multibouquet():
            self.bouquet_rootstr = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "bouquets.tv" ORDER BY bouquet'
        else:
            self.bouquet_rootstr = ('1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" '
                                    'ORDER BY bouquet')
        self.bouquet_root = eServiceReference(self.bouquet_rootstr)
        self.servicePath = []
        self.history = []
        self.lastroot = None
        self.lastservice = None
        self.enterPath(self.bouquet_root)

    def getRoot(self):
        return self.servicelist.getRoot()

    def setRoot(self, root, justSet=False):
        self.servicelist.setRoot(root, justSet)

    def getCurrentSelection(self):
        return self.servicelist.getCurrent()

    def setCurrentSelection(self, service):
        if service:
            self.servicelist.setCurrent(service, adjust=False)

    def getBouquetList(self):
        handler = eServiceCenter.getInstance()
        if not _multibouquet():
            info = handler.info(self.bouquet_root)
            return [(info.getName(self.bouquet_root), self.bouquet_root)] if info else []
        lst = handler.list(self.bouquet_root)
        if lst is None:
            return None
        bouquets = []
        while True:
            s = lst.getNext()
            if not s.valid():
                break
            if s.flags & eServiceReference.isDirectory and not s.flags & eServiceReference.isInvisible:
                info = handler.info(s)
                if info:
                    bouquets.append((info.getName(s), s))
        return bouquets

    def clearPath(self):
        del self.servicePath[:]

    def enterPath(self, ref, justSet=False):
        self.servicePath.append(ref)
        self.setRoot(ref, justSet)

    def pathUp(self, justSet=False):
        prev = self.servicePath.pop()
        if self.servicePath:
            self.setRoot(self.servicePath[-1], justSet)
            if not justSet:
                self.setCurrentSelection(prev)
        return prev

    def enterUserbouquet(self, root, save_root=True):
        self.clearPath()
        self.enterPath(self.bouquet_root)
        self.enterPath(root)

    def zap(self, enable_pipzap=False, preview_zap=False, checkParentalControl=True, ref=None):
        nref = ref or self.getCurrentSelection()
        if nref is None or not nref.valid():
            return
        if nref.flags & (eServiceReference.isDirectory | eServiceReference.isMarker):
            return
        nav = self.session.nav
        playing = nav.getCurrentlyPlayingServiceOrGroup()
        if playing is None or playing != nref:
            nav.playService(nref, checkParentalControl=checkParentalControl)
            self.history.append(list(self.servicePath) + [nref])
        self.lastroot = self.getRoot()
        self.lastservice = nref
