from Components.Converter.Converter import Converter


class EventTime(Converter):
    """Start time, end time or duration of the source's event, in seconds."""

    def __init__(self, type):
        Converter.__init__(self, type)
        self.type = type

    @property
    def time(self):
        event = self.source.event
        if event is None:
            return None
        if self.type == "StartTime":
            return event.getBeginTime()
        if self.type == "EndTime":
            return event.getBeginTime() + event.getDuration()
        if self.type == "Duration":
            return event.getDuration()
        return None
