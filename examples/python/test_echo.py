"""echo.hex: a line typed to the firmware comes back on Enter."""
from pathlib import Path

EXAMPLES = Path(__file__).resolve().parent.parent


def echo(chip):
    c = chip(EXAMPLES / "echo.hex")
    c.serial.expect(b"\n", steps=1_000_000)  # the banner
    return c


def test_a_line_comes_back(chip):
    c = echo(chip)
    c.serial.write(b"hello\r")
    assert c.serial.expect(b"\n", steps=2_000_000) == b"hello\n"


def test_backspace_takes_a_character_back(chip):
    c = echo(chip)
    c.serial.write(b"abx\bc\r")
    assert c.serial.expect(b"\n", steps=2_000_000) == b"abc\n"
