"""Runs the guide in the stand-in host on an Enigma2 settings folder, XMLTV
listings and a channel mapping, with the box's clock at a chosen local time.
Without options: the shared real data (a box's channel list, Italian listings
of 12 February 2025) at 2025-02-12 20:10, Europe/Rome.

Keys are the remote's key names of the box's keymaps (KEY_RIGHT, KEY_OK,
KEY_GREEN, ...; "right" or "ok" will do). After each key the main loop runs on
for a second and the screen is saved as a PNG in the output folder, which every
run lays anew. Without --keys or --interactive a short tour runs.

examples:
  tools/demo                                  # the tour; pictures in build/demo/
  tools/demo --keys "KEY_DOWN KEY_RIGHT KEY_INFO"
  tools/demo --interactive                    # key names on stdin, one per line
  tools/demo --hd --lang es --bouquet BBC     # 1920x1080, Spanish, another bouquet
  tools/demo --settings ~/box/etc/enigma2 --listings ~/epg/guide.xml \\
             --mapping ~/epg/rytec.channels.xml --tz Europe/Berlin --start "2025-03-01 20:15"

The defaults come from the shared data folder, ../shared/data beside the
project; the environment variable E2_SHARED names another shared folder.
"""
import argparse
import os
import shutil
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHARED = os.environ.get("E2_SHARED") or os.path.join(os.path.dirname(TOP), "shared")
DATA = os.path.join(SHARED, "data")
SETTINGS = os.path.join(DATA, "enigma2-settings-28e-19e")
LISTINGS = os.path.join(DATA, "xmltv", "it-2025-02-12.xml")
MAPPING = os.path.join(DATA, "epg-channel-mapping", "rytec.channels.xml")
ZONE = "Europe/Rome"
START = "2025-02-12 20:10"  # evening of the shared listings' day
BOUQUET = "Rai"
PLUGIN = "Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.plugin"
LOCALE = "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/locale"
KEYMAPS = ("/usr/share/enigma2/keymap.xml",
           "/usr/lib/enigma2/python/Plugins/Extensions/quormMenu/qrmPlugins/joviraTVGuide/keymap.xml")
TOUR = ["KEY_RIGHT", "KEY_RIGHT", "KEY_DOWN", "KEY_DOWN", "KEY_FASTFORWARD", "KEY_INFO",
        "KEY_EXIT", "KEY_MENU", "KEY_EXIT", "KEY_EXIT"]
START_FORMATS = ("%Y-%m-%d %H:%M", "%Y-%m-%dT%H:%M")
OUT_MARK = ".tools-demo"  # tells a folder this tool laid out, so it may lay it anew


class Refusal(Exception):
    """What the demo cannot run with, in one line for the user."""


