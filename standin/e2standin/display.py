"""The box's display: 1280x720 or 1920x1080, chosen by E2_DESKTOP ("1920x1080")."""
import os


def resolution():
    text = os.environ.get("E2_DESKTOP", "1280x720")
    w, _, h = text.partition("x")
    return int(w), int(h)


def is_hd():
    return resolution()[0] >= 1920
