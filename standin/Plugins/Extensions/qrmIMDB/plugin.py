"""Stand-in of the maker's movie-database plug-in."""
from Screens.Screen import Screen


class qrmIMDB(Screen):
    def __init__(self, session, eventName=None, *args, **kwargs):
        Screen.__init__(self, session)
        self.eventName = eventName
        self.args = args
        self.kwargs = kwargs
