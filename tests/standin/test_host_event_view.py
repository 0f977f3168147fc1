"""The host's event view keeps its GREEN timer key in every view built on
EventViewBase, the guide's own event view included."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "commands"))

from viewhelp import guidebox, make_guide  # noqa: E402,F401  (fixtures)


def test_green_adds_a_timer_then_offers_to_change_it(make_guide):
    box = make_guide()
    box.row(0)
    box.guide.infoKeyPressed()
    view = box.top
    assert view["key_green"].getText() == "Add timer"
    assert box.key("KEY_GREEN") == ("EventViewActions", "timerAdd")
    entry = box.top
    assert type(entry).__name__ == "TimerEntry" and entry.timer.name == view.event.getEventName()
    timer = entry.timer
    entry.keyGo()
    box.run()
    assert box.top is view and timer in box.session.nav.RecordTimer.timer_list
    assert view["key_green"].getText() == "Change timer"
    box.key("KEY_GREEN")
    assert type(box.top).__name__ == "ChoiceBox"
    assert box.top.texts() == [("Delete timer", "red"), ("Edit timer", "green")]
    box.key("KEY_RED")
    box.run()
    assert box.top is view and view["key_green"].getText() == "Add timer"
    assert timer not in box.session.nav.RecordTimer.timer_list
