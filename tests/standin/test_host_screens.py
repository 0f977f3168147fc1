"""The stand-in's keys and core screens behave as the host's: how key events
reach action maps, and what the message box, standby, event view and EPG
selection answer to their keys."""
import os

import pytest

from hostbox import closing, host  # noqa: F401 (the fixture)


def test_a_tap_sends_make_then_break_and_the_release_skips_new_maps(host):
    session, keys, mainloop = host
    from Components.ActionMap import ActionMap
    from Screens.Screen import Screen
    seen = []

    class Opener(Screen):
        def __init__(self, session):
            Screen.__init__(self, session)
            self["a"] = ActionMap(["OkCancelActions"], {"ok": self.ok})

        def ok(self):
            seen.append("opener ok")
            self.session.open(Helpful)

    class Helpful(Screen):
        def __init__(self, session):
            Screen.__init__(self, session)
            self["a"] = ActionMap(["HelpActions"], {"displayHelp": lambda: seen.append("help")})

    session.open(Opener)
    assert keys.tap("KEY_OK") == ("OkCancelActions", "ok")
    # the help map was bound by the press: the release is not its
    assert seen == ["opener ok"]
    assert keys.tap("KEY_HELP") == ("HelpActions", "displayHelp") and seen[-1] == "help"


def test_a_bare_string_context_binds_its_characters(host):
    session, keys, mainloop = host
    from Components.ActionMap import ActionMap
    from Screens.Screen import Screen

    class Bare(Screen):
        def __init__(self, session):
            Screen.__init__(self, session)
            self["a"] = ActionMap("OkCancelActions", {"ok": lambda: None})

    session.open(Bare)
    assert keys.tap("KEY_OK") is None


def test_help_lists_only_actions_a_key_raises(host):
    session, keys, mainloop = host
    from Components.ActionMap import HelpableActionMap
    from Screens.HelpMenu import HelpableScreen
    from Screens.Screen import Screen

    class Helped(Screen, HelpableScreen):
        def __init__(self, session):
            Screen.__init__(self, session)
            HelpableScreen.__init__(self)
            self["a"] = HelpableActionMap(self, "OkCancelActions", {
                "ok": (lambda: None, "Select"), "nokey": (lambda: None, "Hidden")})

    dlg = session.open(Helped)
    assert dlg.helpList == [(dlg["a"], "OkCancelActions", [("ok", "Select")])]
    assert "nokey" in dlg["a"].actions


@pytest.mark.parametrize("kwargs, key, answer", [
    ({}, "KEY_OK", True),
    ({"default": False}, "KEY_OK", False),
    ({}, "KEY_EXIT", False),
    ({}, "KEY_RED", False),
    ({"default": False}, "KEY_GREEN", True),
    ({"type": 1}, "KEY_OK", True),
    ({"type": 1}, "KEY_EXIT", False),
    ({"list": [("later", "L"), ("now", "N")]}, "KEY_OK", "L"),
    ({"type": 1, "close_on_any_key": True}, "KEY_DOWN", True),
])
def test_message_box_answers(host, kwargs, key, answer):
    session, keys, mainloop = host
    from Screens.MessageBox import MessageBox
    dlg, answers = closing(session, MessageBox, "Sure?", **kwargs)
    keys.tap(key)
    mainloop.run(0)
    assert answers == [(answer,)] and session.current_dialog is session.infobar


def test_message_box_moving_the_highlight_picks_the_other_row(host):
    session, keys, mainloop = host
    from Screens.MessageBox import MessageBox
    dlg, answers = closing(session, MessageBox, "Sure?")
    keys.tap("KEY_DOWN")
    keys.tap("KEY_OK")
    mainloop.run(0)
    assert answers == [(False,)]


@pytest.mark.parametrize("kwargs, answer", [
    ({}, True), ({"default": False}, False), ({"timeout_default": "T"}, "T"),
])
def test_message_box_times_out(host, kwargs, answer):
    session, keys, mainloop = host
    from Screens.MessageBox import MessageBox
    dlg, answers = closing(session, MessageBox, "Sure?", timeout=3, **kwargs)
    mainloop.run(1000)
    assert dlg.getTitle() == "Question (2)" and answers == []
    mainloop.run(2000)
    assert answers == [(answer,)]


def test_message_box_countdown_stops_when_the_highlight_moves(host):
    session, keys, mainloop = host
    from Screens.MessageBox import MessageBox
    dlg, answers = closing(session, MessageBox, "Sure?", timeout=2)
    mainloop.run(1000)
    keys.tap("KEY_DOWN")
    mainloop.run(5000)
    assert answers == [] and dlg.getTitle() == "Question"


