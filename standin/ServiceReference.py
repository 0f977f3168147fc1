"""Stand-in of the host's ServiceReference wrapper: only `.ref` is a real reference."""
from enigma import eServiceReference, eServiceCenter


class ServiceReference(eServiceReference):
    def __init__(self, ref, reftype=eServiceReference.idInvalid, flags=0, path=""):
        # Deliberately does not initialise the base, as on a box.
        if reftype != eServiceReference.idInvalid:
            self.ref = eServiceReference(reftype, flags, path)
        elif not isinstance(ref, eServiceReference):
            self.ref = eServiceReference(ref or "")
        else:
            self.ref = ref
        self.serviceHandler = eServiceCenter.getInstance()

    def __str__(self):
        return self.ref.toString()

    def getServiceName(self):
        info = self.info()
        return (info and info.getName(self.ref)) or ""

    def info(self):
        return self.serviceHandler.info(self.ref)

    def list(self):
        return self.serviceHandler.list(self.ref)

    def getType(self):
        return self.ref.type

    def getPath(self):
        return self.ref.getPath()

    def getFlags(self):
        return self.ref.flags

    def isRecordable(self):
        ref = self.ref
        return ref.flags & eServiceReference.isGroup or (
            ref.type in (eServiceReference.idDVB, 0x101, 0x2000, eServiceReference.idServiceMP3))

    __eq__ = object.__eq__
    __ne__ = object.__ne__
    __hash__ = object.__hash__
