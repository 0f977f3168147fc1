"""Stand-in of the host's help list: one row per helped action, the remote
keys that raise it (as the host draws their button pictures, here their
names) beside the help text."""
from Components.MenuList import MenuList
from enigma import RT_HALIGN_LEFT, RT_VALIGN_CENTER
from skin import applySkinFactor


# the remote's captions of the keys with long names
_SHORT = {"CHANNELUP": "CH+", "CHANNELDOWN": "CH-", "FASTFORWARD": ">>", "REWIND": "<<",
          "PREVIOUS": "|<<", "NEXT": ">>|", "PAGEUP": "PG+", "PAGEDOWN": "PG-"}


def keyNames(context, action):
    """The names of the keys a loaded keymap binds to action in context."""
    from e2standin import keys
    names = []
    for _domain, ctx, key, _flags, act in keys.bindings:
        if ctx == context and act == action:
            name = key[4:] if key.startswith("KEY_") else key
            name = _SHORT.get(name, name)
            if name not in names:
                names.append(name)
    return names


class HelpMenuList(MenuList):
    def __init__(self, helplist, callback=None):
        entries = []
        for amap, context, actions in helplist:
            for action, help in actions:
                if callable(help):
                    help = help()
                if isinstance(help, (list, tuple)):
                    help = help[0]
                if not help:
                    continue
                names = keyNames(context, action)
                if names:
                    entries.append((amap, context, action, help, names))
        MenuList.__init__(self, entries, enableWrapAround=True)
        self.callback = callback

    def buildRow(self, entry, width, height):
        pad = applySkinFactor(8)
        kw = applySkinFactor(200)
        return [(pad, 0, kw - pad, height, 0, RT_HALIGN_LEFT | RT_VALIGN_CENTER,
                 " / ".join(entry[4][:2]), 0xe5b243),
                (kw, 0, width - kw - pad, height, 0, RT_HALIGN_LEFT | RT_VALIGN_CENTER,
                 str(entry[3]), None)]
