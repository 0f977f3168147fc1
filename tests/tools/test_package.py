"""The opkg package a box owner installs, read back as opkg reads it: an ar
archive of debian-binary, control.tar.gz and data.tar.gz; a control file
that names the box's CPU and its Python; exactly the plug-in's own files at
their box paths, the module stripped and for the box's CPU. Made from the
staged box tree of a cross build (tools/test --arch ARCH)."""
import gzip
import io
import os
import struct
import subprocess
import sys
import tarfile
import zlib

import pytest

from conftest import BOX, REPO

PLUGIN_PATH = "usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide"
STAGED = BOX / PLUGIN_PATH
BUILD = BOX.parent
# The module's triplet -> its ELF machine and the feeds' name of that CPU.
CPUS = {"arm-linux-gnueabihf": (40, "armv7ahf-neon"), "mipsel-linux-gnu": (8, "mips32el")}


def staged_module():
    found = sorted(STAGED.glob("plugin*.so"))
    cpu = [t for t in CPUS if found and found[0].name.endswith("-%s.so" % t)]
    if not cpu:
        pytest.skip("the package is for a box's CPU: tools/test --arch armhf|mipsel builds one")
    return found[0], cpu[0]


def ipk(tmp, *args, env=None):
    return subprocess.run(["/usr/bin/python3", str(REPO / "tools" / "ipk.py"), str(BUILD),
                           "--out", str(tmp)] + list(args),
                          capture_output=True, text=True, env=env, timeout=120)


def ar_members(data):
    assert data[:8] == b"!<arch>\n"
    pos, members = 8, []
    while pos < len(data):
        head = data[pos:pos + 60]
        assert head[58:60] == b"`\n"
        size = int(head[48:58])
        members.append((head[:16].decode().rstrip().rstrip("/"), data[pos + 60:pos + 60 + size]))
        pos += 60 + size + size % 2
    return members


def elf_sections(data):
    """name -> (type, bytes) of a 32-bit little-endian ELF file's sections."""
    assert data[:4] == b"\x7fELF" and data[4] == 1 and data[5] == 1, "not 32-bit little-endian ELF"
    shoff, = struct.unpack_from("<I", data, 0x20)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x2E)
    heads = [struct.unpack_from("<IIIIII", data, shoff + i * shentsize) for i in range(shnum)]
    names = heads[shstrndx]
    out = {}
    for name, kind, _, _, offset, size in heads:
        start = names[4] + name
        out[data[start:data.index(b"\0", start)].decode()] = (kind, data[offset:offset + size])
    return out


@pytest.fixture(scope="module")
def package(tmp_path_factory):
    module, cpu = staged_module()
    out = tmp_path_factory.mktemp("ipk")
    p = ipk(out)
    assert p.returncode == 0, p.stderr
    path = p.stdout.strip()
    members = ar_members(open(path, "rb").read())
    tars = {name: tarfile.open(fileobj=io.BytesIO(body), mode="r:gz")
            for name, body in members if name.endswith(".tar.gz")}
    control = tars["control.tar.gz"].extractfile("./control").read().decode()
    fields = dict(line.split(": ", 1) for line in control.splitlines() if line[:1] != " ")
    return {"path": path, "members": members, "data": tars["data.tar.gz"], "fields": fields,
            "module": module, "cpu": cpu}


def test_members_are_opkgs_in_its_order(package):
    members = package["members"]
    assert [name for name, _ in members] == ["debian-binary", "control.tar.gz", "data.tar.gz"]
    assert members[0][1] == b"2.0\n"
    for _, body in members[1:]:
        assert body[:2] == b"\x1f\x8b"   # gzip, not another compressor
        gzip.decompress(body)


