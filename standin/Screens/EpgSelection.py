"""Stand-in of the host's EPG selection screen."""
from Components.EpgList import EPG_TYPE_SINGLE, EPG_TYPE_MULTI, EPG_TYPE_SIMILAR, EPG_TYPE_PARTIAL
from Components.Sources.StaticText import StaticText
from Screens.Screen import Screen
from enigma import eServiceReference


class EPGSelection(Screen):
    def __init__(self, session, service, zapFunc=None, eventid=None, bouquetChangeCB=None,
                 serviceChangeCB=None, parent=None):
        Screen.__init__(self, session, parent)
        self.bouquetChangeCB = bouquetChangeCB
        self.serviceChangeCB = serviceChangeCB
        self.zapFunc = zapFunc
        self.closeRecursive = False
        self["key_red"] = StaticText("")
        self["key_green"] = StaticText("")
        self["key_yellow"] = StaticText("")
        self["key_blue"] = StaticText("")
        if isinstance(service, str) and eventid is not None:
            self.type = EPG_TYPE_SIMILAR
        elif not service and isinstance(eventid, str):
            self.type = EPG_TYPE_PARTIAL
        elif isinstance(service, (eServiceReference, str)):
            self.type = EPG_TYPE_SINGLE
        else:
            self.type = EPG_TYPE_MULTI
            self.skinName = "EPGSelectionMulti"
        self.currentService = service