def test_standby_holds_the_screen_while_up_and_power_ends_it(host):
    session, keys, mainloop = host
    import Screens.Standby as Standby
    from Components.config import config
    count = config.misc.standbyCounter.value
    dlg, answers = closing(session, Standby.Standby)
    assert Standby.inStandby is dlg and config.misc.standbyCounter.value == count + 1
    assert keys.tap("KEY_POWER") == ("StandbyActions", "power")
    mainloop.run(0)
    assert answers == [(True,)] and Standby.inStandby is None


@pytest.mark.parametrize("key, called", [("KEY_YELLOW", "single"), ("KEY_BLUE", "multi")])
def test_event_view_epg_keys_hide_call_and_close(host, key, called):
    session, keys, mainloop = host
    from Screens.EventView import EventViewEPGSelect
    from ServiceReference import ServiceReference
    seen = []
    ref = ServiceReference("1:0:1:1:1:1:C00000:0:0:0:")
    dlg, answers = closing(session, EventViewEPGSelect, None, ref, None,
                           lambda: seen.append(("single", dlg.shown)),
                           lambda: seen.append(("multi", dlg.shown)))
    keys.tap(key)
    mainloop.run(0)
    assert seen == [(called, False)] and answers == [()]


def an_event():
    from enigma.epgcache import eServiceEvent
    return eServiceEvent(7, 1739390400, 3600, "Film Night", "short", "long")


@pytest.mark.parametrize("with_callback, event, asked", [
    (True, "Film Night", [("Film Night", None)]),
    (False, "Film Night", []),
    (True, "", []),     # a nameless event
    (True, None, []),   # stepped past a row's last event: setEvent(None)
])
def test_event_view_yellow_asks_for_the_partial_list_of_its_title(host, with_callback, event,
                                                                  asked):
    session, keys, mainloop = host
    from Screens.EventView import EventViewSimple
    from ServiceReference import ServiceReference
    from enigma.epgcache import eServiceEvent
    seen = []
    ref = ServiceReference("1:0:1:1:1:1:C00000:0:0:0:")
    dlg = session.open(EventViewSimple, an_event(), ref, None,
                       (lambda *a: seen.append(a)) if with_callback else None)
    dlg.setEvent(None if event is None else eServiceEvent(7, 1739390400, 3600, event, "", ""))
    assert keys.tap("KEY_YELLOW") == ("EventViewActions", "openPartialList")
    assert seen == asked
    assert session.current_dialog is dlg


def test_event_view_epg_select_yellow_is_its_single_epg_first(host):
    session, keys, mainloop = host
    from Screens.EventView import EventViewEPGSelect
    from ServiceReference import ServiceReference
    seen = []
    ref = ServiceReference("1:0:1:1:1:1:C00000:0:0:0:")
    session.open(EventViewEPGSelect, an_event(), ref, None, lambda: seen.append("single"),
                 lambda: None, lambda *a: seen.append(("partial",) + a))
    assert keys.tap("KEY_YELLOW") == ("EventViewEPGActions", "openSingleServiceEPG")
    assert seen == ["single"]


@pytest.mark.parametrize("key", ["KEY_INFO", "KEY_MENU"])
@pytest.mark.parametrize("plugins", [0, 2])
def test_event_view_context_menu_offers_the_event_info_plugins(host, monkeypatch, key, plugins):
    session, keys, mainloop = host
    from Screens.EventView import EventViewBase, EventViewSimple
    from ServiceReference import ServiceReference
    called = []
    menu = [("Plug-in %d" % i, lambda i=i, **kw: called.append((i, sorted(kw))))
            for i in range(plugins)]
    monkeypatch.setattr(EventViewBase, "eventInfoPlugins", lambda self: menu)
    ref = ServiceReference("1:0:1:1:1:1:C00000:0:0:0:")
    dlg = session.open(EventViewSimple, an_event(), ref)
    assert keys.tap(key) == ("EventViewActions", "contextMenu")
    if not plugins:
        assert session.current_dialog is dlg  # none installed: nothing opens
        return
    box = session.current_dialog
    assert type(box).__name__ == "ChoiceBox"
    keys.tap("KEY_DOWN")
    keys.tap("KEY_OK")
    mainloop.run(0)
    assert session.current_dialog is dlg
    assert called == [(1, ["event", "eventName", "service", "session"])]


@pytest.mark.parametrize("zap", [False, True])
def test_epg_selection_exit_zaps_back_and_closes_with_false(host, zap):
    session, keys, mainloop = host
    from Screens.EpgSelection import EPGSelection
    from enigma import eServiceReference
    zaps = []
    zapFunc = (lambda ref, **kw: zaps.append((ref, kw))) if zap else None
    dlg, answers = closing(session, EPGSelection,
                           eServiceReference("1:0:1:1:1:1:C00000:0:0:0:"), zapFunc)
    keys.tap("KEY_EXIT")
    mainloop.run(0)
    assert answers == [(False,)]
    assert zaps == ([(None, {"zapback": True})] if zap else [])


