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


def _install_host_gettext():
    # As a box's Components.Language does at start: the host's catalogue
    # (domain "enigma2") becomes the builtins _, ngettext and pgettext.
    import gettext
    import os
    from . import box
    gettext.install("enigma2", os.path.join(box.ROOT, "usr", "share", "enigma2", "po"),
                    names=("ngettext", "pgettext"))


_install_host_gettext()
