"""eTimer on the stand-in main loop.

The loop holds a timer only weakly: on a box the timer is a native object that
goes, and stops, with its last Python reference (a closed screen's timers die
when the screen clears its attributes)."""
import weakref

from e2standin import mainloop


class eTimer(object):
    def __init__(self):
        self.__callbacks = []
        self._entry = None
        self._interval = 0
        self._single = False

    @property
    def callback(self):
        return self.__callbacks

    @property
    def timeout(self):
        return self

    def get(self):
        return self.__callbacks

    def start(self, msec, singleShot=False, *rest):
        if rest:
            raise TypeError("start() takes at most 2 arguments")
        self.stop()
        self._interval = max(0, int(msec))
        self._single = bool(singleShot)
        self._arm(self._interval)

    def _arm(self, delay):
        ref = weakref.ref(self)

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
        for cb in list(self.__callbacks):
            cb()

    def startLongTimer(self, seconds):
        self.start(int(seconds) * 1000, True)

    def stop(self):
        if self._entry is not None:
            mainloop.cancel(self._entry)
            self._entry = None

    def isActive(self):
        return self._entry is not None

    def changeInterval(self, msec):
        single = self._single
        self.start(msec, single)