@pytest.mark.parametrize("content", ["<skin><screen name='Broken'>", "<screens/>", None])
def test_an_unloadable_skin_file_is_reported_and_answers_false(tmp_path, capsys, content):
    import skin
    path = tmp_path / "skin.xml"
    if content is not None:
        path.write_text(content)
    assert skin.loadSkin(str(path)) is False
    assert "Unable to load skin file '%s'" % path in capsys.readouterr().out
    assert "Broken" not in skin.domScreens


def test_the_skin_loader_takes_no_replace_keyword(tmp_path):
    import skin
    path = tmp_path / "skin.xml"
    path.write_text("<skin/>")
    with pytest.raises(TypeError):
        skin.loadSkin(str(path), replace=False)


def test_config_notifier_without_immediate_feedback_hears_only_changed_saves():
    from Components.config import ConfigYesNo
    heard = []
    e = ConfigYesNo(default=False)
    e.addNotifier(lambda el: heard.append(el.value), initial_call=False, immediate_feedback=False)
    e.save()
    e.value = True
    assert heard == []
    e.save()
    e.save()
    assert heard == [True]


def test_settings_file_sorts_numeric_components_numerically():
    from Components.config import Config
    c = Config()
    c.unpickle(["config.a.10=x", "config.a.9=y", "config.B=z", "config.a.b=w"])
    assert c.pickle() == "config.a.9=y\nconfig.a.10=x\nconfig.a.b=w\nconfig.B=z\n"


@pytest.mark.parametrize("key, answer", [("KEY_2", ("b", 2)), ("KEY_GREEN", ("b", 2)),
                                         ("KEY_EXIT", None), ("KEY_OK", ("a", 1))])
def test_choice_box_shortcuts_and_exit(host, key, answer):
    session, keys, mainloop = host
    from Screens.ChoiceBox import ChoiceBox
    dlg, answers = closing(session, ChoiceBox, "Pick", [("a", 1), ("b", 2)],
                           keys=["1", "2"] if key != "KEY_GREEN" else ["red", "green"])
    keys.tap(key)
    mainloop.run(0)
    assert answers == [(answer,)]


@pytest.mark.parametrize("moves", [
    ["KEY_DOWN", "KEY_DOWN"],   # up/down step over the separator
    ["KEY_RIGHT"],              # the list box pages itself: OK takes its row
    ["KEY_END", "KEY_UP"],
])
def test_choice_box_ok_takes_the_highlighted_row(host, moves):
    session, keys, mainloop = host
    from Screens.ChoiceBox import ChoiceBox
    rows = [("a", 1), ("b", 2), ("--",), ("c", 3)] + [(str(i), i) for i in range(4, 30)]
    dlg, answers = closing(session, ChoiceBox, "Pick", rows)
    for key in moves:
        keys.tap(key)
    highlighted = dlg["list"].instance.getCurrentIndex()
    assert highlighted > 0
    keys.tap("KEY_OK")
    mainloop.run(0)
    assert answers == [(rows[highlighted],)]


@pytest.mark.parametrize("key, ran", [("KEY_OK", ["second"]), ("KEY_EXIT", [])])
def test_help_menu_runs_the_chosen_action_or_nothing(host, key, ran):
    session, keys, mainloop = host
    from Components.ActionMap import HelpableActionMap
    from Screens.HelpMenu import HelpableScreen
    from Screens.Screen import Screen
    seen = []

    class Helped(Screen, HelpableScreen):
        def __init__(self, session):
            Screen.__init__(self, session)
            HelpableScreen.__init__(self)
            self["a"] = HelpableActionMap(self, "ColorActions", {
                "red": (lambda: seen.append("first"), "First"),
                "green": (lambda: seen.append("second"), "Second")})

    dlg = session.open(Helped)
    dlg.showHelp()
    keys.tap("KEY_DOWN")
    keys.tap(key)
    mainloop.run(0)
    assert session.current_dialog is dlg and seen == ran


def test_label_keeps_the_object_and_shows_its_str(host):
    session, keys, mainloop = host
    from Components.Label import Label
    from Screens.Screen import Screen

    class Labelled(Screen):
        def __init__(self, session):
            Screen.__init__(self, session)
            self["l"] = Label(None)

    dlg = session.open(Labelled)
    dlg["l"].setText(42)
    assert dlg["l"].getText() == 42 and dlg["l"].instance.text == "42"


@pytest.mark.parametrize("key", ['<key mapto="x" flags="m"/>', '<key id="KEY_OK" flags="m"/>',
                                 '<key id="KEY_OK" mapto="x"/>'])
def test_keymap_key_without_id_mapto_or_flags_fails_an_assertion(tmp_path, key):
    import keymapparser
    path = tmp_path / "keymap.xml"
    path.write_text('<keymap><map context="X">%s</map></keymap>' % key)
    with pytest.raises(AssertionError):
        keymapparser.readKeymap(str(path))
    keymapparser.removeKeymap(str(path))


