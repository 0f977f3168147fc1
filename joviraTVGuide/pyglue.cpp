#include "pyglue.h"

#include <climits>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace jtv {

namespace {
// Owned for the life of the process: the module lives as long as the host runs,
// and a static py::object would be released after the interpreter has gone.
PyObject *g_dict = nullptr;

py::dict module_dict() {
    if (!g_dict)
        throw py::import_error("the module plugin is not initialised");
    return py::reinterpret_borrow<py::dict>(g_dict);
}
} // namespace

void set_module_dict(py::dict d) {
    PyObject *old = g_dict;
    g_dict = d.release().ptr();
    Py_XDECREF(old);
}

PyObject *interned(const char *name) {
    // Keyed by the C string's address (names are literals), checked by content
    // so that a reused buffer is never taken for another name. Owned for the
    // life of the process, as the module dict is.
    static std::unordered_map<const char *, PyObject *> names;
    auto it = names.find(name);
    if (it != names.end() && PyUnicode_CompareWithASCIIString(it->second, name) == 0)
        return it->second;
    PyObject *s = PyUnicode_InternFromString(name);
    if (!s)
        throw py::error_already_set();
    if (it != names.end()) {
        Py_DECREF(it->second);
        it->second = s;
    } else {
        names.emplace(name, s);
    }
    return s;
}

namespace {
// The argument vector of one vectorcall: `first` (when given), then args.
struct Argv {
    static constexpr size_t kMax = 16;
    PyObject *v[kMax + 1];
    size_t n = 0;
    Argv(const char *who, PyObject *first, std::initializer_list<py::handle> args) {
        if (args.size() > kMax)
            throw std::logic_error(std::string(who) + ": too many arguments");
        if (first)
            v[n++] = first;
        for (py::handle a : args)
            v[n++] = a.ptr();
    }
};
} // namespace

py::object call(py::handle fn, std::initializer_list<py::handle> args) {
    Argv a("call", nullptr, args);
    return checked(PyObject_Vectorcall(fn.ptr(), a.v, a.n, nullptr));
}

py::object callm(py::handle o, py::handle name, std::initializer_list<py::handle> args) {
    Argv a("callm", o.ptr(), args);
    return checked(PyObject_VectorcallMethod(name.ptr(), a.v, a.n, nullptr));
}

PyObject *kwnames(std::initializer_list<const char *> names) {
    py::tuple t(names.size());
    Py_ssize_t i = 0;
    for (const char *n : names)
        PyTuple_SET_ITEM(t.ptr(), i++, py::handle(interned(n)).inc_ref().ptr());
    return t.release().ptr();
}

py::object kwcall(py::handle fn, PyObject *names, std::initializer_list<py::handle> values) {
    if (static_cast<Py_ssize_t>(values.size()) != PyTuple_GET_SIZE(names))
        throw std::logic_error("kwcall: names and values do not match");
    Argv a("kwcall", nullptr, values);
    return checked(PyObject_Vectorcall(fn.ptr(), a.v, 0, names));
}

namespace {
// The interpreter's attribute slot of classes with __getattr__, taken from a
// class made for the purpose (the slot function itself is not exported).
getattrofunc getattr_hook() {
    static const getattrofunc hook = [] {
        py::dict ns;
        ns["__getattr__"] = py::none(); // never called: only the slot is read
        py::object probe = py::reinterpret_borrow<py::object>((PyObject *)&PyType_Type)(
            "probe", py::tuple(), ns);
        return reinterpret_cast<PyTypeObject *>(probe.ptr())->tp_getattro;
    }();
    return hook;
}

// What the interpreter does for such a class when its __getattribute__ is
// object's: the ordinary lookup, then, when that finds nothing or raises
// AttributeError, __getattr__ bound to o. Any other class takes the
// interpreter's own lookup.
PyObject *hooked_getattr(PyObject *o, PyObject *name) {
    PyTypeObject *tp = Py_TYPE(o);
    static PyObject *const getattr_name = interned("__getattr__");
    static PyObject *const getattribute_name = interned("__getattribute__");
    PyObject *hook = _PyType_Lookup(tp, getattr_name);
    PyObject *getattribute = _PyType_Lookup(tp, getattribute_name);
    if (!hook || (getattribute && !(Py_IS_TYPE(getattribute, &PyWrapperDescr_Type) &&
                                    reinterpret_cast<PyWrapperDescrObject *>(getattribute)
                                            ->d_wrapped == (void *)PyObject_GenericGetAttr)))
        return PyObject_GetAttr(o, name);
    py::object fn = py::reinterpret_borrow<py::object>(hook);
    PyObject *res = _PyObject_GenericGetAttrWithDict(o, name, nullptr, 1);
    if (res || PyErr_Occurred())
        return res;
    if (descrgetfunc get = Py_TYPE(fn.ptr())->tp_descr_get) {
        PyObject *bound = get(fn.ptr(), o, (PyObject *)tp);
        if (!bound)
            return nullptr;
        fn = py::reinterpret_steal<py::object>(bound);
    }
    return PyObject_CallOneArg(fn.ptr(), name);
}
} // namespace

