"""The host's picture loader (filled in with the grid list's stand-in)."""
from .signal import Signal


class ePicLoad(object):
    def __init__(self):
        self.PictureData = Signal()
