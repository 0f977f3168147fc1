"""Stand-in of the maker's menu plug-in: its skin-scaling helpers.

High definition is a 1920x1080 desktop (E2_DESKTOP); sizes then grow by the
factor given (1.5 when none is), rounded to whole pixels, and fontHD names the
face the full-HD skin registers at 150 % ("RegularHD" for "Regular"), so text
drawn at the 720p sizes grows with the skin."""
from e2standin import display


def esHD():
    return display.is_hd()


def fhd(num, factor=1.5):
    if esHD():
        return int(round(num * factor))
    return num


def fontHD(nombre):
    if esHD():
        return nombre + "HD"
    return nombre