py::object attr(py::handle o, py::handle name) {
    return checked(Py_TYPE(o.ptr())->tp_getattro == getattr_hook()
                       ? hooked_getattr(o.ptr(), name.ptr())
                       : PyObject_GetAttr(o.ptr(), name.ptr()));
}

py::object G(py::handle name) {
    if (!g_dict)
        throw py::import_error("the module plugin is not initialised");
    PyObject *v = PyDict_GetItemWithError(g_dict, name.ptr()); // borrowed
    if (!v) {
        if (!PyErr_Occurred())
            PyErr_Format(PyExc_NameError, "name '%U' is not defined", name.ptr());
        throw py::error_already_set();
    }
    return py::reinterpret_borrow<py::object>(v);
}

py::object G(const char *name) { return G(py::handle(interned(name))); }

void set_global(const char *name, py::handle value) {
    if (PyDict_SetItem(module_dict().ptr(), interned(name), value.ptr()) != 0)
        throw py::error_already_set();
}

std::string package_name() {
    std::string full = py::str(G("__name__"));
    auto dot = full.rfind('.');
    return dot == std::string::npos ? std::string() : full.substr(0, dot);
}

void import_names(const std::string &module, std::initializer_list<const char *> names) {
    py::list fromlist;
    for (const char *n : names)
        fromlist.append(n);
    PyObject *mod = PyImport_ImportModuleLevel(module.c_str(), module_dict().ptr(), nullptr,
                                               fromlist.ptr(), 0);
    if (!mod)
        throw py::error_already_set();
    py::object m = py::reinterpret_steal<py::object>(mod);
    for (const char *n : names) {
        PyObject *v = PyObject_GetAttrString(m.ptr(), n);
        if (!v) {
            if (!PyErr_ExceptionMatches(PyExc_AttributeError))
                throw py::error_already_set();
            PyErr_Clear();
            PyErr_Format(PyExc_ImportError, "cannot import name '%s' from '%s'", n,
                         module.c_str());
            throw py::error_already_set();
        }
        py::object value = py::reinterpret_steal<py::object>(v);
        set_global(n, value);
    }
}

py::object as_function(py::cpp_function fn) { return checked(PyInstanceMethod_New(fn.ptr())); }

namespace {

struct Fast {
    std::string name;
    std::string doc;
    std::vector<PyObject *> params; // interned
    std::vector<py::object> defaults;
    FastBody body;
    PyMethodDef def;
};

constexpr size_t kMaxParams = 12;

PyObject *fast_call(PyObject *capsule, PyObject *const *args, Py_ssize_t nargsf,
                    PyObject *kwnames) {
    auto *f = static_cast<Fast *>(PyCapsule_GetPointer(capsule, nullptr));
    if (!f)
        return nullptr;
    const size_t n = f->params.size();
    const size_t nargs = static_cast<size_t>(PyVectorcall_NARGS(nargsf));
    const char *name = f->name.c_str();
    if (nargs > n) {
        PyErr_Format(PyExc_TypeError, "%s() takes %zu positional arguments but %zu were given",
                     name, n, nargs);
        return nullptr;
    }
    PyObject *slots[kMaxParams] = {};
    for (size_t i = 0; i < nargs; ++i)
        slots[i] = args[i];
    if (kwnames) {
        Py_ssize_t nk = PyTuple_GET_SIZE(kwnames);
        for (Py_ssize_t k = 0; k < nk; ++k) {
            PyObject *key = PyTuple_GET_ITEM(kwnames, k);
            size_t at = n;
            for (size_t i = 0; i < n && at == n; ++i)
                if (f->params[i] == key)
                    at = i;
            for (size_t i = 0; i < n && at == n; ++i)
                if (PyUnicode_Check(key) && PyUnicode_Compare(f->params[i], key) == 0)
                    at = i;
            if (at == n) {
                PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%S'",
                             name, key);
                return nullptr;
            }
            if (slots[at]) {
                PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%U'", name,
                             f->params[at]);
                return nullptr;
            }
            slots[at] = args[nargs + k];
        }
    }
    const size_t first_default = n - f->defaults.size();
    for (size_t i = 0; i < n; ++i) {
        if (slots[i])
            continue;
        if (i >= first_default) {
            slots[i] = f->defaults[i - first_default].ptr();
            continue;
        }
        PyErr_Format(PyExc_TypeError, "%s() missing required argument '%U' (pos %zu)", name,
                     f->params[i], i + 1);
        return nullptr;
    }
    try {
        return f->body(slots).release().ptr();
    } catch (py::error_already_set &e) {
        e.restore();
    } catch (const py::builtin_exception &e) {
        e.set_error();
    } catch (const std::exception &e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    }
    return nullptr;
}

} // namespace

