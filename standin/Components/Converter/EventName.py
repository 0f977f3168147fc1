from Components.Converter.Converter import Converter


class EventName(Converter):
    """The name or a description of the source's event."""

    def __init__(self, type):
        Converter.__init__(self, type)
        self.type = type

    @property
    def text(self):
        event = self.source.event
        if event is None:
            return ""
        if self.type == "Name":
            return event.getEventName()
        if self.type == "ShortDescription":
            return event.getShortDescription()
        if self.type == "ExtendedDescription":
            return event.getExtendedDescription() or event.getShortDescription()
        return ""
