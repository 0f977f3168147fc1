class HTMLComponent(object):
    """Empty base kept for old plug-ins, as on a box."""
