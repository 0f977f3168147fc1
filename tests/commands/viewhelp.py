"""Shared set-up of the menu, search and event-view tests: the real guide of
bouquet "news" open in a started stand-in box (tests/guidescreen/guidebox.py),
with a few helpers for reading what the guide opened.

The grid after the first fill: row 0 Alpha One (cursor on "Evening News",
then "Quiz Time", "Big Film", "Late Show"), row 1 Beta HD ("Match Live",
"Goals", "Night Film"), row 2 Gamma Renamed without events, unless a test
gives it some (`extra`)."""
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "guidescreen"))

from guidebox import HOUR, W, guidebox, ref_text  # noqa: E402,F401  (guidebox: fixture)


class CmdBox(object):
    """The guidebox Box with the commands' helpers."""

    def __init__(self, box):
        self.box = box

    def __getattr__(self, name):
        return getattr(self.box, name)

    @property
    def grid(self):
        return self.guide["list"]

    def refs(self):
        """The reference strings of the guide's rows."""
        return [str(s) for s in self.guide.services]

    def current(self):
        """(title or None, row reference string or None) of the grid cursor."""
        event, service = self.grid.getCurrent()
        return (event and event.getEventName(), service and str(service))

    def opened(self):
        """The dialogs above the guide, bottom first."""
        ds = self.dialogs()
        return ds[ds.index(self.guide) + 1:]

    def row(self, i):
        """Select row i of the grid (the list box's own move)."""
        self.grid.instance.moveSelectionTo(i)

    def close_top(self):
        """Close the dialog on top with nothing and let the main loop finish it."""
        self.top.close()
        self.run()


@pytest.fixture
def make_guide(guidebox):  # noqa: F811
    """make_guide(fill=True, extra=()): the guide of bouquet news; with fill
    the first fill has run. extra: (sid, minutes after W, minutes, title)
    events put into the cache before the fill."""

    def make(fill=True, extra=()):
        box = guidebox(load=False)
        for sid, start, minutes, title in extra:
            box.cache.add_event(ref_text(sid), W + start * 60, minutes * 60, title)
        if fill:
            box.run(100)
        return CmdBox(box)

    return make
