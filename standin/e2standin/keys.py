"""Keys and actions: keymaps bind (key, flag) to (context, action); action maps
bound by executing screens receive them, the lowest prio first, as on a box.

The box's action core calls each map's action() as it calls a timer callback:
an exception escaping it stops the user interface, so here it is a
FatalError."""
import traceback

from . import FatalError

bound = []
bindings = []  # (domain, context, key id, flag mask, action)

MAKE, BREAK, REPEAT, LONG = 1, 2, 4, 8

_long_pressed = set()  # keys held long since their make: no break follows


def bind(actionmap):
    if actionmap not in bound:
        bound.append(actionmap)


def unbind(actionmap):
    if actionmap in bound:
        bound.remove(actionmap)


def add_binding(domain, context, key, flags, action):
    bindings.append((domain, context, key, flags, action))


def remove_bindings(domain):
    bindings[:] = [b for b in bindings if b[0] != domain]


def _contexts(amap):
    # A map binds each item of its contexts: a bare string binds its characters.
    return list(amap.contexts)


def has_binding(context, action):
    """Whether a keymap binds some key to action in context."""
    return any(b[1] == context and b[4] == action for b in bindings)


def _call(amap, context, action):
    """amap.action(context, action) as the host's core calls it: whether the
    action was handled. The core counts the answer only when it is an int (a
    bool is one); a string, a dialog or a list is 0, "not handled", and the
    key event goes on to the next binding."""
    try:
        answer = amap.action(context, action)
    except FatalError:
        raise
    except BaseException as e:
        traceback.print_exc()
        raise FatalError("exception in the key handler %s/%s: %r" % (context, action, e)) from e
    return isinstance(answer, int) and answer != 0


def dispatch(context, action):
    """Send one action; True when a bound map handled it."""
    for amap in sorted(bound, key=lambda m: m.prio):
        if context in _contexts(amap) and action in amap.actions:
            if _call(amap, context, action):
                return True
    return False


def press(key, flag=MAKE):
    """One key event (e.g. press("KEY_OK"), press("KEY_POWER", BREAK)): every
    binding of that key and flag whose context a bound map serves, in prio order,
    until one handles it. Returns the (context, action) that was handled, or None.
    Events other than MAKE reach only maps that saw that key's MAKE. A long
    press marks every binding that saw the make, whether or not a map answered
    it, and the key's release then reaches none of them."""
    maps = sorted(bound, key=lambda m: m.prio)
    if flag == MAKE:
        _long_pressed.discard(key)
        for amap in maps:
            amap.seen_make_key = key
    elif flag == BREAK and key in _long_pressed:
        _long_pressed.discard(key)
        return None
    else:
        # Repeats and the release go only to maps that saw the key go down: a
        # screen opened by the press does not get its release.
        maps = [m for m in maps if getattr(m, "seen_make_key", None) == key]
    if flag == LONG:
        _long_pressed.add(key)
    for amap in maps:
        for _, context, kid, flags, action in bindings:
            if kid == key and flags & flag and context in _contexts(amap) and action in amap.actions:
                if _call(amap, context, action):
                    return (context, action)
    return None


def tap(key):
    """A short press as the remote sends it: make, then break, each event
    dispatched on its own; returns what handled the first that was handled."""
    made = press(key, MAKE)
    broken = press(key, BREAK)
    return made or broken


def hold(key):
    """A long press: make, long, then break (which no binding that saw the
    make receives); returns what handled the first event that was handled."""
    made = press(key, MAKE)
    held = press(key, LONG)
    broken = press(key, BREAK)
    return made or held or broken
