"""Runs the guide in the stand-in host on the channel settings and the XMLTV
listings of the shared data folder, with the clock set to the listings' day.

Keys are the remote's key names of the guide's keymap (KEY_RIGHT, KEY_OK,
KEY_GREEN, ...); after each key the main loop runs on for a second and the
screen is saved as a PNG. Without --keys or --interactive a short tour runs.

    tools/demo                          # the tour, pictures in build/demo/
    tools/demo --keys "KEY_DOWN KEY_RIGHT KEY_INFO"
    tools/demo --interactive            # key names on stdin, one per line
    tools/demo --hd --bouquet BBC       # 1920x1080 desktop, another bouquet
"""
import argparse
import os
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHARED = os.environ.get("E2_SHARED") or os.path.join(os.path.dirname(TOP), "shared")
DATA = os.path.join(SHARED, "data")
SETTINGS = os.path.join(DATA, "enigma2-settings-28e-19e")
LISTINGS = os.path.join(DATA, "xmltv", "it-2025-02-12.xml")
MAPPING = os.path.join(DATA, "epg-channel-mapping", "rytec.channels.xml")
PLUGIN = "Plugins.Extensions.quormMenu.qrmPlugins.joviraTVGuide.plugin"
TOUR = ["KEY_RIGHT", "KEY_RIGHT", "KEY_DOWN", "KEY_DOWN", "KEY_FASTFORWARD", "KEY_INFO",
        "KEY_EXIT", "KEY_MENU", "KEY_EXIT", "KEY_EXIT"]


def arguments():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--keys", help="key names, separated by blanks")
    a.add_argument("--interactive", action="store_true", help="read key names from stdin")
    a.add_argument("--bouquet", default="Rai", help="the bouquet to open (name prefix)")
    a.add_argument("--start", default="2025-02-12 20:10", help="local time of the clock")
    a.add_argument("--hd", action="store_true", help="a 1920x1080 desktop")
    a.add_argument("--lang", help="a translation to use (es)")
    a.add_argument("--out", default=os.path.join(TOP, "build", "demo"), help="picture folder")
    return a.parse_args()


def prepare_box(args):
    """Settings folder with the real channel list; listings; desktop; clock."""
    etc = os.path.join(args.out, "etc-enigma2")
    os.makedirs(etc, exist_ok=True)
    for name in os.listdir(SETTINGS):
        link = os.path.join(etc, name)
        if not os.path.lexists(link):
            os.symlink(os.path.join(SETTINGS, name), link)
    os.environ["E2_CONFIG_DIR"] = etc
    os.environ["E2_XMLTV"] = LISTINGS
    os.environ["E2_CHANNEL_MAPPING"] = MAPPING
    os.environ["E2_DESKTOP"] = "1920x1080" if args.hd else "1280x720"
    if args.lang:
        os.environ["LANGUAGE"] = args.lang
    os.environ["TZ"] = "Europe/Rome"
    time.tzset()
    # The box's wall clock follows the main loop's virtual clock from the chosen start.
    from e2standin import mainloop
    base = time.mktime(time.strptime(args.start, "%Y-%m-%d %H:%M"))
    time.time = lambda: base + mainloop.now_ms() / 1000.0


def open_guide(args):
    import importlib
    from e2standin import mainloop, session as host_session
    session = host_session.boot()
    sl = session.infobar.servicelist
    sl.clearPath()
    sl.enterPath(sl.bouquet_root)
    for name, ref in sl.getBouquetList() or []:
        if name.lower().startswith(args.bouquet.lower()):
            sl.enterPath(ref)
            break
    else:
        sys.exit("no bouquet named %s..." % args.bouquet)
    from enigma import eServiceCenter
    first = eServiceCenter.getInstance().list(sl.getRoot()).getContent("R", False)
    if first:
        session.nav.playService(first[0])
        sl.setCurrentSelection(first[0])
    plugin = importlib.import_module(PLUGIN)
    plugin.main(session, sl)
    mainloop.run(1000)
    return session


def describe(session):
    """One line on the dialog on top; the rows of a list dialog below it."""
    dlg = session.current_dialog
    line = type(dlg).__name__
    rows = getattr(dlg, "list", None)
    if type(dlg).__name__ in ("ChoiceBox", "MessageBox") and isinstance(rows, list):
        current = getattr(dlg, "selection", None)
        text = getattr(dlg, "text", "")
        line += ": %s" % text if text else ""
        for i, row in enumerate(rows):
            line += "\n    %s %s" % (">" if i == current else " ", row[0])
        return line
    menu = dlg.get("menu") if hasattr(dlg, "get") else None
    if menu is not None and hasattr(menu, "list"):
        for i, row in enumerate(menu.list):
            line += "\n    %s %s" % (">" if i == menu.getSelectionIndex() else " ", row[0])
        return line
    lst = dlg.get("list") if hasattr(dlg, "get") else None
    if lst is not None and hasattr(lst, "getCurrent"):
        try:
            event, ref = lst.getCurrent()
            line += ": %s / %s" % (ref.getServiceName() if ref else "-",
                                   event.getEventName() if event else "-")
        except Exception as e:
            line += ": (%s)" % e
    return line


def main():
    args = arguments()
    prepare_box(args)
    from e2standin import keys, mainloop, screenshot
    session = open_guide(args)
    n = [0]

    def shot(label):
        n[0] += 1
        path = os.path.join(args.out, "%02d-%s.png" % (n[0], label))
        screenshot.save(session.current_dialog, path)
        print("%s  %s  [%s]" % (path, describe(session),
                                time.strftime("%Y-%m-%d %H:%M", time.localtime(time.time()))))

    shot("open")
    if args.interactive:
        source = (line.strip() for line in sys.stdin)
    else:
        source = iter(args.keys.split() if args.keys else TOUR)
    for key in source:
        if not key:
            continue
        if session.current_dialog is None or type(session.current_dialog).__name__ == "InfoBar":
            print("the guide has closed")
            break
        if keys.tap(key) is None:
            print("%s: no action bound here" % key)
        mainloop.run(1000)
        shot(key.lower().replace("key_", ""))


if __name__ == "__main__":
    main()
