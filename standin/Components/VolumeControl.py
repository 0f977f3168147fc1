"""Stand-in of the host's volume control: the volume keys of GlobalActions
change the box's volume (0..100 in steps of 5) and mute it; no screen is
involved, and the key is taken whatever dialog is on top."""


class VolumeControl(object):
    instance = None

    def __init__(self, session):
        from GlobalActions import globalActionMap
        VolumeControl.instance = self
        self.session = session
        self.volume = 50
        self.muted = False
        globalActionMap.actions["volumeUp"] = self.volUp
        globalActionMap.actions["volumeDown"] = self.volDown
        globalActionMap.actions["volumeMute"] = self.volMute

    def volUp(self):
        self.volume = min(100, self.volume + 5)

    def volDown(self):
        self.volume = max(0, self.volume - 5)

    def volMute(self):
        self.muted = not self.muted
