"""Stand-in of the host's language setting: the active language (LANGUAGE,
a two-letter code, as the host sets it on activation), callbacks run after a
change, and the host catalogue installed as the builtins _, ngettext, pgettext."""
import os


class Language(object):
    def __init__(self):
        self.callbacks = []
        code = os.environ.get("LANGUAGE") or "en"
        self.activeLanguage = "%s_%s" % (code, code.upper())

    def getLanguage(self):
        return self.activeLanguage

    def activateLanguage(self, index):
        """index: a language code such as "de_DE"."""
        self.activeLanguage = index
        os.environ["LANGUAGE"] = index.split("_")[0]
        from e2standin import _install_host_gettext
        _install_host_gettext(index)
        for fn in self.callbacks:
            fn()

    def addCallback(self, callback):
        self.callbacks.append(callback)


language = Language()
