import time

from Components.Converter.Converter import Converter


class ClockToText(Converter):
    """A time of the source as text; "Format:<strftime format>" or the default %H:%M."""

    def __init__(self, type):
        Converter.__init__(self, type)
        self.fmt = type[len("Format:"):] if type.startswith("Format:") else "%H:%M"

    @property
    def text(self):
        t = self.source.time
        if t is None:
            return ""
        return time.strftime(self.fmt, time.localtime(t))
