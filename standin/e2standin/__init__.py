"""Machinery of the stand-in host itself (not a module of the real host).

The host-named modules around it (enigma, Screens.*, Components.*, Tools.*,
skin, ...) behave as a box's do; this package holds what they share: the box
tree on disk and the main loop that timers and dialog callbacks run on.
"""


# Every fatal error of this process, in order. On a box the first one ends
# enigma2 whatever the Python code around it does, so one that some caller
# swallowed must still fail the test: the suite's harness checks this list
# after each test.
fatal_errors = []


class FatalError(RuntimeError):
    """An exception escaped a callback that the real host runs from its main
    loop (key handler, timer, list-box signal, picture loader), or a call
    crashes a box. On a box this stops the user interface, so the stand-in
    refuses to go on."""

    def __init__(self, *args):
        RuntimeError.__init__(self, *args)
        fatal_errors.append(self)


class DataError(ValueError):
    """A data file the stand-in reads (channel settings, listings, channel
    mapping) that it cannot use. str() is one line: the file, then what is
    wrong with it; `path` and `problem` hold the two parts."""

    def __init__(self, path, problem):
        ValueError.__init__(self, "%s: %s" % (path, problem))
        self.path = path
        self.problem = problem


def read_problem(error):
    """What an OSError met reading a data file says, in a user's words."""
    if isinstance(error, FileNotFoundError):
        return "no such file"
    if isinstance(error, IsADirectoryError):
        return "a folder, not a file"
    return "cannot be read (%s)" % str(error.strerror or error).lower()


def _install_host_gettext(language=None):
    # As a box's Components.Language does at start and on every change of
    # language: the host's catalogue (domain "enigma2") becomes the builtins
    # _, ngettext and pgettext and the default domain (plug-ins fall back to
    # it), and the time locale follows the language, so strftime writes the
    # weekday and month names in it.
    import gettext
    import os
    from . import box
    podir = os.path.join(box.ROOT, "usr", "share", "enigma2", "po")
    gettext.bindtextdomain("enigma2", podir)
    gettext.textdomain("enigma2")
    gettext.install("enigma2", podir, names=("ngettext", "pgettext"))
    _set_time_locale(language or os.environ.get("LANGUAGE") or "")


def _set_time_locale(language):
    """LC_TIME for a language ("es" or "es_ES"); English and none is C."""
    import locale
    import sys
    code = language.split(".")[0]
    if not code or code.split("_")[0] in ("en", "C", "POSIX"):
        locale.setlocale(locale.LC_TIME, "C")
        return
    if "_" not in code:
        code = "%s_%s" % (code, code.upper())
    try:
        locale.setlocale(locale.LC_TIME, code + ".UTF-8")
    except locale.Error:
        locale.setlocale(locale.LC_TIME, "C")
        sys.stderr.write("[Language] the locale %s.UTF-8 is not installed (tools/setup installs "
                         "es_ES); weekday and month names stay English\n" % code)


_install_host_gettext()