def test_control_names_the_cpu_and_the_python_the_module_runs_on(package):
    fields = package["fields"]
    version = (REPO / "VERSION").read_text().strip()
    py = sys.version_info   # the suite's interpreter is the target's, and loads the module
    assert fields["Package"] == "enigma2-plugin-extensions-joviratvguide"
    assert fields["Version"] == version
    assert fields["Architecture"] == CPUS[package["cpu"]][1]
    assert fields["Depends"] == "python3-core (>= %d.%d), python3-core (<< %d.%d)" % (
        py[0], py[1], py[0], py[1] + 1)
    assert fields["Description"] and fields["Maintainer"] and fields["Section"]
    assert os.path.basename(package["path"]) == "%s_%s_%s.ipk" % (
        fields["Package"], version, fields["Architecture"])


def test_data_is_exactly_the_plugins_own_files_at_their_box_paths(package):
    data = package["data"]
    src = REPO / "joviraTVGuide"
    own = ["keymap.xml"] + [str(p.relative_to(src)) for d in ("skins", "Pic")
                            for p in (src / d).iterdir()]
    expected = {"./%s/%s" % (PLUGIN_PATH, rel) for rel in own + [package["module"].name]}
    files = {m.name for m in data if m.isfile()}
    assert files == expected
    folders = {m.name.rstrip("/") for m in data if m.isdir()}
    assert all(any(f.startswith(d + "/") for f in files) for d in folders)
    assert {m.type for m in data} <= {tarfile.REGTYPE, tarfile.DIRTYPE}
    for m in data:
        assert (m.uid, m.gid, m.uname, m.gname) == (0, 0, "root", "root")
        assert m.mode == (0o755 if m.isdir() else 0o644)
    for rel in ("keymap.xml", "skins/skins.xml"):
        assert data.extractfile("./%s/%s" % (PLUGIN_PATH, rel)).read() == (src / rel).read_bytes()


def test_the_module_is_the_staged_one_stripped_for_the_boxs_cpu(package):
    name = "./%s/%s" % (PLUGIN_PATH, package["module"].name)
    body = package["data"].extractfile(name).read()
    assert body == package["module"].read_bytes()
    assert struct.unpack_from("<H", body, 18)[0] == CPUS[package["cpu"]][0]
    sections = elf_sections(body)
    names = sorted(sections)
    assert ".dynsym" in names and ".symtab" not in names, names
    assert not [s for s in names if s.startswith(".debug")], names
    # The debug information stays in the build folder, named by the module.
    link = sections[".gnu_debuglink"][1]
    debug = BUILD / link[:link.index(b"\0")].decode()
    assert debug.parent == BUILD and debug.name == "plugin.debug"
    assert struct.unpack("<I", link[-4:])[0] == zlib.crc32(debug.read_bytes())
    SHT_NOBITS = 8
    assert elf_sections(debug.read_bytes())[".debug_info"][0] != SHT_NOBITS


@pytest.mark.parametrize("architecture", ["cortexa15hf-neon-vfpv4", "mips32el-nf"])
def test_the_architecture_is_an_option(tmp_path, architecture):
    staged_module()
    p = ipk(tmp_path, "--architecture", architecture)
    assert p.returncode == 0, p.stderr
    assert p.stdout.strip().endswith("_%s.ipk" % architecture)
    control = tarfile.open(fileobj=io.BytesIO(ar_members(open(p.stdout.strip(), "rb").read())[1][1]))
    assert "\nArchitecture: %s\n" % architecture in control.extractfile("./control").read().decode()


@pytest.mark.parametrize("architecture", ["ARM v7", "", "-armv7"])
def test_a_bad_architecture_gets_one_line(tmp_path, architecture):
    staged_module()
    p = ipk(tmp_path, "--architecture=" + architecture)
    assert p.returncode != 0 and p.stdout == "" and len(p.stderr.splitlines()) == 1
    assert not list(tmp_path.iterdir())


def test_the_same_sources_make_the_same_package(tmp_path):
    staged_module()
    env = dict(os.environ, SOURCE_DATE_EPOCH="1700000000")
    made = [ipk(tmp_path / str(i), env=env).stdout.strip() for i in (1, 2)]
    assert open(made[0], "rb").read() == open(made[1], "rb").read()
