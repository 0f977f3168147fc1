class VariableText(object):
    """Text that is kept as given (getText answers the object itself) and pushed
    to the widget as str() of it."""

    def __init__(self):
        self.message = ""
        self.instance = None
        self.onChanged = []

    def setText(self, text):
        self.message = text
        if self.instance:
            self.instance.setText(str(self.message))
        for x in self.onChanged:
            x()

    def getText(self):
        return self.message

    text = property(getText, setText)

    def postWidgetCreate(self, instance):
        instance.setText(str(self.message))
