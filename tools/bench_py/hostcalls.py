"""The host calls of some of the grid's work: recorded, compared, replayed.

A recording runs a driver under sys.setprofile. The driver and every function
registered as an entry (the list box's callbacks into the grid, the Python
form's methods) count as the grid's own code; a Python function of any other
code called while the grid's own code is innermost is a host call. The native
module's own code is invisible to the profiler, so what it calls shows as
called from the grid directly; the Python form's calls show the same way
because its frames count as the grid's. Calls the host makes inside a host
call are the host's own work and are not recorded.

A replay is the recorded calls as straight-line Python, with the recorded
argument objects: the host-call floor of the driver.
"""
import gc
import inspect
import keyword
import sys

_PLUGIN, _HOST = 1, 2


class Call(object):
    __slots__ = ("code", "args", "shape")

    def __init__(self, code, args, shape):
        self.code = code      # the callee's code object
        self.args = args      # {parameter name: value} at entry
        self.shape = shape    # normalised (name, args) for comparisons


def _norm(v, depth=0):
    t = type(v)
    if v is None or t in (bool, int, float, str):
        return repr(v)
    if t in (tuple, list) and depth < 4:
        return (t.__name__, tuple(_norm(x, depth + 1) for x in v))
    if t is dict and depth < 4:
        return ("dict", tuple(sorted((k, _norm(x, depth + 1)) for k, x in v.items())))
    return "<%s>" % t.__name__


def _params(code):
    n = code.co_argcount + code.co_kwonlyargcount
    names = list(code.co_varnames[:n])
    if code.co_flags & inspect.CO_VARARGS:
        names.append(code.co_varnames[n])
        n += 1
    if code.co_flags & inspect.CO_VARKEYWORDS:
        names.append(code.co_varnames[n])
    return names


class Recorder(object):
    """Records the host calls of drivers; grid_codes are the code objects of
    the Python form, native_funcs the native module's function objects."""

    def __init__(self, grid_codes=(), native_funcs=()):
        self.grid_codes = set(grid_codes)
        self.native = set(id(f) for f in native_funcs)
        self.calls = None
        self._stack = None

    def entry(self, fn):
        """fn wrapped so that a host calling it enters the grid's own code."""
        def relay(*args, **kw):
            return fn(*args, **kw)
        self.grid_codes.add(relay.__code__)
        return relay

    def record(self, driver):
        """Runs driver() and answers its host calls, in order."""
        self.grid_codes.add(driver.__code__)
        self.calls = []
        self._stack = []
        sys.setprofile(self._event)
        try:
            driver()
        finally:
            sys.setprofile(None)
        calls, self.calls = self.calls, None
        return calls

    def _event(self, frame, event, arg):
        st = self._stack
        if event == "call":
            code = frame.f_code
            if code in self.grid_codes:
                st.append(_PLUGIN)
                return
            if st and st[-1] == _PLUGIN:
                names = _params(code)
                loc = frame.f_locals
                args = {n: loc[n] for n in names if n in loc}
                shape = (code.co_qualname, tuple(
                    (n, ("<%s>" % type(v).__name__) if n == "self" else _norm(v))
                    for n, v in args.items()))
                self.calls.append(Call(code, args, shape))
            st.append(_HOST)
        elif event == "return":
            if st:
                st.pop()
        elif event == "c_call":
            if id(arg) in self.native:
                st.append(_PLUGIN)
        elif event in ("c_return", "c_exception"):
            if id(arg) in self.native and st:
                st.pop()


def first_difference(a, b):
    """Index and the two differing shapes of two call lists, or None."""
    for i, (x, y) in enumerate(zip(a, b)):
        if x.shape != y.shape:
            return i, x.shape, y.shape
    if len(a) != len(b):
        i = min(len(a), len(b))
        return i, (a[i].shape if i < len(a) else None), (b[i].shape if i < len(b) else None)
    return None


_funcs = {}


def _function_of(code):
    f = _funcs.get(code)
    if f is None:
        for r in gc.get_referrers(code):
            if inspect.isfunction(r) and r.__code__ is code:
                f = r
                break
        _funcs[code] = f
    return f


def _property_name(cls, func):
    for klass in cls.__mro__:
        for name, v in vars(klass).items():
            if isinstance(v, property) and v.fget is func:
                return name
    return None


def replay(calls, fresh=None, supply=None):
    """A function that makes the recorded calls as straight-line code.

    For a call with fresh(call) true, the first argument is supply.pop() at
    each run instead of the recorded object: a host that lets go of what it
    held before (a list box's setList frees the rows it had) then frees as
    much as it did in the recorded run, not an object it already holds."""
    ns = {"_supply": supply.pop if supply is not None else None}
    names = {}

    def const(v):
        t = type(v)
        if v is None or t is bool or (t is int and -1000 < v < 1000):
            return repr(v)
        key = id(v)
        n = names.get(key)
        if n is None:
            n = names[key] = "k%d" % len(names)
            ns[n] = v
        return n

    lines = []
    for c in calls:
        code, args = c.code, c.args
        func = _function_of(code)
        if func is None:
            raise RuntimeError("no function for %s" % code.co_qualname)
        params = _params(code)
        self_obj = args.get("self") if params and params[0] == "self" else None
        name = code.co_name
        if self_obj is not None and name == "__getattr__" and str(args["name"]).isidentifier():
            lines.append("%s.%s" % (const(self_obj), args["name"]))
            continue
        if self_obj is not None:
            prop = _property_name(type(self_obj), func)
            if prop is not None:
                lines.append("%s.%s" % (const(self_obj), prop))
                continue
        pos, kws = [], []
        defaults = func.__defaults__ or ()
        npos = code.co_argcount
        first_default = npos - len(defaults)
        varargs = args.get(params[code.co_argcount + code.co_kwonlyargcount]) \
            if code.co_flags & inspect.CO_VARARGS else ()
        start = 1 if self_obj is not None else 0
        renew = fresh is not None and fresh(c)
        for i in range(start, npos):
            p = params[i]
            v = args[p]
            if renew and i == start:
                pos.append("_supply()")
            elif i >= first_default and not varargs:
                if v is defaults[i - first_default]:
                    continue
                kws.append("%s=%s" % (p, const(v)))
            else:
                pos.append(const(v))
        pos.extend(const(v) for v in varargs)
        kwdefaults = func.__kwdefaults__ or {}
        for p in params[npos:npos + code.co_kwonlyargcount]:
            if p in kwdefaults and args[p] is kwdefaults[p]:
                continue
            kws.append("%s=%s" % (p, const(args[p])))
        if code.co_flags & inspect.CO_VARKEYWORDS:
            for k, v in args[params[-1]].items():
                kws.append("%s=%s" % (k, const(v)))
        arglist = ", ".join(pos + kws)
        if self_obj is not None and name == "__init__":
            lines.append("%s(%s)" % (const(type(self_obj)), arglist))
        elif (self_obj is not None and not keyword.iskeyword(name)
              and inspect.getattr_static(type(self_obj), name, None) is func):
            lines.append("%s.%s(%s)" % (const(self_obj), name, arglist))
        elif self_obj is not None:
            lines.append("%s(%s)" % (const(func), ", ".join([const(self_obj)] + pos + kws)))
        else:
            lines.append("%s(%s)" % (const(func), arglist))
    src = "def floor():\n" + "".join("    %s\n" % l for l in lines) + "    pass\n"
    exec(compile(src, "<host-call floor>", "exec"), ns)
    return ns["floor"]
