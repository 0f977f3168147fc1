from Components.Element import Element


class Converter(Element):
    """Turns what its source gives into what the next link reads."""

    def __init__(self, arguments):
        Element.__init__(self)
        self.converter_arguments = arguments

    def handleCommand(self, cmd):
        self.source.handleCommand(cmd)
