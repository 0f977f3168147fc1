"""Key dispatch: the keymap's (context, action) pairs reach the bound action
maps, the lowest prio first, as on a box."""
bound = []


def bind(actionmap):
    if actionmap not in bound:
        bound.append(actionmap)


def unbind(actionmap):
    if actionmap in bound:
        bound.remove(actionmap)


def dispatch(context, action):
    """Send one action; True when a bound map handled it."""
    for amap in sorted(bound, key=lambda m: m.prio):
        if context in amap.contexts and action in amap.actions:
            if amap.action(context, action):
                return True
    return False
