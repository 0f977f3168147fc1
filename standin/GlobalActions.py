"""Stand-in of the host's GlobalActions: the map of the GlobalActions context
(volume, mute, power), bound when the box starts and for as long as it runs;
the standby screen disables it while it is up. The box's power key and volume
control put their handlers into it (e2box.boot)."""
from Components.ActionMap import ActionMap

globalActionMap = ActionMap(["GlobalActions"])
globalActionMap.execBegin()
