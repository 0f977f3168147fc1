"""eTimer on the stand-in main loop.

The loop holds a timer only weakly: on a box the timer is a native object that
goes, and stops, with its last Python reference (a closed screen's timers die
when the screen clears its attributes)."""
import weakref

from e2standin import FatalError, mainloop


class eTimer(object):
    def __init__(self):
        self.__callbacks = []
        self._entry = None
        self._interval = 0
        self._single = False
        # the loop time of the last (or pending) activation; None before any:
        # a never-started timer's stale activation lies in the past on a box
        self._next = None

    @property
    def callback(self):
        return self.__callbacks

    @property
    def timeout(self):
        return self

    def get(self):
        return self.__callbacks

    def start(self, *args, **kwargs):
        # the binding parses positional arguments only
        if kwargs:
            raise TypeError("start() takes no keyword arguments")
        if not 1 <= len(args) <= 2:
            raise TypeError("start() takes 1 or 2 arguments (%d given)" % len(args))
        msec = args[0]
        singleShot = args[1] if len(args) > 1 else False
        if not isinstance(msec, int) or not isinstance(singleShot, int):
            raise TypeError("start(): an int interval and an int or bool single-shot flag are needed")
        self.stop()
        self._interval = max(0, int(msec))
        self._single = bool(singleShot)
        self._arm(self._interval)

    def _arm(self, delay):
        ref = weakref.ref(self)
        self._next = mainloop.now_ms() + max(0, int(delay))

        def fire():
            timer = ref()
            if timer is not None:
                timer._fire()

        self._entry = mainloop.schedule(delay, fire)

    def _fire(self):
        if self._single:
            self._entry = None
        else:
            self._arm(self._interval)
        # as the box: the length is taken once, then each slot is called
        cbs = self.__callbacks
        n = len(cbs)
        for i in range(n):
            if i >= len(cbs):
                raise FatalError("eTimer: a callback was removed while the callbacks ran "
                                 "(the box reads past the end of the list)")
            cbs[i]()

    def startLongTimer(self, seconds):
        if not isinstance(seconds, int):
            raise TypeError("startLongTimer(): an int number of seconds is needed")
        self.start(seconds * 1000, True)

    def stop(self):
        if self._entry is not None:
            mainloop.cancel(self._entry)
            self._entry = None

    def isActive(self):
        return self._entry is not None

    def changeInterval(self, msec):
        """As the box: an active timer's pending activation moves by the change
        of interval; an idle one is started from its last (stale) activation
        plus msec, which may lie in the past and fire at once, keeping
        whatever single-shot mode it had."""
        if not isinstance(msec, int):
            raise TypeError("changeInterval(): an int interval is needed")
        if self._entry is not None:
            mainloop.cancel(self._entry)
            self._entry = None
            base = self._next - self._interval
        else:
            base = self._next if self._next is not None else mainloop.now_ms() - msec
        self._interval = msec
        self._arm(max(0, base + msec - mainloop.now_ms()))
        self._next = base + msec
