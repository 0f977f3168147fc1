"""Stand-in of the host's configuration tree and its settings file.

As on a box: `config` is the root, `config.plugins` exists before plug-ins load,
elements attached by assignment take the value saved for them at once,
element.save() only updates the in-memory saved string, and configfile.save()
writes /etc/enigma2/settings (one "config.a.b=value" line per non-default value,
unknown entries kept).
"""
import os
import time

from e2standin import box


class ConfigElement(object):
    def __init__(self):
        self.saved_value = None
        self.save_disabled = False
        self.__notifiers = []
        self.__notifiers_final = []
        self.enabled = True
        self._value = None

    def getValue(self):
        return self._value

    def setValue(self, value):
        prev = self._value
        self._value = value
        if prev != value:
            self.changed()

    value = property(lambda self: self.getValue(), lambda self, v: self.setValue(v))

    def load(self):
        sv = self.saved_value
        if sv is None:
            self._value = self._copy(self.default)
        else:
            self._value = self.fromstring(sv)
        self._last_saved = self._copy(self._value)

    def _copy(self, v):
        return list(v) if isinstance(v, list) else v

    def tostring(self, value):
        return str(value)

    def fromstring(self, text):
        return type(self.default)(text)

    def save(self):
        if self.save_disabled or self._value == self.default:
            self.saved_value = None
        else:
            self.saved_value = self.tostring(self._value)
        # Notifiers without immediate feedback hear of a value only when it is
        # saved, and only when it differs from the one saved before.
        last = getattr(self, "_last_saved", self.default)
        self._last_saved = self._copy(self._value)
        if last != self._value:
            for fn in self.__notifiers_final:
                fn(self)

    def cancel(self):
        self.load()

    def isChanged(self):
        sv = self.saved_value
        if sv is None:
            return self._value != self.default
        return self.tostring(self._value) != sv

    def changed(self):
        for fn in self.__notifiers:
            fn(self)

    def addNotifier(self, notifier, initial_call=True, immediate_feedback=True):
        assert callable(notifier), "notifiers must be callable"
        (self.__notifiers if immediate_feedback else self.__notifiers_final).append(notifier)
        if initial_call:
            notifier(self)

    def removeNotifier(self, notifier):
        for lst in (self.__notifiers, self.__notifiers_final):
            if notifier in lst:
                lst.remove(notifier)

    def disableSave(self):
        self.save_disabled = True

    def getText(self):
        return self.tostring(self._value)


class ConfigBoolean(ConfigElement):
    def __init__(self, default=False, descriptions={False: "False", True: "True"}, graphic=True):
        ConfigElement.__init__(self)
        self.default = bool(default)
        self._value = self.default
        self.descriptions = descriptions
        self.graphic = graphic

    def setValue(self, value):
        ConfigElement.setValue(self, bool(value))

    value = property(lambda self: self.getValue(), lambda self, v: self.setValue(v))

    def tostring(self, value):
        return "True" if value else "False"

    def fromstring(self, text):
        return str(text).strip().lower() in ("1", "enable", "on", "true", "yes")

    def toggle(self):
        self.value = not self.value

    def getText(self):
        # the host's catalogue (builtin _) translates the descriptions
        return _(self.descriptions[self.value])


class ConfigYesNo(ConfigBoolean):
    def __init__(self, default=False, graphic=True):
        ConfigBoolean.__init__(self, default=default, descriptions={False: "No", True: "Yes"},
                               graphic=graphic)


class ConfigOnOff(ConfigBoolean):
    def __init__(self, default=False, graphic=True):
        ConfigBoolean.__init__(self, default=default, descriptions={False: "Off", True: "On"},
                               graphic=graphic)


class ConfigInteger(ConfigElement):
    def __init__(self, default, limits=(0, 9999999999)):
        ConfigElement.__init__(self)
        self.default = int(default)
        self.limits = limits
        self._value = self.default

    def fromstring(self, text):
        return int(text)


class ConfigText(ConfigElement):
    def __init__(self, default="", fixed_size=True, visible_width=False):
        ConfigElement.__init__(self)
        self.default = default
        self._value = default

    def fromstring(self, text):
        return text


class ConfigClock(ConfigElement):
    """A time of day; value is the list [hour, minute]. Edited as the host's
    digit sequence "HHMM" with a cursor (marked_pos, 0 to 3): a digit takes
    the place under the cursor, which moves on (and stays on the last digit),
    hours and minutes held to 23 and 59; left/right move the cursor."""

    def __init__(self, default):
        ConfigElement.__init__(self)
        if isinstance(default, tuple):
            hour, minute = default
        else:
            t = time.localtime(default)
            hour, minute = t.tm_hour, t.tm_min
        self.default = [hour, minute]
        self._value = [hour, minute]
        self.marked_pos = 0

    def tostring(self, value):
        return "%d:%d" % (value[0], value[1])

    def fromstring(self, text):
        hour, minute = text.split(":", 1)
        return [int(hour), int(minute)]

    def increment(self):
        h, m = self._value
        m += 1
        if m == 60:
            m, h = 0, (h + 1) % 24
        self.value = [h, m]

    def decrement(self):
        h, m = self._value
        m -= 1
        if m < 0:
            m, h = 59, (h - 1) % 24
        self.value = [h, m]

    def handleKey(self, key, callback=None):
        if key == "left":
            self.marked_pos = max(0, self.marked_pos - 1)
        elif key == "right":
            self.marked_pos = min(3, self.marked_pos + 1)
        elif len(key) == 1 and key.isdigit():
            digits = "%02d%02d" % tuple(self._value)
            digits = digits[:self.marked_pos] + key + digits[self.marked_pos + 1:]
            self.value = [min(int(digits[:2]), 23), min(int(digits[2:]), 59)]
            self.marked_pos = min(3, self.marked_pos + 1)

    def getText(self):
        return time.strftime("%H:%M", (2000, 1, 1, self._value[0], self._value[1], 0, 5, 1, -1))

    def markedText(self):
        """Where the cursor is in getText(): (before, marked character, after)."""
        text = self.getText()
        at = self.marked_pos + (self.marked_pos >= 2)  # past the colon
        return text[:at], text[at:at + 1], text[at + 1:]


