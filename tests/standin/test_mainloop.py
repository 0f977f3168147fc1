"""The stand-in main loop: order on the virtual clock, and cancelled entries
leaving the queue instead of piling up."""
from e2standin import mainloop


def test_due_callbacks_run_in_order_and_cancelled_ones_never():
    ran = []
    a = mainloop.schedule(20, lambda: ran.append("a"))
    mainloop.schedule(10, lambda: ran.append("b"))
    c = mainloop.schedule(10, lambda: ran.append("c"))
    mainloop.cancel(c)
    mainloop.run(15)
    assert ran == ["b"] and a.waiting and not c.waiting
    mainloop.run(10)
    assert ran == ["b", "a"] and not a.waiting and not mainloop.pending()


def test_cancelled_entries_are_dropped_from_the_queue():
    keep = mainloop.schedule(1000, lambda: None)
    for _ in range(5000):
        mainloop.cancel(mainloop.schedule(0, lambda: None))
    assert mainloop.queued() <= 3
    assert mainloop.pending() and mainloop.next_due() == 1000 and keep.waiting
    mainloop.cancel(keep)
    mainloop.cancel(keep)  # twice is once
    assert not mainloop.pending() and mainloop.next_due() is None


def test_reset_leaves_no_entry_waiting():
    e = mainloop.schedule(5, lambda: None)
    mainloop.reset()
    assert not e.waiting and mainloop.queued() == 0
