"""tools/demo as a user meets it: bad data and bad options get one line that
names the file or option and what is wrong, never a traceback; a good run
shows the listings' programmes in the rows and lays its output folder anew."""
import os
import re
import subprocess

import pytest

from conftest import BOX_PYTHON, PYTHON, REPO, needs_pillow

FIX = REPO / "tests" / "fixtures"
SETTINGS = FIX / "settings"
LISTINGS = FIX / "epg" / "tiny.xml"
# The tiny listings' two channels onto the first two services of the settings' "News".
MAPPING_TEXT = ('<channels>\n<channel id="uno.xx">1:0:1:1:1:1:C00000:0:0:0:</channel>\n'
                '<channel id="due.xx">1:0:19:2:1:1:c00000:0:0:0:</channel>\n</channels>\n')
CLOCK = ["--tz", "UTC", "--start", "2025-02-12 20:10", "--bouquet", "news"]


def demo(*args, stdin=None):
    env = dict(os.environ, PYTHONPATH=str(BOX_PYTHON), PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([PYTHON, str(REPO / "tools" / "demo.py")] + [str(a) for a in args],
                          env=env, input=stdin, capture_output=True, text=True, timeout=120)


@pytest.fixture
def data(tmp_path):
    """Options of a good run on the self-made fixtures, output in tmp_path/out."""
    mapping = tmp_path / "map.xml"
    mapping.write_text(MAPPING_TEXT)
    return {"--settings": SETTINGS, "--listings": LISTINGS, "--mapping": mapping,
            "--out": tmp_path / "out"}


def options(data, **changed):
    opts = dict(data)
    opts.update({"--" + k: v for k, v in changed.items()})
    return [x for kv in opts.items() for x in kv] + CLOCK


def half(path, tmp_path):
    text = path.read_bytes()
    out = tmp_path / "half.xml"
    out.write_bytes(text[: len(text) // 2])
    return out


def latin1(path, tmp_path):
    out = tmp_path / "latin1.xml"
    out.write_bytes(path.read_text(encoding="utf-8").encode("latin-1"))  # declares UTF-8
    return out


def empty_file(path, tmp_path):
    out = tmp_path / "empty.xml"
    out.write_bytes(b"")
    return out


def missing(path, tmp_path):
    return tmp_path / "nowhere.xml"


def html(path, tmp_path):
    out = tmp_path / "page.xml"
    out.write_text("<html><body>Not found</body></html>\n")
    return out


def empty_folder(path, tmp_path):
    folder = tmp_path / "etc"
    folder.mkdir()
    (folder / "lamedb").write_bytes((SETTINGS / "lamedb").read_bytes())
    return folder


def no_bouquets(path, tmp_path):
    folder = empty_folder(path, tmp_path)
    (folder / "bouquets.tv").write_text("#NAME User - bouquets (TV)\n")
    return folder


@pytest.mark.parametrize("option, make, problem", [
    ("listings", missing, "nowhere.xml: no such file"),
    ("listings", empty_file, "empty.xml: empty file"),
    ("listings", half, "half.xml: truncated: the XML stops unfinished on line"),
    ("listings", latin1, "latin1.xml: not UTF-8 text: byte 0xe8 on line 13"),
    ("listings", html, "page.xml: not XMLTV listings: the root element is <html>, not <tv>"),
    ("mapping", missing, "nowhere.xml: no such file"),
    ("mapping", lambda p, t: LISTINGS, "tiny.xml: not a channel mapping"),
    ("settings", missing, "nowhere.xml: no such folder"),
    ("settings", empty_folder, "etc: no bouquets.tv: not an Enigma2 settings folder"),
    ("settings", no_bouquets, 'bouquets.tv: names no bouquets (no "#SERVICE ... FROM BOUQUET" lines)'),
])
def test_bad_data_gets_one_line_naming_the_file(data, tmp_path, option, make, problem):
    bad = make(data["--" + option], tmp_path)
    p = demo(*options(data, **{option: bad}))
    assert p.returncode != 0 and p.stdout == ""
    assert len(p.stderr.splitlines()) == 1
    assert p.stderr.startswith("demo: %s" % os.path.dirname(str(bad))) and problem in p.stderr
    assert not (tmp_path / "out").exists()  # nothing laid out for a refused run


@pytest.mark.parametrize("args, message", [
    (["--keys", "KEY_DOWN KEY_FOO"], "unknown key KEY_FOO; the keys are: KEY_0 KEY_1"),
    (["--keys", ""], "--keys names no key"),
    (["--keys", "   "], "--keys names no key"),
    (["--start", "tomorrow"], "--start tomorrow: not a local time; write it as YYYY-MM-DD HH:MM"),
    (["--start", "2025-02-30 20:10"], "--start 2025-02-30 20:10: not a local time"),
    (["--tz", "Mars/Olympus"], "--tz Mars/Olympus: no such time zone"),
    (["--lang", "xx"], "--lang xx: the guide has no catalogue in that language; there are: en, es"),
    (["--bouquet", "Sky"], '--bouquet Sky: no bouquet of %s starts so; the bouquets there: '
                           '"News", "Sport", "Empty", "Only Markers", "Music"' % (SETTINGS / "bouquets.tv")),
])
def test_bad_options_get_one_line(data, args, message):
    p = demo(*(options(data) + args))
    assert p.returncode != 0 and p.stdout == ""
    assert len(p.stderr.splitlines()) == 1 and p.stderr.startswith("demo: " + message)
    if "KEY_FOO" in args[-1]:
        known = p.stderr.split("the keys are: ")[1].split()
        assert {"KEY_OK", "KEY_EXIT", "KEY_RED", "KEY_PAGEUP"} <= set(known)  # the host's and the guide's


def test_a_folder_not_its_own_is_not_laid_out(data, tmp_path):
    mine = tmp_path / "mine"
    mine.mkdir()
    (mine / "notes.txt").write_text("keep me")
    p = demo(*options(data, out=mine))
    assert p.returncode != 0 and "--out %s: not a folder of tools/demo's own" % mine in p.stderr
    assert (mine / "notes.txt").read_text() == "keep me"


@needs_pillow  # its screenshots
def test_rows_show_the_listings_and_each_run_lays_its_folder_anew(data, tmp_path):
    out = data["--out"]
    # What an earlier run on other data left: a picture and a settings link.
    (out / "etc-enigma2").mkdir(parents=True)
    (out / "etc-enigma2" / "userbouquet.other.tv").symlink_to(tmp_path / "other.tv")
    (out / "07-old.png").write_bytes(b"")
    p = demo(*(options(data) + ["--keys", "down KEY_ENTER"]))
    assert p.returncode == 0, p.stderr
    lines = p.stdout.splitlines()
    assert 'bouquet "News": 3 channels, 2 with a programme at 2025-02-12 20:10 (UTC)' in lines[0]
    pictures = [line for line in lines if ".png  " in line]
    assert pictures[0].endswith("01-open.png  joviraTVGuide: Alpha One / Telegiornale è qui  [2025-02-12 20:10]")
    assert pictures[1].endswith("02-down.png  joviraTVGuide: Beta HD / Due Show  [2025-02-12 20:10]")
    assert "KEY_ENTER: no action bound here" in lines  # a real key, unbound in the guide
    assert sorted(f.name for f in out.glob("*.png")) == ["01-open.png", "02-down.png", "03-enter.png"]
    assert sorted(f.name for f in (out / "etc-enigma2").iterdir()) == sorted(f.name for f in SETTINGS.iterdir())


@needs_pillow  # its screenshots
def test_interactive_mode_prompts_and_refuses_an_unknown_key_by_the_list(data):
    p = demo(*(options(data) + ["--interactive"]), stdin="down\nfoo\n\nq\nKEY_UP\n")
    assert p.returncode == 0, p.stderr
    assert p.stderr.count("key> ") == 4  # down, foo, the empty line, q
    assert "unknown key foo; the keys are: KEY_0" in p.stdout
    assert re.findall(r"\d\d-\w+\.png", p.stdout) == ["01-open.png", "02-down.png"]


@needs_pillow  # its screenshots
def test_a_spanish_box_answers_in_spanish_also_in_the_hosts_own_texts(data):
    # Add a timer, save it, then green again: the host's delete question, whose
    # yes/no come from the host's catalogue, activated as a box does at start.
    p = demo(*(options(data) + ["--lang", "es", "--keys", "green green green"]))
    assert p.returncode == 0, p.stderr
    question = p.stdout.split("MessageBox: ", 1)[1].splitlines()
    assert question[0].startswith("¿Seguro que quiere borrar")
    assert [row.strip(" >") for row in question[1:3]] == ["sí", "no  [2025-02-12 20:10]"]



UNMAPPED = ("1 of the 3 channels of the listings has no entry in the channel mapping {mapping}: "
            "their programmes reach no service")
UNREACHED = ("1 of its channels gets no programme from the listings: Gamma Renamed; the listings may not "
             "carry them, or the mapping lacks their entries (--mapping FILE gives another)")


@pytest.mark.parametrize("start, notes", [
    # Nowhere.xx has no mapping entry; the News bouquet's third channel has no listings
    ("2025-02-12 20:10", [UNMAPPED, UNREACHED]),
    ("2025-02-12 19:59", [UNMAPPED, "the start 2025-02-12 19:59 lies outside the listings: {listings} "
                                    "cover 2025-02-12 20:00 to 2025-02-13 00:00", UNREACHED,
                          "2 of its channels have programmes, but none at 2025-02-12 19:59: Alpha One, Beta HD"]),
])
@needs_pillow  # its screenshots
def test_after_loading_it_says_what_the_listings_leave_empty(data, start, notes):
    args = options(data) + ["--keys", "exit"]
    args[args.index("--start") + 1] = start
    p = demo(*args)
    assert p.returncode == 0, p.stderr
    lines = p.stdout.splitlines()
    assert lines[1:1 + len(notes)] == [n.format(mapping=data["--mapping"], listings=LISTINGS)
                                       for n in notes]
    assert ".png  " in lines[1 + len(notes)]  # then the pictures
