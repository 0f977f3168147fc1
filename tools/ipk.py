#!/usr/bin/python3
"""Makes the opkg package a box owner installs from a build folder's staged
box tree: the plug-in's own files (the module, keymap.xml, skins/, Pic/) at
their paths on the box, and nothing else of the tree: the package folder's
__init__.py, sibling modules and catalogues are the menu plug-in's.

Usage: tools/ipk.py BUILD [--architecture NAME] [--out DIR]

The package is what opkg-build makes: an ar archive of debian-binary,
control.tar.gz and data.tar.gz. opkg installs it only on a box that lists its
architecture (`opkg print-architecture`); the default is the usual feed name
of the module's CPU. It depends on the image's Python of the version the
module was built for. Writes DIR/NAME_VERSION_ARCHITECTURE.ipk (DIR: BUILD),
replacing older packages of the plug-in there, and prints its path.
"""
import argparse
import glob
import gzip
import io
import os
import re
import struct
import subprocess
import sys
import tarfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGE = "enigma2-plugin-extensions-joviratvguide"
PLUGIN_PATH = "usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide"
OWN = ("keymap.xml", "skins", "Pic")
# (ELF machine, little-endian) -> OpenEmbedded's name for the common packages
# of that CPU, which a box's image lists beside its own CPU's: armv7 hard
# float with NEON for the Cortex-A7, A9 and A15 boxes (and A53 boxes on
# 32-bit images), mips32el for the MIPS boxes.
FEED_ARCH = {(40, True): "armv7ahf-neon", (8, True): "mips32el"}


def fail(message):
    sys.exit("tools/ipk.py: " + message)


def module_in(plugin_dir):
    found = glob.glob(os.path.join(plugin_dir, "plugin*.so"))
    if len(found) != 1:
        fail("expected one module in %s, found %d (build it first: tools/cross ARCH)"
             % (plugin_dir, len(found)))
    return found[0]


def elf_cpu(path):
    """(machine, little-endian) of an ELF file."""
    with open(path, "rb") as f:
        head = f.read(20)
    if head[:4] != b"\x7fELF" or head[5] not in (1, 2):
        fail("%s is not an ELF file" % path)
    little = head[5] == 1
    return struct.unpack_from("<H" if little else ">H", head, 18)[0], little


def python_version(module):
    m = re.search(r"\.cpython-3(\d+)", os.path.basename(module))
    if not m:
        fail("cannot tell the Python version from the module's name %s" % module)
    return 3, int(m.group(1))


def source_date():
    """The packed files' time: SOURCE_DATE_EPOCH, else the last commit's, so
    the same sources make the same package."""
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        p = subprocess.run(["git", "-C", TOP, "log", "-1", "--format=%ct"],
                           capture_output=True, text=True)
    except OSError:  # no git: a tree unpacked from an archive
        return 0
    return int(p.stdout) if p.returncode == 0 and p.stdout.strip() else 0


def targz(entries, mtime):
    """A gzip'd tar of (name, bytes or None for a folder), owned by root."""
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.GNU_FORMAT) as tar:
        for name, data in entries:
            info = tarfile.TarInfo(name)
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            info.mtime = mtime
            if data is None:
                info.type, info.mode = tarfile.DIRTYPE, 0o755
                tar.addfile(info)
            else:
                info.mode, info.size = 0o644, len(data)
                tar.addfile(info, io.BytesIO(data))
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=out, mtime=mtime) as gz:
        gz.write(raw.getvalue())
    return out.getvalue()


def ar(members, mtime):
    """A GNU ar archive of (name, bytes), as opkg-build's ar writes it."""
    out = [b"!<arch>\n"]
    for name, data in members:
        head = "%-16s%-12d%-6d%-6d%-8s%-10d`\n" % (name + "/", mtime, 0, 0, "100644", len(data))
        out += [head.encode("ascii"), data, b"\n" if len(data) % 2 else b""]
    return b"".join(out)


def data_entries(plugin_dir, module):
    """The folders down to the plug-in's, then its own files and folders, in
    tar order."""
    parts = PLUGIN_PATH.split("/")
    folders = ["/".join(parts[:i]) for i in range(1, len(parts) + 1)]
    files = [os.path.basename(module)]
    for own in OWN:
        path = os.path.join(plugin_dir, own)
        if not os.path.exists(path):
            fail("%s is missing: stage the box tree first" % path)
        files += [own] if os.path.isfile(path) else []
        for d, subs, names in os.walk(path):
            subs.sort()
            rel = os.path.relpath(d, plugin_dir)
            folders.append("%s/%s" % (PLUGIN_PATH, rel))
            files += [os.path.join(rel, n) for n in sorted(names)]
    entries = [("./", None)] + [("./%s/" % d, None) for d in folders]
    for rel in files:
        with open(os.path.join(plugin_dir, rel), "rb") as f:
            entries.append(("./%s/%s" % (PLUGIN_PATH, rel), f.read()))
    return entries


def control(version, architecture, py):
    return ("Package: %s\n"
            "Version: %s\n"
            "Architecture: %s\n"
            "Section: extra\n"
            "Priority: optional\n"
            "Maintainer: joviraTVGuide\n"
            "Depends: python3-core (>= %d.%d), python3-core (<< %d.%d)\n"
            "Description: Grid TV guide for the quormMenu plug-in\n"
            " One row per channel of a bouquet on a time axis, with picons, genre\n"
            " colours and record-timer marks. Built for Python %d.%d; needs the\n"
            " quormMenu plug-in, which it installs into.\n"
            % (PACKAGE, version, architecture, py[0], py[1], py[0], py[1] + 1, py[0], py[1]))


def main(argv):
    ap = argparse.ArgumentParser(prog="tools/ipk.py", description=__doc__.split("\n\n")[0])
    ap.add_argument("build", help="the build folder whose box tree is packed")
    ap.add_argument("--architecture", help="the package's architecture (default: the feeds' "
                    "name of the module's CPU: %s)" % ", ".join(sorted(FEED_ARCH.values())))
    ap.add_argument("--out", help="the folder the package is written to (default: BUILD)")
    args = ap.parse_args(argv)
    plugin_dir = os.path.join(args.build, "box", PLUGIN_PATH)
    module = module_in(plugin_dir)
    architecture = args.architecture
    if architecture is None:
        architecture = FEED_ARCH.get(elf_cpu(module))
        if not architecture:
            fail("%s is for no CPU of the boxes (ARM, MIPS): give --architecture" % module)
    if not re.fullmatch(r"[a-z0-9][a-z0-9+._-]*", architecture):
        fail("not an architecture name: %r" % architecture)
    with open(os.path.join(TOP, "VERSION")) as f:
        version = f.read().strip()
    mtime = source_date()
    py = python_version(module)
    ipk = ar([("debian-binary", b"2.0\n"),
              ("control.tar.gz", targz([("./", None),
                                        ("./control", control(version, architecture, py).encode())],
                                       mtime)),
              ("data.tar.gz", targz(data_entries(plugin_dir, module), mtime))], mtime)
    out = args.out or args.build
    os.makedirs(out, exist_ok=True)
    for old in glob.glob(os.path.join(out, PACKAGE + "_*.ipk")):
        os.remove(old)
    path = os.path.join(out, "%s_%s_%s.ipk" % (PACKAGE, version, architecture))
    with open(path, "wb") as f:
        f.write(ipk)
    print(path)


if __name__ == "__main__":
    main(sys.argv[1:])
