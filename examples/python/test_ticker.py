"""ticker.ihx, the C example: a timer-0 interrupt counts ticks, the main
loop turns each tick into a reading, keeps a running sum of the last eight
and shows their average on port 2."""
from pathlib import Path

EXAMPLES = Path(__file__).resolve().parent.parent


def ticker(chip):
    return chip(EXAMPLES / "ticker.ihx", symbols=EXAMPLES / "ticker.cdb")


def test_ticks_come_about_every_thousand_cycles(chip):
    c = ticker(chip)
    c.run(until_clock=100_000)
    assert 95 <= c.var["ticks"] <= 100


def test_port_2_shows_the_average_of_the_last_eight_readings(chip):
    c = ticker(chip)
    shown = []
    c.on_port_write("P2", shown.append)
    c.run(until_clock=40_000)
    assert c.var["average"] == c.var["sum"] >> 3 == c.sfr["P2"] == shown[-1]
