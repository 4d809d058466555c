"""board.hex with a board model around it: a push button on P3.3 pressed
by the test at given clocks, with contact bounce, and the LED bar on P1
recording every pattern the firmware shows."""
from pathlib import Path

HERE = Path(__file__).resolve().parent


class Button:
    """A push button between a pin and ground: low while pressed."""

    def __init__(self, chip, pin):
        self.chip, self.pin = chip, pin

    def press(self, at, hold=2000, bounce=()):
        """Pressed at clock `at` for `hold` cycles; each bounce is (offset, length) of a short release."""
        self.chip.at(at, lambda: self._set(0))
        for offset, length in bounce:
            self.chip.at(at + offset, lambda: self._set(1))
            self.chip.at(at + offset + length, lambda: self._set(0))
        self.chip.at(at + hold, lambda: self._set(1))

    def _set(self, level):
        self.chip.pins[self.pin] = level


class LedBar:
    """Eight LEDs on a port: the patterns shown, one per change (the
    firmware's first write puts out the bar that reset left lit)."""

    def __init__(self, chip, port):
        self.shown = []
        chip.on_port_write(port, self.shown.append)

    def lit(self):
        return bin(self.shown[-1]).count("1") if self.shown else 0


def board(chip):
    c = chip(HERE / "board.hex")
    return c, Button(c, "P3.3"), LedBar(c, "P1")


def test_each_press_lights_one_more_led(chip):
    c, button, leds = board(chip)
    for n in range(3):
        button.press(at=10_000 + n * 10_000)
    c.run(until_clock=50_000)
    assert leds.shown == [0x00, 0x01, 0x03, 0x07]


def test_bounce_counts_once(chip):
    c, button, leds = board(chip)
    button.press(at=10_000, bounce=[(20, 30), (80, 25)])
    c.run(until_clock=20_000)
    assert leds.lit() == 1


def test_the_ninth_press_puts_the_bar_out(chip):
    c, button, leds = board(chip)
    for n in range(9):
        button.press(at=10_000 + n * 5_000, hold=1000)
    c.run(until_clock=60_000)
    assert leds.shown == [0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF, 0x00]


def test_a_tap_too_short_is_ignored(chip):
    c, button, leds = board(chip)
    button.press(at=10_000, hold=40)
    c.run(until_clock=20_000)
    assert leds.shown == [0x00]
