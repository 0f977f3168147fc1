"""Stand-in of the host's channel selection screens (filled in with the entry flow's stand-in)."""
from Screens.Screen import Screen


class BouquetSelector(Screen):
    def __init__(self, session, bouquets, selectedFunc, enableWrapAround=True):
        Screen.__init__(self, session)
        self.bouquets = bouquets
        self.selectedFunc = selectedFunc
        self.enableWrapAround = enableWrapAround
