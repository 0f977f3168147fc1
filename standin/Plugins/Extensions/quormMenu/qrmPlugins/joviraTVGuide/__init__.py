"""The plug-in package: its translation function `_`.

Texts come from the package's catalogue (locale/<lang>/LC_MESSAGES/joviraTVGuide.mo)
for the language the host has activated (the LANGUAGE environment variable,
a two-letter code), else from the host's own; unknown texts stay as they are."""
import gettext
import os

from Tools.Directories import resolveFilename, SCOPE_PLUGINS
from e2standin import box

PluginLanguageDomain = "joviraTVGuide"
PluginLanguagePath = "Extensions/quormMenu/qrmPlugins/joviraTVGuide/locale"


def localeInit():
    gettext.bindtextdomain(PluginLanguageDomain,
                           box.path(resolveFilename(SCOPE_PLUGINS, PluginLanguagePath)))


def _(txt):
    if not os.environ.get("LANGUAGE"):
        return txt
    t = gettext.dgettext(PluginLanguageDomain, txt)
    if t == txt:
        t = gettext.gettext(txt)
    return t


localeInit()
