from Screens.Screen import Screen


class TimeDateInput(Screen):
    """Closes with (True, timestamp), (False,) or, on a long EXIT, a bare True."""

    def __init__(self, session, config_time=None, config_date=None):
        Screen.__init__(self, session)
        self.config_time = config_time
        self.config_date = config_date
