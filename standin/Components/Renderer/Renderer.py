from Components.Element import Element
from Components.GUIComponent import GUIComponent


class Renderer(GUIComponent, Element):
    """The end of a skin chain: a widget drawn from its source."""

    def __init__(self):
        Element.__init__(self)
        GUIComponent.__init__(self)
