// Glue shared by every part of the module: the module namespace, function
// objects that behave like the interpreter's own, classes made the way a class
// statement makes them, and the few Python operations the code needs with
// Python semantics (truth, exact integer arithmetic, floor division).
#pragma once

#include <pybind11/pybind11.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace jtv {

// ---- names ------------------------------------------------------------------

// The interned str of a name, made at its first use and kept for the process.
// Lookups by it hit the interpreter's attribute caches and make no new name
// object each time (looking up by a C string does both).
PyObject *interned(const char *name);

// An interned name for one use site, made once: o.attr(JN("time_base")).
#define JN(s)                                                                                      \
    (::pybind11::handle([]() -> PyObject * {                                                       \
        static PyObject *const p = ::jtv::interned(s);                                             \
        return p;                                                                                  \
    }()))

// A new reference from the C API as an object; NULL (an error set) as the
// exception it stands for.
inline py::object checked(PyObject *r) {
    if (!r)
        throw py::error_already_set();
    return py::reinterpret_steal<py::object>(r);
}

// fn(args...) through vectorcall: no argument tuple is built.
py::object call(py::handle fn, std::initializer_list<py::handle> args = {});
// o.name(args...) as the interpreter calls a method: the attribute is found on
// o as it stands (an instance's own attribute or an override included), and no
// bound method is made when it is a plain function of the class.
py::object callm(py::handle o, py::handle name, std::initializer_list<py::handle> args = {});
// A tuple of the interned keyword names, for kwcall; the caller keeps it.
PyObject *kwnames(std::initializer_list<const char *> names);
// fn(**dict(zip(names, values))) through vectorcall; values match names one to one.
py::object kwcall(py::handle fn, PyObject *names, std::initializer_list<py::handle> values);

// o.name, answered as the interpreter answers it. For an object whose class
// has __getattr__ (the host's config sections) the ordinary lookup is tried
// first without raising, as Python 3.12 does it: __getattr__ is called just
// as often and with the same name, but no AttributeError is built and thrown
// away at every read.
py::object attr(py::handle o, py::handle name);

// ---- module namespace ----------------------------------------------------

// Set once by the initialiser; every read below goes through the live dict,
// so the host or a test can rebind any module name and be seen at once.
void set_module_dict(py::dict d);

// The value of a module name at the moment of use; NameError when it is unbound.
py::object G(const char *name);
py::object G(py::handle name);
void set_global(const char *name, py::handle value);

// The full dotted name of the plug-in's package (the module's own name minus ".plugin").
std::string package_name();

// `from module import a, b, ...`: binds each name in the module namespace.
// Names that are submodules are imported, as the statement does.
void import_names(const std::string &module, std::initializer_list<const char *> names);

// ---- function objects -------------------------------------------------------

// A pybind11 function wrapped so that, stored in a class and fetched through an
// instance, it binds that instance first, exactly like a Python function.
// It still works when called directly as a module function.
py::object as_function(py::cpp_function fn);

template <typename F, typename... Extra>
py::object function(const char *name, F &&f, const Extra &...extra) {
    return as_function(py::cpp_function(std::forward<F>(f), py::name(name), extra...));
}

// ---- fast functions -----------------------------------------------------------
//
// The same, for the methods the host calls many times a paint: called through
// the interpreter's fast calling convention, with Python's own argument rules
// (by position or by name, defaults for the trailing parameters, TypeError for
// a wrong call), without pybind11's dispatcher. The body takes the parameters
// in order as objects.
using FastBody = std::function<py::object(PyObject *const *)>;
py::object fast_function(const char *name, std::vector<const char *> params,
                         std::vector<py::object> defaults, FastBody body);

template <typename... A, size_t... I>
py::object fast_apply(py::object (*fn)(A...), PyObject *const *a, std::index_sequence<I...>) {
    return fn(py::reinterpret_borrow<py::object>(a[I])...);
}

// fast(name, fn, {"self", "dir", "visible"}, {py::bool_(true)}): fn takes one
// py::object per parameter; the defaults belong to the last parameters.
template <typename... A>
py::object fast(const char *name, py::object (*fn)(A...), std::vector<const char *> params,
                std::vector<py::object> defaults = {}) {
    if (params.size() != sizeof...(A))
        throw std::logic_error(std::string("fast: parameters do not match for ") + name);
    return fast_function(name, std::move(params), std::move(defaults),
                         [fn](PyObject *const *a) {
                             return fast_apply(fn, a, std::index_sequence_for<A...>{});
                         });
}

// Define a module function under `name`.
template <typename F, typename... Extra>
void def(const char *name, F &&f, const Extra &...extra) {
    set_global(name, function(name, std::forward<F>(f), extra...));
}

// ---- classes ----------------------------------------------------------------

// What a class statement does: the metaclass of the bases called with the name,
// the bases in order and the namespace. `__module__` and `__qualname__` are added.
py::object make_class(const char *name, py::tuple bases, py::dict ns);

// ---- Python semantics -------------------------------------------------------

