"""The host's navigation: session.nav."""


class Navigation(object):
    """session.nav: what plays, and the record timers."""

    def __init__(self):
        import RecordTimer
        self.RecordTimer = RecordTimer.RecordTimer()
        self.event = []
        self.record_event = []
        self.currentlyPlayingServiceReference = None
        self.currentlyPlayingServiceOrGroup = None
        self.played = []  # every reference handed to playService, for tests

    def getCurrentlyPlayingServiceReference(self):
        return self.currentlyPlayingServiceReference

    def getCurrentlyPlayingServiceOrGroup(self):
        return self.currentlyPlayingServiceOrGroup

    def getCurrentService(self):
        return None

    def playService(self, ref, checkParentalControl=True, forceRestart=False, adjust=True):
        if ref is None:
            self.stopService()
            return 0
        from enigma import eServiceReference, getBestPlayableServiceReference
        self.played.append(ref)
        playref = ref
        if ref.flags & eServiceReference.isGroup:
            playref = getBestPlayableServiceReference(ref, eServiceReference())
            if playref is None:
                self.stopService()
                return 1
        self.currentlyPlayingServiceOrGroup = ref
        self.currentlyPlayingServiceReference = playref
        for fn in self.event:
            fn(0)
        return 0

    def stopService(self):
        self.currentlyPlayingServiceReference = None
        self.currentlyPlayingServiceOrGroup = None

    def getRecordings(self, simulate=False):
        return []
