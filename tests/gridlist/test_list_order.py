"""The list asks the host in the order its steps are written: the parts of a
rectangle left, top, width, height; a font's face before its size; the
alignment flags left to right."""
import pytest

from gridhelp import T, make_grid  # noqa: F401


class Recorder(list):
    """A host Rect whose readers note their names and answer 0."""

    def reader(self, name):
        def read():
            self.append(name)
            return 0
        return read

    def __getattr__(self, name):
        if name in ("left", "top", "width", "height"):
            return self.reader(name)
        raise AttributeError(name)


def event_rect(grid, plugin, monkeypatch):
    rect = Recorder()
    grid.event_rect = rect
    return grid.getEventRect, rect


def row_clip(grid, plugin, monkeypatch):
    rect = Recorder()
    monkeypatch.setattr(grid, "recalcEntrySize", lambda: None)
    grid.service_rect = rect
    grid.event_rect = Recorder()
    return lambda: grid.selEntry(0), rect


def empty_row(grid, plugin, monkeypatch):
    rect = Recorder()
    grid.recalcEntrySize()
    grid.time_base = T
    grid.event_rect = rect
    return lambda: grid.buildEntry("1:0:1:1:1:1:C00000:0:0:0:", "One", None), rect


@pytest.mark.parametrize("setup, expected", [
    (event_rect, ["left", "top", "width", "height"]),
    (row_clip, ["left", "top"]),
    (empty_row, ["left", "top", "width", "height"]),
])
def test_rectangles_are_read_in_order(plugin, make_grid, monkeypatch, setup, expected):
    grid = make_grid()
    run, rect = setup(grid, plugin, monkeypatch)
    run()
    assert rect[:len(expected)] == expected


def font_face_fails(plugin, monkeypatch, grid):
    def fontHD(name):
        raise ValueError("face")
    monkeypatch.setattr(plugin, "fontHD", fontHD)
    monkeypatch.delattr(plugin, "Zeb_Left_Fontsize")
    return grid.setServiceFontsize, ValueError, "face"


def flags_unbound(plugin, monkeypatch, grid):
    grid.recalcEntrySize()
    grid.time_base = T
    monkeypatch.delattr(plugin, "RT_HALIGN_LEFT")
    monkeypatch.delattr(plugin, "RT_VALIGN_CENTER")
    return (lambda: grid.buildEntry("1:0:1:1:1:1:C00000:0:0:0:", "One", None)), NameError, \
        "RT_HALIGN_LEFT"


@pytest.mark.parametrize("setup", [font_face_fails, flags_unbound])
def test_the_first_failure_propagates(plugin, make_grid, monkeypatch, setup):
    grid = make_grid()
    run, error, text = setup(plugin, monkeypatch, grid)
    with pytest.raises(error, match=text):
        run()