py::object fast_function(const char *name, std::vector<const char *> params,
                         std::vector<py::object> defaults, FastBody body) {
    if (params.size() > kMaxParams || defaults.size() > params.size())
        throw std::logic_error(std::string("fast_function: bad parameters for ") + name);
    // Kept for the life of the process, as the function objects are.
    auto *f = new Fast{name, {}, {}, std::move(defaults), std::move(body), {}};
    for (const char *p : params)
        f->params.push_back(interned(p));
    f->def.ml_name = f->name.c_str();
    f->def.ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&fast_call));
    f->def.ml_flags = METH_FASTCALL | METH_KEYWORDS;
    // The signature line in the form pybind11 writes it, for introspection.
    f->doc = f->name + "(";
    const size_t first_default = params.size() - f->defaults.size();
    for (size_t i = 0; i < params.size(); ++i) {
        f->doc += std::string(i ? ", " : "") + params[i] + ": object";
        if (i >= first_default)
            f->doc += " = " + std::string(py::repr(f->defaults[i - first_default]));
    }
    f->doc += ") -> object\n";
    f->def.ml_doc = f->doc.c_str();
    PyObject *cap = PyCapsule_New(f, nullptr, nullptr);
    if (!cap)
        throw py::error_already_set();
    py::object capsule = py::reinterpret_steal<py::object>(cap);
    PyObject *fn = PyCFunction_NewEx(&f->def, capsule.ptr(), nullptr);
    if (!fn)
        throw py::error_already_set();
    py::object func = py::reinterpret_steal<py::object>(fn);
    return checked(PyInstanceMethod_New(func.ptr()));
}

py::object make_class(const char *name, py::tuple bases, py::dict ns) {
    if (!ns.contains("__module__"))
        ns["__module__"] = G("__name__");
    if (!ns.contains("__qualname__"))
        ns["__qualname__"] = name;
    // The class statement's metaclass: the most derived metaclass of the bases;
    // type() itself resolves conflicts and hands over to a derived metaclass.
    py::object meta = py::reinterpret_borrow<py::object>((PyObject *)&PyType_Type);
    if (py::len(bases) > 0)
        meta = py::reinterpret_borrow<py::object>((PyObject *)Py_TYPE(bases[0].ptr()));
    return meta(py::str(name), bases, ns);
}

bool truth(py::handle o) {
    int r = PyObject_IsTrue(o.ptr());
    if (r < 0)
        throw py::error_already_set();
    return r == 1;
}

namespace {
bool compare(py::handle a, py::handle b, int op) {
    PyObject *r = PyObject_RichCompare(a.ptr(), b.ptr(), op);
    if (!r)
        throw py::error_already_set();
    py::object res = py::reinterpret_steal<py::object>(r);
    return truth(res);
}
} // namespace

bool eq(py::handle a, py::handle b) { return compare(a, b, Py_EQ); }
bool ne(py::handle a, py::handle b) { return compare(a, b, Py_NE); }
bool lt(py::handle a, py::handle b) { return compare(a, b, Py_LT); }
bool gt(py::handle a, py::handle b) { return compare(a, b, Py_GT); }
bool ge(py::handle a, py::handle b) { return compare(a, b, Py_GE); }

