"""Stand-in of the package's single-service EPG screen: the host's EPG
selection of one service (its list from now on, OK and INFO for the event
view, EXIT to leave), under its own skin name with the host's as fallback."""
from Screens.EpgSelection import EPGSelection


class zebEPGSelection(EPGSelection):
    def __init__(self, session, service, *args, **kwargs):
        EPGSelection.__init__(self, session, service, *args, **kwargs)
        self.skinName = ["zebEPGSelection", "EPGSelection"]
        self.service = service
