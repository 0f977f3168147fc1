"""Service names as the host gives them: the full name without emphasis marks,
the short name from the emphasised parts; one rule for the channel list and
the EPG cache."""
import pytest

from enigma.service import plain_name, short_name


@pytest.mark.parametrize("name,plain,short", [
    ("\x86Uno\x87 HD", "Uno HD", "Uno"),
    ("Due", "Due", "Due"),
    ("\x86Rai\x87 \x86Uno\x87 HD", "Rai Uno HD", "RaiUno"),   # every emphasised part
    ("Canale \x865", "Canale 5", "5"),                        # an unclosed part runs to the end
    ("Stray\x87 mark", "Stray mark", "Stray mark"),
    ("", "", ""),
])
def test_names(name, plain, short):
    assert (plain_name(name), short_name(name)) == (plain, short)