py::object floordiv(py::handle a, py::handle b) {
    return checked(PyNumber_FloorDivide(a.ptr(), b.ptr()));
}

py::object mod(py::handle a, py::handle b) {
    return checked(PyNumber_Remainder(a.ptr(), b.ptr()));
}

py::object to_int(py::handle o) { return checked(PyNumber_Long(o.ptr())); }

py::object host_int(py::handle o, const char *what) {
    if (!PyLong_Check(o.ptr()))
        throw py::type_error(std::string(what) + " must be an int, not " +
                             Py_TYPE(o.ptr())->tp_name);
    return py::reinterpret_borrow<py::object>(o);
}

namespace {
// The C value of an exact int that fits in 64 bits.
bool c_value(PyObject *o, long long &v) {
    if (!PyLong_CheckExact(o))
        return false;
    int overflow = 0;
    v = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (v == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    return !overflow;
}

Int python_op(PyObject *r) { return Int(checked(r)); }

bool python_compare(const Int &a, const Int &b, int op) {
    return compare(a.obj(), b.obj(), op);
}
} // namespace

Int::Int(py::handle o) : o_(py::reinterpret_borrow<py::object>(o)) { c_ = c_value(o.ptr(), v_); }

Int::Int(py::object &&o) : o_(std::move(o)) { c_ = c_value(o_.ptr(), v_); }

const py::object &Int::obj() const {
    if (!o_) {
        PyObject *r = PyLong_FromLongLong(v_);
        if (!r)
            throw py::error_already_set();
        o_ = py::reinterpret_steal<py::object>(r);
    }
    return o_;
}

Int operator+(const Int &a, const Int &b) {
    long long r;
    if (a.c_ && b.c_ && !__builtin_add_overflow(a.v_, b.v_, &r))
        return r;
    return python_op(PyNumber_Add(a.ptr(), b.ptr()));
}

Int operator-(const Int &a, const Int &b) {
    long long r;
    if (a.c_ && b.c_ && !__builtin_sub_overflow(a.v_, b.v_, &r))
        return r;
    return python_op(PyNumber_Subtract(a.ptr(), b.ptr()));
}

Int operator*(const Int &a, const Int &b) {
    long long r;
    if (a.c_ && b.c_ && !__builtin_mul_overflow(a.v_, b.v_, &r))
        return r;
    return python_op(PyNumber_Multiply(a.ptr(), b.ptr()));
}

Int floordiv(const Int &a, const Int &b) {
    // LLONG_MIN // -1 does not fit; a zero divisor is the interpreter's error.
    if (a.c_ && b.c_ && b.v_ != 0 && !(a.v_ == LLONG_MIN && b.v_ == -1)) {
        long long q = a.v_ / b.v_;
        if (a.v_ % b.v_ != 0 && ((a.v_ < 0) != (b.v_ < 0)))
            --q;
        return q;
    }
    return python_op(PyNumber_FloorDivide(a.ptr(), b.ptr()));
}

bool operator<(const Int &a, const Int &b) {
    return a.c_ && b.c_ ? a.v_ < b.v_ : python_compare(a, b, Py_LT);
}
bool operator<=(const Int &a, const Int &b) {
    return a.c_ && b.c_ ? a.v_ <= b.v_ : python_compare(a, b, Py_LE);
}
bool operator>(const Int &a, const Int &b) {
    return a.c_ && b.c_ ? a.v_ > b.v_ : python_compare(a, b, Py_GT);
}
bool operator>=(const Int &a, const Int &b) {
    return a.c_ && b.c_ ? a.v_ >= b.v_ : python_compare(a, b, Py_GE);
}

bool contains(py::handle container, py::handle x) {
    int r = PySequence_Contains(container.ptr(), x.ptr());
    if (r < 0)
        throw py::error_already_set();
    return r == 1;
}

py::ssize_t length(py::handle o) {
    Py_ssize_t n = PyObject_Length(o.ptr());
    if (n < 0)
        throw py::error_already_set();
    return n;
}

py::object get_item(py::handle o, py::ssize_t i) {
    py::object idx = py::int_(i);
    return checked(PyObject_GetItem(o.ptr(), idx.ptr()));
}

} // namespace jtv