def arguments():
    a = argparse.ArgumentParser(prog="tools/demo", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    data = a.add_argument_group("data")
    data.add_argument("--settings", metavar="DIR", default=SETTINGS,
                      help="an Enigma2 settings folder (a copy of a box's /etc/enigma2: "
                           "lamedb or lamedb5, bouquets.tv and its bouquets), "
                           "e.g. --settings ~/box/etc/enigma2; default: the shared one")
    data.add_argument("--listings", metavar="FILE", action="append",
                      help="XMLTV listings (the option again for more files), "
                           "e.g. --listings ~/epg/guide.xml; default: the shared Italian listings")
    data.add_argument("--mapping", metavar="FILE", default=MAPPING,
                      help="the channel mapping that joins the listings' channel ids to "
                           "service references (<channel id=\"Rai1.it\">1:0:1:...</channel>, "
                           "as EPG import tools use), e.g. --mapping ~/epg/rytec.channels.xml; "
                           "default: the shared rytec mapping")
    data.add_argument("--tz", metavar="ZONE", default=ZONE,
                      help="the box's time zone, a tz database name, e.g. --tz Europe/Berlin; "
                           "default: %s" % ZONE)
    data.add_argument("--start", metavar="TIME",
                      help="the box's local time at start, YYYY-MM-DD HH:MM, "
                           "e.g. --start \"2025-02-12 21:30\"; default: %s with the shared "
                           "listings, else the first programme of the listings" % START)
    data.add_argument("--bouquet", metavar="NAME",
                      help="the bouquet to open (the start of its name, any letter case), "
                           "e.g. --bouquet BBC; default: %s on the shared settings, else the "
                           "first bouquet" % BOUQUET)
    keys = a.add_argument_group("keys").add_mutually_exclusive_group()
    keys.add_argument("--keys", metavar="KEYS",
                      help="key names to press, separated by blanks, "
                           "e.g. --keys \"KEY_DOWN KEY_OK\"; default: a short tour")
    keys.add_argument("--interactive", action="store_true",
                      help="read key names from stdin, one per line (prompts on stderr)")
    show = a.add_argument_group("display")
    show.add_argument("--hd", action="store_true", help="a 1920x1080 desktop, e.g. --hd")
    show.add_argument("--lang", metavar="CODE", help="the box's language (a catalogue of the guide, "
                      "or en), e.g. --lang es; default: the texts as they stand (English)")
    show.add_argument("--out", metavar="DIR", default=os.path.join(TOP, "build", "demo"),
                      help="the picture folder, laid anew on every run, e.g. --out /tmp/shots; "
                           "default: build/demo")
    return a.parse_args()


# ---- checking what was asked for, before anything is laid out --------------

def known_keys():
    """Every key name the box's keymaps know (the host's and the guide's)."""
    import xml.etree.ElementTree as ET
    from e2standin import box
    names = set()
    for keymap in KEYMAPS:
        names.update(k.get("id") for k in ET.parse(box.path(keymap)).iter("key"))
    return names


def key_name(word, known):
    word = word.strip()
    name = word.upper()
    if not name.startswith("KEY_"):
        name = "KEY_" + name
    if name not in known:
        raise Refusal("unknown key %s; the keys are: %s" % (word, " ".join(sorted(known))))
    return name


def start_time(text):
    for fmt in START_FORMATS:
        try:
            return time.mktime(time.strptime(text.strip(), fmt))
        except ValueError:
            pass
    raise Refusal('--start %s: not a local time; write it as YYYY-MM-DD HH:MM, e.g. '
                  '--start "%s"' % (text, START))


def check_language(code):
    """A language the guide has a catalogue for; English is the texts as they stand."""
    from e2standin import box
    folder = box.path(LOCALE)
    have = sorted(c for c in os.listdir(folder)
                  if os.path.isfile(os.path.join(folder, c, "LC_MESSAGES", "joviraTVGuide.mo")))
    if code != "en" and code not in have:
        raise Refusal("--lang %s: the guide has no catalogue in that language; there are: en, %s"
                      % (code, ", ".join(have)))


def set_zone(zone):
    import zoneinfo
    try:
        zoneinfo.ZoneInfo(zone)
    except (zoneinfo.ZoneInfoNotFoundError, ValueError):
        raise Refusal("--tz %s: no such time zone; give a tz database name, e.g. --tz %s"
                      % (zone, ZONE)) from None
    os.environ["TZ"] = zone
    time.tzset()


def demo_folder(folder):
    """Whether this tool laid out the folder (also before it marked its folders)."""
    entries = os.listdir(folder)
    return OUT_MARK in entries or all(
        e == "etc-enigma2" or (e.endswith(".png") and e[:2].isdigit()) for e in entries)


def lay_out(folder):
    """The output folder anew: no picture of an earlier run, a settings folder of links."""
    if os.path.lexists(folder):
        if not os.path.isdir(folder) or os.path.islink(folder) or not demo_folder(folder):
            raise Refusal("--out %s: not a folder of tools/demo's own; give a new or empty "
                          "folder" % folder)
        shutil.rmtree(folder)
    os.makedirs(folder)
    open(os.path.join(folder, OUT_MARK), "w").close()


def link_settings(settings, folder):
    """The box's /etc/enigma2: links to the settings files (the box's writes replace
    a link with a file of its own, the originals stay as they are)."""
    etc = os.path.join(folder, "etc-enigma2")
    os.makedirs(etc)
    for name in os.listdir(settings):
        os.symlink(os.path.join(os.path.abspath(settings), name), os.path.join(etc, name))
    return etc


# ---- the box ----------------------------------------------------------------

def prepare_box(args, etc, events, base):
    """Settings folder, listings in the EPG cache, desktop, language, clock."""
    os.environ["E2_CONFIG_DIR"] = etc
    os.environ.pop("E2_XMLTV", None)  # the cache gets the events checked already
    os.environ.pop("E2_CHANNEL_MAPPING", None)
    os.environ["E2_DESKTOP"] = "1920x1080" if args.hd else "1280x720"
    if args.lang and args.lang != "en":
        # As a box activates its language at start: the host's catalogue and
        # its time locale (the stand-in was imported before this was known).
        from Components.Language import language
        language.activateLanguage("%s_%s" % (args.lang, args.lang.upper()))
    else:
        os.environ.pop("LANGUAGE", None)
    from enigma import eEPGCache
    eEPGCache.getInstance().load_events(events)
    # The box's wall clock follows the main loop's virtual clock from the chosen start.
    from e2standin import mainloop
    time.time = lambda: base + mainloop.now_ms() / 1000.0


def same_file(a, b):
    try:
        return os.path.samefile(a, b)
    except OSError:
        return False


def choose_bouquet(args, bouquets):
    """The name of the bouquet asked for, among the (file, name) of the settings."""
    names = [name for _, name in bouquets if name]
    wanted = args.bouquet
    if wanted is None:
        wanted = BOUQUET if same_file(args.settings, SETTINGS) else ""
    for name in names:
        if name.lower().startswith(wanted.lower()):
            return name
    raise Refusal("--bouquet %s: no bouquet of %s starts so; the bouquets there: %s"
                  % (wanted, os.path.join(args.settings, "bouquets.tv"),
                     ", ".join('"%s"' % name for name in names)))


def enter_bouquet(session, name):
    """Puts the channel selection into that bouquet, as the user would."""
    sl = session.infobar.servicelist
    sl.clearPath()
    sl.enterPath(sl.bouquet_root)
    for bname, ref in sl.getBouquetList() or []:
        if bname == name:
            sl.enterPath(ref)
            return
    raise Refusal("the channel selection does not list the bouquet \"%s\"" % name)


def local(t):
    return time.strftime("%Y-%m-%d %H:%M", time.localtime(t))


def plain_name(ref):
    from ServiceReference import ServiceReference
    from enigma.service import plain_name
    return plain_name(ServiceReference(ref).getServiceName())


def bouquet_summary(session, name):
    """The bouquet's channels, and lines on how many of them the listings reach now."""
    from enigma import eEPGCache, eServiceCenter, eServiceReference
    sl = session.infobar.servicelist
    refs = [r for r in eServiceCenter.getInstance().list(sl.getRoot()).getContent("R", False)
            if not r.flags & (eServiceReference.isDirectory | eServiceReference.isMarker)]
    now = time.time()
    cache = eEPGCache.getInstance()
    events = [cache.events_of(r) for r in refs]
    running = [any(e.getBeginTime() <= now < e.getBeginTime() + e.getDuration() for e in evs)
               for evs in events]
    at = local(now)
    lines = ['bouquet "%s": %d channels, %d with a programme at %s (%s)' % (
        name, len(refs), sum(running), at, os.environ["TZ"])]
    unreached = [plain_name(r) for r, evs in zip(refs, events) if not evs]
    between = [plain_name(r) for r, evs, on in zip(refs, events, running) if evs and not on]
    if unreached:
        lines.append("%d of its channels %s no programme from the listings: %s; the listings "
                     "may not carry them, or the mapping lacks their entries (--mapping FILE "
                     "gives another)"
                     % (len(unreached), verb(unreached, "gets", "get"), ", ".join(unreached)))
    if between:
        lines.append("%d of its channels %s programmes, but none at %s: %s"
                     % (len(between), verb(between, "has", "have"), at, ", ".join(between)))
    return refs, lines


def verb(items, one, more):
    return one if len(items) == 1 else more


def listings_notes(paths, mapping_path, channels, mapping, base):
    """Lines on what of the listings the mapping leaves out, and on a start
    outside the days they cover."""
    lines = []
    unmapped = [cid for cid in channels if cid not in mapping]
    if unmapped:
        lines.append("%d of the %d channels of the listings %s no entry in the channel "
                     "mapping %s: their programmes reach no service"
                     % (len(unmapped), len(channels), verb(unmapped, "has", "have"), mapping_path))
    starts = [p["start"] for progs in channels.values() for p in progs]
    ends = [p["stop"] or p["start"] for progs in channels.values() for p in progs]
    if starts and not min(starts) <= base < max(ends):
        lines.append("the start %s lies outside the listings: %s cover %s to %s"
                     % (local(base), " ".join(paths), local(min(starts)), local(max(ends))))
    return lines


def open_guide(session, refs):
    import importlib
    from e2standin import mainloop
    sl = session.infobar.servicelist
    if refs:
        session.nav.playService(refs[0])
        sl.setCurrentSelection(refs[0])
    plugin = importlib.import_module(PLUGIN)
    plugin.main(session, sl)
    mainloop.run(1000)


def row_lines(rows, current):
    """A list dialog's rows below its line, the highlighted one marked."""
    return "".join("\n    %s %s" % (">" if i == current else " ", row[0])
                   for i, row in enumerate(rows))


def describe(session):
    """One line on the dialog on top; the rows of a list dialog below it."""
    dlg = session.current_dialog
    line = type(dlg).__name__
    rows = getattr(dlg, "list", None)
    if line in ("ChoiceBox", "MessageBox") and isinstance(rows, list):
        text = getattr(dlg, "text", "")
        line += ": %s" % text if text else ""
        return line + row_lines(rows, getattr(dlg, "selection", None))
    menu = dlg.get("menu") if hasattr(dlg, "get") else None
    if menu is not None and hasattr(menu, "list"):
        return line + row_lines(menu.list, menu.getSelectionIndex())
    lst = dlg.get("list") if hasattr(dlg, "get") else None
    # an EPG list answers (event, service); menu lists (help) have an index
    if lst is not None and hasattr(lst, "getCurrent") and not hasattr(lst, "getSelectionIndex"):
        try:
            event, ref = lst.getCurrent()
            name = plain_name(ref.ref) if ref else "-"
            line += ": %s / %s" % (name,
                                   event.getEventName() if event else "-")
        except Exception as e:
            line += ": (%s)" % e
    return line


def typed_keys(known):
    """Key names typed on stdin, each checked; a name that is no key is said and skipped."""
    sys.stderr.write("type key names (KEY_OK, ok, ...) one per line; ? lists them, q or Ctrl-D ends\n")
    while True:
        sys.stderr.write("key> ")
        sys.stderr.flush()
        line = sys.stdin.readline()
        if not line or line.strip().lower() in ("q", "quit"):
            sys.stderr.write("\n" if not line else "")
            return
        if not line.strip():
            continue
        if line.strip() == "?":
            print(" ".join(sorted(known)))
            continue
        try:
            yield key_name(line, known)
        except Refusal as e:
            print(e)


def run(args):
    from e2standin import channels, xmltv
    known = known_keys()
    if args.keys is not None:
        if not args.keys.split():
            raise Refusal('--keys names no key; give key names separated by blanks, e.g. '
                          '--keys "KEY_DOWN KEY_OK", or leave --keys out for the tour')
        tour = [key_name(k, known) for k in args.keys.split()]
    else:
        tour = TOUR
    if args.lang:
        check_language(args.lang)
    set_zone(args.tz)
    base = start_time(args.start) if args.start is not None else None

    bouquet = choose_bouquet(args, channels.check_settings(args.settings))
    if not any(os.path.isfile(os.path.join(args.settings, f)) for f in ("lamedb", "lamedb5")):
        print("note: %s has neither lamedb nor lamedb5: channels have only the names their "
              "bouquets give them" % args.settings, file=sys.stderr)
    listings = args.listings or [LISTINGS]
    mapping = xmltv.read_mapping(args.mapping) if args.mapping else {}
    channels = xmltv.read_listings(listings)
    events = xmltv.join(channels, mapping)
    if not events:
        print("note: no programme of %s reaches a service: %s names none of its channel ids"
              % (" ".join(listings), args.mapping), file=sys.stderr)
    if base is None:
        shared = len(listings) == 1 and same_file(listings[0], LISTINGS)
        base = start_time(START) if shared or not events else min(e["begin"] for _, e in events)

    lay_out(args.out)
    prepare_box(args, link_settings(args.settings, args.out), events, base)
    import e2box
    from e2box import screenshot
    from e2standin import keys, mainloop
    session = e2box.boot()
    enter_bouquet(session, bouquet)
    refs, summary = bouquet_summary(session, bouquet)
    print("%s: %d events for %d services; %s" % (
        " ".join(listings), len(events), len({ref for ref, _ in events}), summary[0]))
    for line in listings_notes(listings, args.mapping, channels, mapping, base) + summary[1:]:
        print(line)
    open_guide(session, refs)
    n = [0]

    def shot(label):
        n[0] += 1
        path = os.path.join(args.out, "%02d-%s.png" % (n[0], label))
        screenshot.save(session.current_dialog, path)
        print("%s  %s  [%s]" % (path, describe(session), local(time.time())))

    shot("open")
    for key in typed_keys(known) if args.interactive else tour:
        if keys.tap(key) is None:
            print("%s: no action bound here" % key)
        mainloop.run(1000)
        shot(key.lower().replace("key_", ""))
        if session.current_dialog is None or type(session.current_dialog).__name__ == "InfoBar":
            print("the guide has closed")
            break


def main():
    args = arguments()
    from e2standin import DataError
    try:
        run(args)
    except (Refusal, DataError) as e:
        sys.exit("demo: %s" % e)
    except KeyboardInterrupt:
        sys.exit(130)


if __name__ == "__main__":
    main()
