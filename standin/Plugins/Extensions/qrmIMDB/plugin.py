"""Stand-in of the maker's movie-database plug-in: qrmIMDB(session,
tbusqueda=title) opens its search screen for the title.

The box has no network, so the screen says what it was asked for and that
nothing can be looked up; OK and EXIT leave it, as any plug-in screen."""
from Components.ActionMap import ActionMap
from Components.Label import Label
from Screens.Screen import Screen


class qrmIMDBSearch(Screen):
    skin = """
	<screen position="center,center" size="900,400" resolution="1280,720" backgroundColor="#00101c30">
		<widget source="Title" render="Label" position="30,12" size="840,44" font="Regular;30" foregroundColor="#00e5b243" backgroundColor="#00101c30" transparent="1" valign="center" noWrap="1" />
		<eLabel position="30,60" size="840,2" backgroundColor="#00e5b243" />
		<widget name="text" position="30,80" size="840,290" font="Regular;24" foregroundColor="#00ffffff" backgroundColor="#00101c30" transparent="1" />
	</screen>"""

    def __init__(self, session, tbusqueda=""):
        Screen.__init__(self, session)
        self.tbusqueda = tbusqueda
        self.setTitle(_("Movie database") + (": " + tbusqueda if tbusqueda else ""))
        asked = _("Search for \"%s\".") % tbusqueda if tbusqueda else _("No title to search for.")
        self["text"] = Label(asked + "\n\n" + _("The movie database cannot be reached from "
                                                 "this box: no results."))
        self["actions"] = ActionMap(["OkCancelActions"], {"ok": self.exit, "cancel": self.exit}, -1)

    def exit(self):
        self.close()


def qrmIMDB(session, tbusqueda="", **kwargs):
    return session.open(qrmIMDBSearch, tbusqueda=tbusqueda)
