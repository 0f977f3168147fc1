"""Stand-in of the maker's movie-database plug-in: qrmIMDB(session,
tbusqueda=title) opens its search screen for the title."""
from Screens.Screen import Screen


class qrmIMDBSearch(Screen):
    def __init__(self, session, tbusqueda=""):
        Screen.__init__(self, session)
        self.tbusqueda = tbusqueda


def qrmIMDB(session, tbusqueda="", **kwargs):
    return session.open(qrmIMDBSearch, tbusqueda=tbusqueda)
