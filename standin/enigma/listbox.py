"""The host's list box and its Python multi-content.

The box paints lazily: a change marks rows dirty and the rows are painted when
the main loop next runs, once per batch of changes. The stand-in does the same
(paint_now() paints at once) and keeps what it painted, so tests and the
screenshot tool can read it:

- content.painted: {row index: PaintedRow}, the entries drawn for each row of
  the last paint (a list; .selected, .clip (x1, y1, x2, y2 in the list box's
  own coordinates, or None), .abort, .error tell the rest);
- content.paint_errors: PaintError records, one per build function that raised
  and per row whose drawing the host cut short (bad entry, unknown font...);
- content.clips: the selection clips set, with their update flags: the last
  _MAX_CLIPS of them, so a long run keeps a log of the same size;
- content.build_calls: how often the build function ran.
"""
import collections
import traceback
import weakref

from e2standin import FatalError, mainloop
from .geometry import _c_bool, _c_int, eRect, eSize, gFont
from .pixmap import gPixmap
from .signal import Signal
from .widgets import eWidget

PaintError = collections.namedtuple("PaintError", "index row error reason")
ClipRecord = collections.namedtuple("ClipRecord", "rect x y w h update index")

_SKIP = object()
_MAX_CLIPS = 1000


class PaintedRow(list):
    """The entries the host drew for one row, in drawing order."""
    __slots__ = ("selected", "clip", "abort", "error")

    def __init__(self, entries=(), selected=False, clip=None, abort=None, error=None):
        list.__init__(self, entries)
        self.selected = selected
        self.clip = clip
        self.abort = abort
        self.error = error


class _Loud(str):
    """A number of an entry that is no Python int: the box reads it with
    PyLong_AsLong, which leaves an error set that the next Python call
    surfaces as SystemError."""


def _ints(e, first, last, none_ok=()):
    """None when e[first..last] (those present) are ints (bool is one), or
    None where allowed; else what is wrong, as a _Loud text."""
    for i in range(first, min(last, len(e) - 1) + 1):
        v = e[i]
        if isinstance(v, int) or (v is None and i in none_ok):
            continue
        return _Loud("entry %r: item %d is %s, not an int" % (e, i, type(v).__name__))
    return None


class _NativeKeys(object):
    """The list box's own binding of the ListboxActions context, prio 0, made
    when the widget is created (so before the action maps of its screen, which
    bind when the screen executes). While the list box is visible and not
    lowered it takes the keys itself; otherwise they go on to other bindings."""
    contexts = ("ListboxActions",)
    actions = {"moveUp": 0, "moveDown": 1, "moveTop": 2, "moveEnd": 3, "pageUp": 4, "pageDown": 5}
    prio = 0

    def __init__(self, listbox):
        self._listbox = weakref.ref(listbox)

    def action(self, context, action):
        lb = self._listbox()
        if lb is None or not lb.isVisible() or lb._lowered:
            return 0
        lb.moveSelection(self.actions[action])
        return 1


