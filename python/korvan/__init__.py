"""Firmware tests on the Korvan simulator of the COM20051 chip.

    import korvan
    chip = korvan.Chip("ticker.ihx", symbols="ticker.cdb")
    stop = chip.run(until_pc="main")
    assert stop.reason == "pc"
    chip.run(steps=10_000)
    print(chip.var["ticks"], chip.sfr["P2"])

The chip runs with the batch mode's engine: the same stop reasons, the same
messages, the same results. See help(korvan.Chip).
"""
from korvan._korvan import (  # noqa: F401
    Arcnet, Chip, Error, Memory, Node, Pins, Registers, Serial, Stop, Variables)

__all__ = ["Chip", "Error", "Memory", "Stop", "UnexpectedStop", "describe_stop"]


def describe_stop(chip, stop):
    """A few lines on how a run ended: reason, PC with its label, clock, the boxes' texts."""
    where = "%04X" % stop.pc
    try:
        label = chip._label(stop.pc)
    except Exception:  # a chip without symbols
        label = ""
    if label:
        where += " (%s)" % label
    lines = ["stop: %s at PC=%s SC=%08X after %d steps" % (stop.reason, where, stop.clock, stop.steps)]
    lines += ["  " + m.replace("\n", " / ") for m in stop.messages]
    return "\n".join(lines)


class UnexpectedStop(AssertionError):
    """A run ended for another reason than the one a test waited for."""

    def __init__(self, chip, stop, expected, detail=""):
        self.stop = stop
        self.expected = expected
        text = "expected %s, but the run ended so:\n%s" % (expected, describe_stop(chip, stop))
        if detail:
            text += "\n" + detail
        super().__init__(text)


def _expect(self, text, steps=None, clock=None):
    """Runs until the bytes sent since the last read contain text; returns them up to its end.

    Raises UnexpectedStop (an AssertionError) when the run ends first."""
    if isinstance(text, str):
        text = text.encode()
    stop, got = self._expect(text, steps, clock)
    if stop.reason != "serial":
        raise UnexpectedStop(self.chip, stop, "serial output %r" % text, "sent: %r" % got)
    return got


Serial.expect = _expect
