"""Stand-in of the package's single-service EPG screen."""
from Screens.Screen import Screen


class zebEPGSelection(Screen):
    def __init__(self, session, service, *args, **kwargs):
        Screen.__init__(self, session)
        self.service = service
