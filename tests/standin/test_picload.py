"""The stand-in picture loader: parameters, synchronous and asynchronous decodes."""
import pytest

from conftest import pillow
from e2standin import FatalError, mainloop
from enigma import ePicLoad

Image = pillow()


@pytest.fixture
def red(tmp_path):
    p = tmp_path / "red.png"
    Image.new("RGBA", (50, 50), (255, 0, 0, 255)).save(str(p))
    return str(p)


@pytest.mark.parametrize("para, result", [
    ((100, 60, 1, 1, 1, 1, "#000000"), 1),
    ([100, 60, 1, 1, 0, 1, "#ff00ff00", 0], 1),
    ((100, 60, 1, 1, 1, 1), 0),
    ((100, 60, 1, 1, 1, 1, "black"), 1),  # applied, the background kept
    ("abcdefgh", 0),
    (42, 0),
])
def test_set_para(para, result):
    assert ePicLoad().setPara(para) == result


def test_synchronous_decode_fills_the_box_and_emits_nothing(red):
    pl = ePicLoad()
    fired = []
    pl.PictureData.get().append(fired.append)
    pl.setPara((100, 60, 1, 1, 1, 1, "#000000"))
    assert pl.startDecode(red, 0, 0, False) == 0
    pix = pl.getData()
    assert (pix.size().width(), pix.size().height()) == (100, 60)
    assert pix.image.getpixel((50, 30))[:3] == (255, 0, 0)
    assert pix.image.getpixel((5, 30))[:3] != (255, 0, 0)  # kept its aspect: border
    assert pl.getData() is None  # handed out once
    mainloop.run_idle()
    assert fired == []


def test_aspect_zero_stretches(red):
    pl = ePicLoad()
    pl.setPara((100, 60, 0, 0, 1, 1, "#FF000000"))
    pl.startDecode(red, 0, 0, False)
    assert pl.getData().image.getpixel((5, 30))[:3] == (255, 0, 0)


def test_refusals(red, tmp_path):
    text = tmp_path / "not.png"
    text.write_text("hello")
    pl = ePicLoad()
    assert pl.startDecode(red, 0, 0, False) == 1  # no box size yet
    assert pl.startDecode(red, 40, 0, False) == 1  # x given, y 0
    assert pl.startDecode(red, 40, 20, False) == 0
    assert pl.getData().size().width() == 40
    pl.setPara((10, 10, 1, 1, 1, 1, "#000000"))
    assert pl.startDecode(str(text), 0, 0, False) == 1
    assert pl.startDecode(str(tmp_path / "missing.png"), 0, 0, False) == 1
    assert pl.getData() is None
    # a failed decode does not hand out the result of an earlier one
    assert pl.startDecode(red, 0, 0, False) == 0
    assert pl.startDecode(str(text), 0, 0, False) == 1
    assert pl.getData() is None


def test_asynchronous_decode_reports_on_the_main_loop(red):
    pl = ePicLoad()
    infos = []
    pl.PictureData.get().append(infos.append)
    pl.setPara((30, 30, 1, 1, 1, 1, "#000000"))
    assert pl.startDecode(red) == 0
    assert infos == [] and pl.getData() is None
    mainloop.run_idle()
    assert len(infos) == 1
    name, size, rest = infos[0].split("\n")
    assert name == red and size.endswith(" kB") and rest == ""


def test_one_pending_result_at_a_time(red):
    pl = ePicLoad()
    infos = []
    pl.PictureData.get().append(infos.append)
    pl.setPara((30, 30, 1, 1, 1, 1, "#000000"))
    assert pl.startDecode(red) == 0
    assert pl.startDecode(red) == 1  # refused, and the first loses its callback
    assert pl.startDecode(red) == 1  # still pending
    mainloop.run_idle()
    # the cancelled decode finished: its state is gone, a new one is accepted
    assert infos == [] and pl.getData() is None
    assert pl.startDecode(red) == 0
    mainloop.run_idle()
    assert len(infos) == 1
    assert pl.startDecode(red) == 1  # this result was not fetched
    assert pl.getData() is not None and pl.startDecode(red) == 0


def test_a_failing_callback_is_fatal(red):
    pl = ePicLoad()
    pl.PictureData.get().append(lambda info: 1 // 0)
    pl.setPara((30, 30, 1, 1, 1, 1, "#000000"))
    pl.startDecode(red)
    with pytest.raises(FatalError):
        mainloop.run_idle()


def test_load_pixmap_caches_only_when_asked(red, tmp_path):
    from Tools.LoadPixmap import LoadPixmap
    a = LoadPixmap(path=red, cached=True)
    assert a.size().width() > 0 and LoadPixmap(red, cached=True) is a
    assert LoadPixmap(red) is not a and LoadPixmap(red, cached=False) is not a
    assert LoadPixmap(str(tmp_path / "missing.png"), cached=True) is None
    with pytest.raises(Exception, match="extension"):
        LoadPixmap(str(tmp_path / "picture.gif"))


@pytest.mark.parametrize("background", [None, 0, 0xFF000000, b"#00000000"])
def test_a_background_that_is_no_string_is_refused_loudly(background):
    # a box takes the item's string without a check: a null pointer, a crash
    with pytest.raises(FatalError, match="not a string"):
        ePicLoad().setPara((30, 30, 1, 1, 1, 1, background))


@pytest.mark.parametrize("flag", [0, 1, None, "x"])
def test_the_async_flag_is_a_bool_only(red, flag):
    pl = ePicLoad()
    pl.setPara((30, 30, 1, 1, 1, 1, "#000000"))
    with pytest.raises(TypeError):
        pl.startDecode(red, 0, 0, flag)
    assert pl.startDecode(red, 0, 0, False) == 0 and pl.getData() is not None
