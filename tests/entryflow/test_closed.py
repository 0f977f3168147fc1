"""The dialog stack: one true close result unwinds every dialog of the flow
through the host's deferred close callbacks; `cleanup` runs once, when the last
one is gone."""
import pytest

from flowbox import bref, make_box  # noqa: F401


def guide_alone(box):
    box.show("news")
    box.main()
    return [box.top]


def selector_then_guide(box):
    box.main()
    sel = box.top
    box.key("ok")
    return [sel, box.top]


def guide_selector_guide(box):
    box.show("news")
    box.main()
    guide1 = box.top
    guide1.bouquetList()
    sel = box.top
    sel.down()
    box.key("ok")
    return [guide1, sel, box.top]


def selector_alone(box):
    box.main()
    return [box.top]


def guide_then_selector(box):
    box.show("news")
    box.main()
    guide = box.top
    guide.bouquetList()
    return [guide, box.top]


@pytest.mark.parametrize("build, closes, close_values, left", [
    (guide_alone, "exit", [(True,)], 0),
    (selector_then_guide, "exit", [(True,), (False,)], 0),
    (guide_selector_guide, "exit", [(True,), (True,), (False,)], 0),
    (selector_alone, "leave", [(False,)], 0),
    (guide_then_selector, "leave", [(False,)], 1),
    (selector_then_guide, "false", [(False,)], 1),
])
def test_unwinding(make_box, build, closes, close_values, left):
    box = make_box()
    p = box.p
    dialogs = build(box)
    assert list(p.dlg_stack) == dialogs
    top = dialogs[-1]
    if closes == "exit":
        top.exit()
    elif closes == "leave":
        box.key("cancel")
    else:
        top.close(False)
    assert list(p.dlg_stack) == dialogs and box.closed_with == []  # nothing before the main loop runs
    box.run()
    assert box.closed_with == close_values
    assert list(p.dlg_stack) == dialogs[:left]
    selectors = [d for d in dialogs[:left] if type(d).__name__ == "BouquetSelector"]
    assert p.bouquetSel is (selectors[-1] if selectors else None)
    assert box.session.dialogs() == [box.session.infobar] + dialogs[:left]
    if left:
        assert box.top is dialogs[left - 1] and box.top.shown and box.top.execing
        assert box.cleanups == 0 and p.Session is box.session and p.Servicelist is box.sl
    else:
        assert box.top is box.session.infobar
        assert box.cleanups == 1 and p.Session is None and p.Servicelist is None


def test_cleanup_keeps_the_rest(make_box):
    box = make_box()
    p = box.p
    selector_then_guide(box)
    box.top.exit()
    box.run()
    assert box.cleanups == 1
    assert p.man_bouquets == box.sl.bouquet_root and p.epg_bouquet == bref("news")
    assert len(p.bouquets) == 6 and len(p.zeb_bouquets) == 3


def test_closed_without_value_is_false(make_box):
    # A dialog that closes with no value: the host calls back with no argument.
    box = make_box()
    dialogs = selector_then_guide(box)
    box.top.close()
    box.run()
    assert box.closed_with == [()]
    assert list(box.p.dlg_stack) == dialogs[:1] and box.cleanups == 0


def test_selector_kept_while_newer_one_closes(make_box):
    # A selector beneath a newer one is not remembered in bouquetSel; closing
    # the newer one clears it, the older stays on the stack.
    box = make_box()
    box.main()
    sel1 = box.top
    box.key("ok")
    guide = box.top
    guide.bouquetList()
    sel2 = box.top
    assert box.p.bouquetSel is sel2
    box.key("cancel")
    box.run()
    assert box.p.bouquetSel is None and list(box.p.dlg_stack) == [sel1, guide]


def test_unwinding_with_callbacks_inside_close(make_box, monkeypatch):
    # A host that calls back from inside close(): each `closed` call re-enters
    # the next one before it returns; cleanup still runs once, at the bottom.
    box = make_box()
    dialogs = guide_selector_guide(box)
    for dlg in dialogs[:-1]:
        def close(*values, _orig=dlg.close):
            _orig(*values)
            box.run()
        monkeypatch.setattr(dlg, "close", close)
    dialogs[-1].exit()
    box.run()
    assert box.closed_with == [(True,), (True,), (False,)]
    assert list(box.p.dlg_stack) == [] and box.p.bouquetSel is None
    assert box.cleanups == 1 and box.p.Session is None