class eListbox(eWidget):
    moveUp = 0
    moveDown = 1
    moveTop = 2
    moveEnd = 3
    pageUp = 4
    pageDown = 5
    justCheck = 6

    orHorizontal = 0
    orVertical = 1

    showOnDemand = 0
    showAlways = 1
    showNever = 2
    showLeft = 3
    showTop = 4

    def __init__(self, parent=None):
        eWidget.__init__(self, parent)
        self._selection_changed = Signal()
        self._content = None
        self._wrap = False
        self._item_height = 25
        self._item_width = 25
        self._orientation = 1
        self._selected = 0
        self._top = 0
        self._ipp = 0
        self._scrollbar_mode = self.showNever
        self._selection_enable = 1
        self._native_keys = None
        self.allowNativeKeys(True)
        self._dirty_all = False
        self._dirty = set()
        self._paint_entry = None

    @property
    def selectionChanged(self):
        return self._selection_changed

    # --- content and geometry -------------------------------------------------

    def setContent(self, content):
        old = self._content
        if old is not None and old is not content:
            old._listbox = None
        self._content = content
        if content is not None:
            content._listbox = self
            self._item_height = content._item_height or 20
            self._item_width = content._item_width or 20
            self._orientation = content._orientation
            content._cursor = 0
            content._clip = None
        self._selected = 0
        self._top = 0
        self._recalc()
        if content is not None and self._ipp:
            # the reset's check may move off an unselectable first row; it
            # emits then, and the reset does not emit a second time
            self._settle(self._justcheck(0), emit="always")
        else:
            self._selection_changed.emit()
        self._invalidate_all()
        self._raise_pending()

    def getContent(self):
        return self._content

    def setWrapAround(self, on):
        self._wrap = _c_bool(on, "eListbox.setWrapAround()")

    def setItemHeight(self, h):
        self._item_height = _c_int(h, "eListbox.setItemHeight()") or 20
        self._geometry_changed()

    def setItemWidth(self, w):
        self._item_width = _c_int(w, "eListbox.setItemWidth()") or 20
        self._geometry_changed()

    def setOrientation(self, o):
        self._orientation = _c_int(o, "eListbox.setOrientation()")
        self._geometry_changed()

    def setScrollbarMode(self, mode):
        self._scrollbar_mode = int(mode)

    def setSelectionEnable(self, on):
        self._selection_enable = int(on)
        self.invalidateItem(self._selected)

    def allowNativeKeys(self, on):
        from e2standin import keys
        if bool(on) == (self._native_keys is not None):
            return
        if on:
            binding = _NativeKeys(self)
            keys.bind(binding)
            # a widget that goes takes its binding with it
            self._native_keys = (binding, weakref.finalize(self, keys.unbind, binding))
        else:
            binding, fin = self._native_keys
            fin.detach()
            keys.unbind(binding)
            self._native_keys = None

    def setSelectionPicture(self, pic):
        self.selection_picture = pic

    def setItemCornerRadius(self, radius, edges):
        self.item_corner = (radius, edges)

    def setBorderWidth(self, w):
        self.border_width = w

    def setForegroundColor(self, c):
        self.foreground = c

    def setForegroundColorSelected(self, c):
        self.foreground_selected = c

    def setBackgroundColorSelected(self, c):
        self.background_selected = c

    def _sizeChanged(self):
        self._geometry_changed()

    def _geometry_changed(self):
        self._recalc()
        c = self._content
        if c is not None:
            self._settle(self._justcheck(c._cursor), emit="changed")
        self._invalidate_all()
        self._raise_pending()

    def _recalc(self):
        w, h = self._size.width(), self._size.height()
        if self._orientation == self.orVertical:
            ipp = h // self._item_height if h > 0 else 0
            item = eSize(w, self._item_height)
        else:
            ipp = w // self._item_width if w > 0 else 0
            item = eSize(self._item_width, h)
        self._ipp = ipp
        if self._content is not None:
            self._content._item_size = item

    def items_per_page(self):
        return self._ipp

    def getItemHeight(self):
        return self._item_height

    def getTopIndex(self):
        return self._top

    # --- selection ------------------------------------------------------------

    def getCurrentIndex(self):
        c = self._content
        if c is not None and 0 <= c._cursor < c._size():
            return c._cursor
        return 0

    def atBegin(self):
        return self.getCurrentIndex() == 0

    def atEnd(self):
        c = self._content
        return c is None or self.getCurrentIndex() >= c._size() - 1

    def moveToEnd(self):
        self.moveSelection(self.moveEnd)

    def moveSelection(self, action):
        if not isinstance(action, int):
            raise TypeError("in method 'eListbox_moveSelection', argument 2 of type 'long'")
        c = self._content
        if c is None or self._ipp == 0:
            return
        if self._orientation == self.orHorizontal:
            action = {self.moveUp: self.pageUp, self.pageUp: self.moveUp,
                      self.moveDown: self.pageDown, self.pageDown: self.moveDown}.get(action, action)
        n = c._size()
        old = self._selected
        sel = c._selectable
        new = old
        if action in (self.moveUp, self.moveDown):
            step = -1 if action == self.moveUp else 1
            i = old
            for _ in range(n):
                i += step
                if i < 0 or i >= n:
                    if not self._wrap:
                        break
                    i = n - 1 if i < 0 else 0
                if sel(i):
                    new = i
                    break
        elif action == self.moveTop:
            new = next((i for i in range(n) if sel(i)), old)
        elif action == self.moveEnd:
            new = next((i for i in range(n - 1, -1, -1) if sel(i)), old)
        elif action in (self.pageUp, self.pageDown):
            if n:
                target = old - self._ipp if action == self.pageUp else old + self._ipp
                target = max(0, min(n - 1, target))
                page = target - target % self._ipp
                page_end = min(n, page + self._ipp)
                found = next((i for i in range(target, page_end) if sel(i)), None)
                if found is None:
                    found = next((i for i in range(target - 1, page - 1, -1) if sel(i)), None)
                new = old if found is None else found
        elif action == self.justCheck:
            j = self._justcheck(c._cursor)
            new = old if j is None else j
        else:
            return
        self._settle(new, emit="changed")
        self._raise_pending()

    def moveSelectionTo(self, index):
        if not isinstance(index, int):
            # the binding takes a C int and nothing else
            raise TypeError("in method 'eListbox_moveSelectionTo', argument 2 of type 'int'")
        c = self._content
        if c is None:
            return
        n = c._size()
        i = max(0, min(n, index))
        if self._ipp == 0:
            # the list box catches up at its next size recalculation
            c._cursor = i
            return
        self._settle(self._justcheck(i), emit="changed")
        self._raise_pending()

    def _justcheck(self, start):
        """The row a check from `start` settles on; None keeps the selection."""
        c = self._content
        n = c._size()
        if 0 <= start < n and c._selectable(start):
            return start
        for i in range(max(0, start + 1), n):
            if c._selectable(i):
                return i
        if self._wrap:
            for i in range(0, min(start, n)):
                if c._selectable(i):
                    return i
        return None

    def _settle(self, new, emit):
        """Make `new` (None: keep the old row, clamped) the selected row."""
        c = self._content
        old = self._selected
        n = c._size() if c is not None else 0
        if new is None:
            new = old if old < n else max(0, n - 1)
        if c is not None:
            c._cursor = new
        self._selected = new
        ipp = self._ipp
        top = new - new % ipp if ipp else 0
        if top != self._top:
            self._top = top
            if c is not None:
                c._clip = None
            self._invalidate_all()
        elif new != old:
            self._invalidate_move(old, new)
        if emit == "always" or (emit == "changed" and new != old):
            self._selection_changed.emit()

    def _entry_offset(self):
        pos = self._selected - self._top
        if self._orientation == self.orVertical:
            return 0, pos * self._item_height
        return pos * self._item_width, 0

    def _raise_pending(self):
        c = self._content
        if c is not None and c._pending_error is not None:
            e, c._pending_error = c._pending_error, None
            raise SystemError("a list box call returned with an error set "
                              "(the selectable function raised)") from e

    # --- painting -------------------------------------------------------------

    def show(self):
        was = self._visible
        eWidget.show(self)
        if not was:
            self._invalidate_all()

    def invalidate(self):
        self._invalidate_all()

    def invalidateItem(self, index):
        if self._top <= index <= self._top + self._ipp:
            self._dirty.add(index)
            self._schedule_paint()

    def _invalidate_all(self):
        self._dirty_all = True
        self._schedule_paint()

    def _invalidate_move(self, old, new):
        c = self._content
        clip = c._clip if c is not None else None
        if clip is not None and clip[2] > clip[0] and clip[3] > clip[1]:
            # a cell cursor: only the clip's area is redrawn
            self._dirty.update(self._rows_of(clip))
        else:
            self._dirty.add(old)
            self._dirty.add(new)
        self._schedule_paint()

    def _rows_of(self, clip):
        x1, y1, x2, y2 = clip
        if self._orientation == self.orVertical:
            a, b, size = y1, y2, self._item_height
        else:
            a, b, size = x1, x2, self._item_width
        if b <= a:
            return ()
        return range(self._top + a // size, self._top + (b - 1) // size + 1)

    def _schedule_paint(self):
        e = self._paint_entry
        if e is not None and e.waiting:
            return
        # held weakly, as a widget's pending paint goes with the widget
        ref = weakref.ref(self)

        def paint():
            lb = ref()
            if lb is not None:
                lb.paint_now()

        self._paint_entry = mainloop.schedule(0, paint)

    def paint_now(self):
        """Paint the dirty rows now (the box does it when its main loop runs)."""
        if self._paint_entry is not None:
            mainloop.cancel(self._paint_entry)
            self._paint_entry = None
        c = self._content
        full, rows = self._dirty_all, self._dirty
        self._dirty_all = False
        self._dirty = set()
        # a hidden parent is not looked at: an extra paint does no harm here
        if c is None or self._ipp <= 0 or not self._visible:
            return
        n = c._size()
        top = self._top
        last = min(n, top + self._ipp + 1)
        if full:
            c.painted.clear()
            todo = range(top, last)
        else:
            todo = sorted(r for r in rows if top <= r < last)
        saved = c._cursor
        try:
            for i in todo:
                c._cursor = i
                c._paint_row(i, i == self._selected and bool(self._selection_enable))
        finally:
            c._cursor = saved


class eListboxPythonMultiContent(object):
    TYPE_TEXT = 0
    TYPE_PROGRESS = 1
    TYPE_PIXMAP = 2
    TYPE_PIXMAP_ALPHATEST = 3
    TYPE_PIXMAP_ALPHABLEND = 4
    TYPE_PROGRESS_PIXMAP = 5

    def __init__(self):
        self._list = None
        self._build = None
        self._selectable_func = None
        self._fonts = {}
        self._item_height = 25
        self._item_width = 25
        self._orientation = 1
        self._cursor = 0
        self._item_size = eSize(-1, -1)
        self._listbox = None
        self._clip = None
        self._pending_error = None
        self._template = None
        self.clips = []
        self.painted = {}
        self.paint_errors = []
        self.build_calls = 0

    # --- rows -----------------------------------------------------------------

    def _size(self):
        lst = self._list
        return len(lst) if lst is not None else 0

    def setList(self, lst):
        # the very object is kept: in-place changes show at the next paint
        self._list = lst if isinstance(lst, list) else None
        self._clip = None
        lb = self._listbox
        if lb is None:
            return  # detached: no reset, the cursor stays as it was
        n = self._size()
        start = min(self._cursor, max(0, n - 1))
        self._cursor = start
        # the reset's check is a move, and moves wait for a page size
        lb._settle(lb._justcheck(start) if n and lb._ipp else start, emit="always")
        lb._invalidate_all()
        lb._raise_pending()

    def getList(self):
        return self._list

    def setBuildFunc(self, func):
        self._build = func

    def setSelectableFunc(self, func):
        self._selectable_func = func

    def setTemplate(self, tmpl):
        self._template = tmpl

    def _selectable(self, i):
        lst = self._list
        if lst is None or not 0 <= i < len(lst):
            return False
        row = lst[i]
        f = self._selectable_func
        if f is not None and callable(f):
            if not isinstance(row, tuple):
                return False
            try:
                return f(*row) is True
            except FatalError:
                raise
            except Exception as e:
                if self._pending_error is None:
                    self._pending_error = e
                return False
        if isinstance(row, (list, tuple)):
            return len(row) > 0 and row[0] is not None
        return self._build is not None and callable(self._build)

    def setFont(self, slot, font):
        _c_int(slot, "setFont()")
        if font is not None and not isinstance(font, gFont):
            raise TypeError("setFont(): a gFont or None is needed, got %s" % type(font).__name__)
        if font is None:
            self._fonts.pop(slot, None)
        else:
            self._fonts[slot] = font

    def setItemHeight(self, h):
        self._item_height = _c_int(h, "setItemHeight()")
        if self._listbox is not None:
            self._listbox.setItemHeight(h)

    def setItemWidth(self, w):
        self._item_width = _c_int(w, "setItemWidth()")
        if self._listbox is not None:
            self._listbox.setItemWidth(w)

    def setOrientation(self, o):
        self._orientation = _c_int(o, "setOrientation()")
        if self._listbox is not None:
            self._listbox.setOrientation(o)

    def getItemSize(self):
        return eSize(self._item_size.width(), self._item_size.height())

    def getCurrentSelection(self):
        lst = self._list
        if lst is None or not 0 <= self._cursor < len(lst):
            return None
        return lst[self._cursor]

    def getCurrentSelectionIndex(self):
        return self._cursor

    def invalidate(self):
        lb = self._listbox
        if lb is None:
            return
        n = self._size()
        if self._cursor >= n:
            lb.moveSelectionTo(n - 1 if n else 0)
        # otherwise only a redraw: the list box's selection and top stay
        lb._invalidate_all()

    def invalidateEntry(self, index):
        if self._listbox is not None:
            self._listbox.invalidateItem(index)

    def entryRemoved(self, index):
        lb = self._listbox
        if lb is None:
            return
        if index < self._cursor or self._cursor >= self._size():
            self._cursor = max(0, self._cursor - 1)
        lb._settle(lb._justcheck(self._cursor), emit="changed")
        lb._invalidate_all()
        lb._raise_pending()

    def setSelectionClip(self, rect, update=False):
        if not isinstance(rect, eRect):
            raise TypeError("setSelectionClip(): an eRect is needed, got %s" % type(rect).__name__)
        _c_bool(update, "setSelectionClip() update flag")
        lb = self._listbox
        index = None
        if lb is not None:
            dx, dy = lb._entry_offset()
            rect.moveBy(dx, dy)
            index = lb._selected
        clips = self.clips
        clips.append(ClipRecord(rect, rect.x1, rect.y1, rect.width(), rect.height(), update, index))
        if len(clips) > _MAX_CLIPS:
            del clips[0]
        old = self._clip
        self._clip = (rect.x1, rect.y1, rect.x2, rect.y2)
        if update and lb is not None:
            for r in (old, self._clip):
                if r is not None:
                    for i in lb._rows_of(r):
                        lb.invalidateItem(i)
            lb.invalidateItem(lb._selected)

    def getMaxItemTextWidth(self):
        widest = 0
        for i in range(self._size()):
            entries = self._entries_of(i)
            if entries is None:
                continue
            for e in entries[1:]:
                if isinstance(e, tuple) and len(e) >= 8 and e[0] == self.TYPE_TEXT:
                    font = self._fonts.get(e[5])
                    size = getattr(font, "pointSize", 20)
                    text = e[7] if isinstance(e[7], str) else ""
                    widest = max(widest, e[1] + len(text) * size // 2)
        return widest + 2 * 3

    # --- painting -------------------------------------------------------------

    def _entries_of(self, i):
        """The entry list the host draws for row i; None for a background-only row."""
        row = self._list[i]
        b = self._build
        if b is not None and callable(b) and isinstance(row, tuple):
            self.build_calls += 1
            try:
                res = b(*row)
            except FatalError:
                raise
            except Exception as e:
                traceback.print_exc()
                self.paint_errors.append(PaintError(i, row, e, "build function raised %r" % (e,)))
                return e
            if not isinstance(res, list):
                return "build function returned %s, not a list" % type(res).__name__
            return res
        if not isinstance(row, list):
            return "row is %s, not a list" % type(row).__name__
        return row

    def _paint_row(self, i, selected):
        clip = None
        if selected and self._clip is not None:
            clip = self._clip
        res = self._entries_of(i)
        if isinstance(res, Exception):
            self.painted[i] = PaintedRow((), selected, clip, error=res)
            return
        if isinstance(res, str):
            self.painted[i] = PaintedRow((), selected, clip, abort=res)
            return
        drawn = PaintedRow((), selected, clip)
        check = self._check_entry
        for e in res[1:]:
            r = check(e)
            if isinstance(r, _Loud):
                self.painted[i] = drawn
                raise SystemError("the list box painted row %d with an error set" % i) \
                    from TypeError(r)
            if r is None:
                if e[0] == 0 and not isinstance(e[7], str):
                    # what the box draws for a text that is no str
                    e = e[:7] + ("<not-a-string>",) + e[8:]
                drawn.append(e)
            elif r is not _SKIP:
                drawn.abort = r
                self.paint_errors.append(PaintError(i, self._list[i], None, r))
                break
        self.painted[i] = drawn

    # Items of each entry type read as numbers, by index: ints only, or None
    # where the host checks for it (colours, border width, progress border).
    _TEXT_NONE_OK = (8, 9, 10, 11, 12, 13, 17)
    _PIXMAP_NONE_OK = (6, 7)
    _PROGRESS_NONE_OK = {1: (6, 7, 8, 9, 10), 5: (7, 8, 9, 10, 11)}

    def _check_entry(self, e):
        """None: drawn; _SKIP: left out; a text: the rest of the row is not
        drawn; a _Loud text: a number that is no int (raised at paint)."""
        if not isinstance(e, tuple) or not e:
            return "entry %r is not a non-empty tuple" % (e,)
        t = e[0]
        if not isinstance(t, int):
            return _Loud("entry %r: its type is %s, not an int" % (e, type(t).__name__))
        n = len(e)
        if t == 0:
            if n < 8:
                return "text entry with %d items" % n
            bad = _ints(e, 1, 6) or _ints(e, 8, 17, self._TEXT_NONE_OK)
            if bad:
                return bad
            if e[5] not in self._fonts:
                return "font slot %r was never set" % (e[5],)
            if e[7] is None:
                return _SKIP
            return None
        if t in (2, 3, 4):
            if n < 6:
                return "pixmap entry with %d items" % n
            bad = _ints(e, 1, 4) or _ints(e, 6, 10, self._PIXMAP_NONE_OK)
            if bad:
                return bad
            p = e[5]
            if p is None:
                return _SKIP
            if not isinstance(p, gPixmap):
                return "pixmap entry with %s, not a pixmap" % type(p).__name__
            return None
        if t == 1 or t == 5:
            if n < (7 if t == 5 else 6):
                return "progress entry with %d items" % n
            bad = _ints(e, 1, 5) or _ints(e, 7 if t == 5 else 6, n - 1, self._PROGRESS_NONE_OK[t])
            if bad:
                return bad
            if not 0 <= e[5] <= 100:
                return _SKIP
            if t == 5:
                p = e[6]
                if p is None:
                    return _SKIP
                if not isinstance(p, gPixmap):
                    return "progress pixmap entry with %s, not a pixmap" % type(p).__name__
            return None
        return "unknown entry type %r" % (t,)