def test_event_view_shows_its_service_in_the_service_source(host):
    session, keys, mainloop = host
    from Screens.EventView import EventViewSimple
    from ServiceReference import ServiceReference
    ref = ServiceReference("1:0:1:1:1:1:C00000:0:0:0:")
    dlg = session.open(EventViewSimple, None, ref)
    assert dlg["Service"].getCurrentService() == ref.ref


@pytest.mark.parametrize("change, answer_key, answers", [
    (False, None, [(True,)]),
    (True, "KEY_EXIT", []),        # "no": the input stays open
    (True, "KEY_GREEN", [(True,)]),
])
def test_date_input_long_exit_confirms_changed_values(host, change, answer_key, answers):
    session, keys, mainloop = host
    import time
    from Components.config import ConfigClock
    from Screens.TimeDateInput import TimeDateInput
    clock = ConfigClock(default=(20, 15))
    got = []
    dlg = session.openWithCallback(lambda *a: got.append(a), TimeDateInput, clock)
    if change:
        dlg.timeUp()
    assert keys.dispatch("ConfigListActions", "close")
    if answer_key:
        assert type(session.current_dialog).__name__ == "MessageBox"
        keys.tap(answer_key)
    mainloop.run(0)
    assert got == answers
    if answers and change:
        assert clock.value == [20, 15]


@pytest.mark.parametrize("scope, base, want", [
    ("SCOPE_PLUGINS", "", "/usr/lib/enigma2/python/Plugins/"),
    ("SCOPE_PLUGINS", "Extensions/quormMenu", "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/"),
    ("SCOPE_PLUGINS", "Extensions/NoSuch", "/usr/lib/enigma2/python/Plugins/Extensions/NoSuch"),
    ("SCOPE_PLUGIN", "Extensions/quormMenu", "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/"),
    ("SCOPE_PLUGIN", "Extensions/NoSuch/x.png", "Extensions/NoSuch/x.png"),
    ("SCOPE_CONFIG", "/tmp//a/../b", "/tmp/b"),
    ("SCOPE_PLUGINS", "Extensions/NoSuch:suffix", "/usr/lib/enigma2/python/Plugins/Extensions/NoSuch:suffix"),
])
def test_resolve_filename(scope, base, want):
    import Tools.Directories as D
    assert D.resolveFilename(getattr(D, scope), base) == want


def test_a_screen_without_a_loaded_skin_uses_its_embedded_one(host):
    session, keys, mainloop = host
    from Components.Label import Label
    from Screens.Screen import Screen

    class EmbeddedOnly(Screen):
        skin = """<screen position="0,0" size="400,300">
            <widget name="l" position="10,20" size="100,30"/></screen>"""

        def __init__(self, session):
            Screen.__init__(self, session)
            self["l"] = Label("x")

    dlg = session.open(EmbeddedOnly)
    p, s = dlg["l"].instance.position(), dlg["l"].instance.size()
    assert (p.x(), p.y(), s.width(), s.height()) == (10, 20, 100, 30)


def test_timer_overview_leaves_with_no_value(host):
    session, keys, mainloop = host
    from Screens.TimerEdit import TimerEditList
    dlg, answers = closing(session, TimerEditList)
    keys.tap("KEY_EXIT")
    mainloop.run(0)
    assert answers == [()]


@pytest.mark.parametrize("key", ["KEY_EXIT", "KEY_RED"])
def test_conflict_dialog_cancel_of_an_unqueued_timer_leaves_at_once(host, key):
    session, keys, mainloop = host
    import time
    from RecordTimer import RecordTimerEntry
    from Screens.TimerEdit import TimerSanityConflict
    from ServiceReference import ServiceReference
    t = RecordTimerEntry(ServiceReference("1:0:1:1:1:1:C00000:0:0:0:"), time.time() + 60,
                         time.time() + 3600, "new", "", None)
    dlg, answers = closing(session, TimerSanityConflict, [t])
    keys.tap(key)
    mainloop.run(0)
    assert answers == [((False, t),)] and not t.disabled


def test_host_translation_functions_are_builtins_and_language_changes_call_back(monkeypatch):
    import builtins
    import e2standin  # noqa: F401  (the box's start installs them)
    from Components.Language import language
    assert all(callable(getattr(builtins, n, None)) for n in ("_", "ngettext", "pgettext"))
    monkeypatch.setenv("LANGUAGE", "en")
    heard = []
    language.addCallback(lambda: heard.append(os.environ["LANGUAGE"]))
    try:
        language.activateLanguage("de_DE")
        assert heard == ["de"] and language.getLanguage() == "de_DE"
    finally:
        language.callbacks.pop()
        language.activateLanguage("en_EN")
