"""The host's EPG cache (filled in with the grid list's stand-in)."""


class eEPGCache(object):
    _instance = None

    @classmethod
    def getInstance(cls):
        if cls._instance is None:
            cls._instance = cls()
        return cls._instance
