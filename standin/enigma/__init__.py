"""Stand-in of the host's core module `enigma` (C++ on a box)."""
from .constants import *  # noqa: F401,F403
from .geometry import ePoint, eSize, eRect, gFont  # noqa: F401
from .fonts import addFont  # noqa: F401
from .signal import Signal  # noqa: F401
from .timer import eTimer  # noqa: F401
from .widgets import eWidget, eWindow, eLabel, ePixmap, eButton, getDesktop  # noqa: F401
from .service import eServiceReference, eServiceCenter, getBestPlayableServiceReference  # noqa: F401
from .listbox import eListbox, eListboxPythonMultiContent  # noqa: F401
from .epgcache import eEPGCache  # noqa: F401
from .picload import ePicLoad  # noqa: F401
