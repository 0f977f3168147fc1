"""The box's channel list, read from its settings files (lamedb, bouquets).
Filled in with the entry flow's stand-in."""


class _Empty(object):
    def list(self, ref):
        return None

    def info(self, ref):
        return None


_db = _Empty()


def database():
    return _db
