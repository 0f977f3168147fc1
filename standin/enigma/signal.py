"""Host signals: sig.get() is one list of callables; emission is synchronous."""
from e2standin import FatalError
import traceback


class Signal(object):
    __slots__ = ("_list",)

    def __init__(self):
        self._list = None

    def get(self):
        if self._list is None:
            self._list = []
        return self._list

    def __call__(self, *args):
        self.emit(*args)

    def emit(self, *args):
        """Call every subscriber. An exception escaping one stops a real box's
        user interface; here it becomes a FatalError so no test can miss it."""
        if not self._list:
            return
        n = len(self._list)
        for i in range(n):
            if i >= len(self._list):
                raise FatalError("a subscriber was removed while the signal was emitted "
                                 "(the box reads past the end of the list)")
            cb = self._list[i]
            try:
                cb(*args)
            except FatalError:
                raise
            except BaseException as e:
                traceback.print_exc()
                raise FatalError("exception in a signal callback %r: %r" % (cb, e)) from e