// bool(o), raising what __bool__/__len__ raise.
bool truth(py::handle o);
// Python's ==, !=, <, > and >= through the objects' own comparison (no
// identity shortcut: an object whose __eq__ says False is unequal to itself).
bool eq(py::handle a, py::handle b);
bool ne(py::handle a, py::handle b);
bool lt(py::handle a, py::handle b);
bool gt(py::handle a, py::handle b);
bool ge(py::handle a, py::handle b);
// Python's //, % and int(x): exact on integers of any size, floor rounding.
py::object floordiv(py::handle a, py::handle b);
py::object mod(py::handle a, py::handle b);
py::object to_int(py::handle o);
// o itself when it is an int (bool is one), as the host reads numbers of EPG
// queries and list-box entries (PyLong_AsLong); anything else is a TypeError
// here, where on a box it would leave an error set behind the host call.
py::object host_int(py::handle o, const char *what);
// An exact integer with Python's semantics, for arithmetic done many times a
// paint: a C value while it is an exact int that fits in 64 bits (the common
// case, with overflow-checked C operations), else the Python object, with the
// interpreter's operators. A bool, an int subclass, a float or a huge int thus
// gives exactly what Python gives, result types and errors included. The
// Python object of a C result is made only when it is asked for.
class Int {
  public:
    Int(long long v) : v_(v), c_(true) {} // NOLINT: literals take part in sums
    explicit Int(py::handle o);
    explicit Int(py::object &&o);

    // The value as a Python object: the one it came from, or a new int.
    const py::object &obj() const;
    PyObject *ptr() const { return obj().ptr(); }
    // Both exact ints of the same value (their Python objects compare equal and
    // are of the same type).
    bool same(const Int &o) const { return c_ && o.c_ && v_ == o.v_; }

    friend Int operator+(const Int &a, const Int &b);
    friend Int operator-(const Int &a, const Int &b);
    friend Int operator*(const Int &a, const Int &b);
    // Python's a // b: rounds towards minus infinity, ZeroDivisionError for 0.
    friend Int floordiv(const Int &a, const Int &b);
    // Python's comparisons: the truth of the objects' own answer.
    friend bool operator<(const Int &a, const Int &b);
    friend bool operator<=(const Int &a, const Int &b);
    friend bool operator>(const Int &a, const Int &b);
    friend bool operator>=(const Int &a, const Int &b);

  private:
    long long v_ = 0;
    bool c_ = false;
    mutable py::object o_;
};

// x in container, through the container's own __contains__ (or iteration).
bool contains(py::handle container, py::handle x);
// len(o), raising TypeError for objects without a length.
py::ssize_t length(py::handle o);
// The i-th item (o[i]) with the interpreter's own errors; borrowed straight
// from an exact tuple, whose indexing nothing can change.
py::object get_item(py::handle o, py::ssize_t i);
inline py::object item(py::handle o, py::ssize_t i) {
    PyObject *t = o.ptr();
    if (PyTuple_CheckExact(t) && i >= 0 && i < PyTuple_GET_SIZE(t))
        return py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(t, i));
    return get_item(o, i);
}
// A new tuple of the given objects.
inline py::object tuple_of(std::initializer_list<py::handle> items) {
    py::object t = checked(PyTuple_New(static_cast<Py_ssize_t>(items.size())));
    Py_ssize_t i = 0;
    for (py::handle h : items)
        PyTuple_SET_ITEM(t.ptr(), i++, h.inc_ref().ptr());
    return t;
}
// f(x) for each x of an iterable, in the iterator protocol's order and with
// its errors. An exact list is read by index (as its iterator does, size
// checked at every step), each item held while f runs.
template <typename F> void for_each(py::handle iterable, F &&f) {
    PyObject *o = iterable.ptr();
    if (PyList_CheckExact(o)) {
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(o); ++i) {
            py::object x = py::reinterpret_borrow<py::object>(PyList_GET_ITEM(o, i));
            f(py::handle(x));
        }
        return;
    }
    PyObject *it = PyObject_GetIter(o);
    if (!it)
        throw py::error_already_set();
    py::object iter = py::reinterpret_steal<py::object>(it);
    while (PyObject *raw = PyIter_Next(it)) {
        py::object x = py::reinterpret_steal<py::object>(raw);
        f(py::handle(x));
    }
    if (PyErr_Occurred())
        throw py::error_already_set();
}
// A list made in one step from references collected first: no growth of the
// list on the way; what is collected is released if the list is never made.
class ListBuilder {
  public:
    ListBuilder() { v_.reserve(32); }
    ListBuilder(const ListBuilder &) = delete;
    ListBuilder &operator=(const ListBuilder &) = delete;
    ~ListBuilder() { clear(); }
    void push(py::object &&o) {
        v_.push_back(o.ptr());
        o.release();
    }
    PyObject *first() const { return v_.front(); } // the first pushed; there must be one
    // The list of everything pushed since the last take; the builder is empty again.
    py::object take() {
        py::object l = checked(PyList_New(static_cast<Py_ssize_t>(v_.size())));
        for (std::size_t i = 0; i < v_.size(); ++i)
            PyList_SET_ITEM(l.ptr(), static_cast<Py_ssize_t>(i), v_[i]);
        v_.clear();
        return l;
    }
    void clear() {
        for (PyObject *p : v_)
            Py_DECREF(p);
        v_.clear();
    }

  private:
    std::vector<PyObject *> v_;
};
// list.append(o) on a list of the code's own making.
inline void append(py::handle list, py::handle o) {
    if (PyList_Append(list.ptr(), o.ptr()) != 0)
        throw py::error_already_set();
}

// ---- host conventions -------------------------------------------------------

// A text through the package's translation function `_`, read at the moment of use.
inline py::object tr(const char *text) { return call(G(JN("_")), {py::handle(interned(text))}); }

// The plug-in's settings section, config.plugins.joviraTVGuide, read at use.
inline py::object plugin_settings() {
    return attr(attr(G(JN("config")), JN("plugins")), JN("joviraTVGuide"));
}

// screen[name]: a screen's item by its skin name (a Screen is a dict).
inline py::object screen_item(py::handle screen, const char *name) {
    return py::reinterpret_borrow<py::object>(screen)[py::handle(interned(name))];
}

} // namespace jtv
