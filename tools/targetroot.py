#!/usr/bin/python3
"""Unpacks Debian packages of another architecture into a folder, as they lie
on a system of that architecture: the target's Python headers for a cross
build, its interpreter and the test suite's packages for a run under qemu.

Usage: tools/targetroot.py ARCH ROOT [--no-deps] PACKAGE...

The .debs come from apt (`apt-get download`, so the architecture must be known
to dpkg and its lists fetched: tools/setup --arch does both) and are kept in
ROOT.debs/; dpkg -x unpacks each once. With dependencies, every Depends and
Pre-Depends is followed (the first alternative that is a real package),
except the essential packages: those run the installer, not Python.
"""
import os
import subprocess
import sys


def apt(*args, **kw):
    return subprocess.run(["apt-cache", "-o", "APT::Architecture=" + ARCH] + list(args),
                          capture_output=True, text=True, **kw)


def records(names):
    """name -> (fields) of each package apt knows, for the target architecture."""
    out = apt("show", "--no-all-versions", *names).stdout
    found = {}
    for block in out.split("\n\n"):
        fields = {}
        for line in block.splitlines():
            if line[:1] not in (" ", "") and ":" in line:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        if "Package" in fields:
            found.setdefault(fields["Package"], fields)
    return found


def dependencies(fields):
    for key in ("Pre-Depends", "Depends"):
        for group in filter(None, fields.get(key, "").split(",")):
            yield [alt.split("(")[0].strip().split(":")[0] for alt in group.split("|")]


def closure(roots, follow):
    known = records(roots)
    missing = [n for n in roots if n not in known]
    if missing:
        sys.exit("targetroot: no %s package %s" % (ARCH, " ".join(missing)))
    wanted, level = set(roots), list(roots)
    while follow and level:
        # one apt-cache call a level of the dependency tree
        groups = [g for name in level for g in dependencies(known[name])]
        new = sorted({alt for g in groups for alt in g if alt not in known})
        if new:
            known.update(records(new))
        level = []
        for group in groups:
            real = [alt for alt in group if alt in known]
            if real and real[0] not in wanted and known[real[0]].get("Essential") != "yes":
                wanted.add(real[0])
                level.append(real[0])
    return {n: known[n] for n in wanted}


def main(argv):
    global ARCH
    if len(argv) < 3:
        sys.exit(__doc__)
    ARCH, root = argv[0], os.path.abspath(argv[1])
    follow = "--no-deps" not in argv[2:]
    names = [a for a in argv[2:] if a != "--no-deps"]
    debs = root + ".debs"
    os.makedirs(debs, exist_ok=True)
    os.makedirs(root, exist_ok=True)
    stamp = os.path.join(debs, "unpacked")
    done = set(open(stamp).read().split()) if os.path.exists(stamp) else set()
    pkgs = closure(names, follow)
    # apt-get download's file names: an epoch's colon is escaped.
    files = {n: "%s_%s_%s.deb" % (n, f["Version"].replace(":", "%3a"), f["Architecture"])
             for n, f in pkgs.items()}
    fetch = sorted(n for n, f in files.items() if not os.path.exists(os.path.join(debs, f)))
    if fetch:
        # apt's own download user cannot write into a root-owned build folder.
        subprocess.run(["apt-get", "-q", "-o", "APT::Architecture=" + ARCH,
                        "-o", "APT::Sandbox::User=root", "download"]
                       + ["%s=%s" % (n, pkgs[n]["Version"]) for n in fetch],
                       cwd=debs, check=True, stdout=subprocess.DEVNULL)
    new = sorted(deb for deb in files.values() if deb not in done)
    for deb in new:
        subprocess.run(["dpkg", "-x", os.path.join(debs, deb), root], check=True)
        with open(stamp, "a") as f:
            f.write(deb + "\n")
    if new:
        precompile(root)


def precompile(root):
    """Bytecode for the unpacked modules. Debian compiles them when it
    installs a package, dpkg -x does not; without it the target's interpreter
    compiles every module it imports on each start (with bytecode writing off,
    as in the box processes), and slowly under emulation. Bytecode does not
    depend on the CPU, so the host's interpreter compiles it when it is the
    same Python version."""
    lib = os.path.join(root, "usr", "lib", "python%d.%d" % sys.version_info[:2])
    if os.path.isdir(os.path.join(lib, "encodings")):
        subprocess.run([sys.executable, "-m", "compileall", "-q", "-j", "0", lib,
                        os.path.join(root, "usr", "lib", "python3", "dist-packages")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main(sys.argv[1:])