class ConfigDateTime(ConfigElement):
    """A date; value is an integer timestamp, stepped by `increment` seconds."""

    def __init__(self, default, formatstring, increment=86400):
        ConfigElement.__init__(self)
        self.increment = increment
        self.formatstring = formatstring
        self.default = int(default)
        self._value = self.default

    def fromstring(self, text):
        return int(text)

    def handleKey(self, key, callback=None):
        if key == "left":
            self.value = self._value - self.increment
        elif key == "right":
            self.value = self._value + self.increment

    def getText(self):
        return time.strftime(self.formatstring, time.localtime(self._value))


class ConfigNothing(ConfigElement):
    def __init__(self):
        ConfigElement.__init__(self)
        self.default = None


class ConfigSubsection(object):
    """A node of the tree; children are attached by assignment."""

    def __init__(self):
        self.__dict__["content"] = _Content()
        self.__dict__["stored_values"] = {}

    def __setattr__(self, name, value):
        if name == "saved_value":
            return self.setSavedValue(value)
        assert isinstance(value, (ConfigSubsection, ConfigElement)), \
            "ConfigSubsection can only store ConfigSubsections or ConfigElements"
        content = self.content
        content.items[name] = value
        saved = self.stored_values.get(name)
        if saved is not None:
            value.saved_value = saved
            value.load()

    def __getattr__(self, name):
        content = self.__dict__["content"]
        if name in content.items:
            return content.items[name]
        raise AttributeError(name)

    def getSavedValue(self):
        res = dict(self.stored_values)
        for key, val in self.content.items.items():
            sv = val.saved_value
            if sv is not None and (not isinstance(sv, dict) or sv):
                res[key] = sv
            elif key in res:
                del res[key]
        return res

    def setSavedValue(self, values):
        self.__dict__["stored_values"] = dict(values)
        for key, val in self.content.items.items():
            if key in values:
                val.saved_value = values[key]
                if isinstance(val, ConfigElement):
                    val.load()

    saved_value = property(getSavedValue, setSavedValue)

    def save(self):
        for x in self.content.items.values():
            x.save()

    def load(self):
        for x in self.content.items.values():
            x.load()

    def dict(self):
        return self.content.items


class _Content(object):
    def __init__(self):
        self.items = {}


class Config(ConfigSubsection):
    """The root; knows how to read and write the settings file."""

    def unpickle(self, lines, base_file=True):
        tree = {}
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, sep, value = line.partition("=")
            if not sep:
                continue
            names = key.split(".")
            if names[0] != "config":
                continue
            node = tree
            for n in names[1:-1]:
                node = node.setdefault(n, {})
                if not isinstance(node, dict):
                    break
            else:
                node[names[-1]] = value.strip()
        self.setSavedValue(tree)

    def pickle(self):
        out = []

        def walk(prefix, values):
            for k, v in values.items():
                if isinstance(v, dict):
                    walk(prefix + k + ".", v)
                else:
                    out.append("%s%s=%s" % (prefix, k, v))

        walk("config.", self.saved_value)
        # by key, case-insensitive, numeric components numerically
        out.sort(key=lambda s: [(0, int(c), "") if c.isdigit() else (1, 0, c.lower())
                                for c in s.partition("=")[0].split(".")])
        return "".join(line + "\n" for line in out)

    def loadFromFile(self, filename, base_file=True):
        with open(box.path(filename)) as f:
            self.unpickle(f.readlines(), base_file)

    def saveToFile(self, filename):
        real = box.path(filename)
        os.makedirs(os.path.dirname(real), exist_ok=True)
        tmp = real + ".writing"
        with open(tmp, "w") as f:
            f.write(self.pickle())
            f.flush()
            os.fsync(f.fileno())
        os.rename(tmp, real)


config = Config()
config.misc = ConfigSubsection()
config.plugins = ConfigSubsection()
config.recording = ConfigSubsection()
config.recording.margin_before = ConfigInteger(default=3, limits=(0, 120))
config.recording.margin_after = ConfigInteger(default=5, limits=(0, 120))


class ConfigFile(object):
    CONFIG_FILE = "/etc/enigma2/settings"

    def load(self):
        try:
            config.loadFromFile(self.CONFIG_FILE, True)
        except IOError:
            pass  # no settings yet: every element keeps its default

    def save(self):
        config.saveToFile(self.CONFIG_FILE)

    def getResolvedKey(self, key):
        names = key.split(".")
        if names[0] != "config":
            return ""
        node = config
        try:
            for n in names[1:]:
                node = getattr(node, n)
            return str(node.value)
        except AttributeError:
            return ""


configfile = ConfigFile()
configfile.load()


def getConfigListEntry(*args):
    return args


def NoSave(element):
    element.disableSave()
    return element
