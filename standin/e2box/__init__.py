"""The stand-in's box driver, for tests and tools/demo: a started box (boot())
and the picture of its screen (e2box.screenshot). It stands on the host
modules and the machinery (e2standin); neither imports it.

boot() gives what a freshly started box has: the always bound GlobalActions
(power key, volume), a session whose bottom dialog is the infobar, and the
infobar's long-lived channel selection over the box's channel list
(session.infobar.servicelist), the object plug-ins receive.
"""

HOST_KEYMAP = "/usr/share/enigma2/keymap.xml"
HOST_SKIN_DIR = "/usr/share/enigma2/skin_default/"


def boot(channel_selection=True):
    """A started box: a session with the infobar as its bottom dialog and,
    unless told otherwise, the infobar's channel selection in
    session.infobar.servicelist (showing the list of bouquets). The host's
    keymap and default skin are read first, as the box does when it starts."""
    import keymapparser
    import skin
    keymapparser.removeKeymap(HOST_KEYMAP)
    keymapparser.readKeymap(HOST_KEYMAP)
    if not any(folder == HOST_SKIN_DIR for _, folder in skin.domScreens.values()):
        skin.loadSkin(HOST_SKIN_DIR + "skin.xml")  # once a process, before any plug-in's
    from Tools import Notifications
    del Notifications.notificationAdded[:]  # a fresh box: only its own infobar listens
    from GlobalActions import globalActionMap
    # bound from the start, before any screen's map
    globalActionMap.doUnbind()
    globalActionMap.setEnabled(True)
    from Components.VolumeControl import VolumeControl
    from Screens.InfoBar import InfoBar
    from StartEnigma import PowerKey, Session
    session = Session()
    PowerKey(session)
    VolumeControl(session)
    session.infobar = session.open(InfoBar)
    if channel_selection:
        from Screens.ChannelSelection import ChannelSelection
        session.infobar.servicelist = session.instantiateDialog(ChannelSelection)
    return session
