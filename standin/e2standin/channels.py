"""The box's channel settings files as Enigma2 keeps them in /etc/enigma2
(e2standin.box.config_dir()), read into plain data:

- lamedb (format 4) or, when that is missing, lamedb5: the service names;
- bouquets.tv / bouquets.radio: the lists of bouquets, whose entries name
  further files with `FROM BOUQUET "file" ORDER BY bouquet`;
- userbouquet.*.tv, alternatives.*.tv ...: one bouquet each, #NAME, #SERVICE
  and #DESCRIPTION lines.

The host's service database (enigma.servicedb) makes its references and
bouquets from what these give. check_settings() tells a caller that needs a
channel list whether a folder has one (SettingsError naming the folder or
file when not).
"""
import os
import re

from . import box, DataError, read_problem

_BOUQUET_PATH = re.compile(r'FROM BOUQUET "([^"]+)"')


def named_file(path):
    """The file a list reference's path reads (`FROM BOUQUET "x"`), or None."""
    m = _BOUQUET_PATH.search(path)
    return m.group(1) if m else None


def parse_bouquet(text):
    """(#NAME, [(reference text, #DESCRIPTION or None)]) of a bouquet file's
    text, the services in file order; a description belongs to the #SERVICE
    line above it."""
    name = ""
    services = []
    for raw in text.splitlines():
        line = raw.strip("\r\n")
        if line.startswith("#NAME "):
            name = line[6:].strip()
        elif line.startswith("#SERVICE "):
            services.append([line[9:].strip(), None])
        elif line.startswith("#DESCRIPTION"):
            if services:
                services[-1][1] = line[len("#DESCRIPTION"):].lstrip(": ").rstrip()
    return name, [tuple(s) for s in services]


def read_bouquet(folder, filename):
    """parse_bouquet() of that file of the folder; None when there is no such file."""
    path = os.path.join(folder, filename)
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8", errors="replace") as f:
        return parse_bouquet(f.read())


def _parse_lamedb4(lines):
    # "services" section: three lines per service (key, name, provider data).
    names = {}
    try:
        i = lines.index("services") + 1
    except ValueError:
        return names
    while i + 1 < len(lines) and lines[i] != "end":
        fields = lines[i].split(":")
        if len(fields) >= 4:
            try:
                key = (int(fields[0], 16), int(fields[2], 16), int(fields[3], 16), int(fields[1], 16))
            except ValueError:
                key = None
            if key is not None:
                names[key] = (lines[i + 1], _int(fields[4]) if len(fields) > 4 else 1)
        i += 3
    return names


def _parse_lamedb5(lines):
    names = {}
    for line in lines:
        if not line.startswith("s:"):
            continue
        head, _, rest = line[2:].partition(",")
        fields = head.split(":")
        m = re.match(r'"((?:[^"\\]|\\.)*)"', rest)
        if len(fields) < 4 or not m:
            continue
        try:
            key = (int(fields[0], 16), int(fields[2], 16), int(fields[3], 16), int(fields[1], 16))
        except ValueError:
            continue
        names[key] = (m.group(1), _int(fields[4]) if len(fields) > 4 else 1)
    return names


def _int(text):
    """A decimal field of a service line (its type), 0 when unreadable."""
    try:
        return int(text)
    except ValueError:
        return 0


def read_lamedb(folder):
    """Service names by (SID, TSID, ONID, namespace), from lamedb or else lamedb5."""
    return {k: v[0] for k, v in read_lamedb_services(folder).items()}


def read_lamedb_services(folder):
    """(name, service type) by (SID, TSID, ONID, namespace), in the file's
    order, from lamedb or else lamedb5."""
    for fname in ("lamedb", "lamedb5"):
        path = os.path.join(folder, fname)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        if lines and "/5/" in lines[0]:
            return _parse_lamedb5(lines)
        return _parse_lamedb4(lines)
    return {}


class SettingsError(DataError):
    """A settings folder without a channel list to show."""


def _readable(path):
    try:
        with open(path, "rb") as f:
            f.read(1)
    except OSError as e:
        raise SettingsError(path, read_problem(e)) from None


def _path(text):
    # a reference text: ten fields, then the path up to the name's colon
    fields = text.split(":", 10)
    return fields[10].partition(":")[0] if len(fields) > 10 else ""


def check_settings(folder=None, kind="tv"):
    """[(file, #NAME)] of the bouquets that bouquets.tv (kind "radio":
    bouquets.radio) names and the folder holds. A box starts without them, with
    an empty channel selection, so its service database takes such a folder as
    it is; this is for a caller that needs a channel list, and raises
    SettingsError when the folder has none."""
    folder = folder or box.config_dir()
    if not os.path.isdir(folder):
        raise SettingsError(folder, "not a folder" if os.path.exists(folder) else "no such folder")
    top = "bouquets." + kind
    path = os.path.join(folder, top)
    if not os.path.isfile(path):
        raise SettingsError(folder, "no %s: not an Enigma2 settings folder (a box's /etc/enigma2), "
                                    "or one without a channel list" % top)
    for f in (top, "lamedb", "lamedb5"):
        if os.path.isfile(os.path.join(folder, f)):
            _readable(os.path.join(folder, f))
    _, services = read_bouquet(folder, top)
    named = [f for f in (named_file(_path(text)) for text, _ in services) if f]
    if not named:
        raise SettingsError(path, 'names no bouquets (no "#SERVICE ... FROM BOUQUET" lines)')
    present = [f for f in named if os.path.isfile(os.path.join(folder, f))]
    if not present:
        raise SettingsError(folder, "%s names %s, but none of them is here" % (top, ", ".join(named)))
    for f in present:
        _readable(os.path.join(folder, f))
    return [(f, read_bouquet(folder, f)[0]) for f in present]
