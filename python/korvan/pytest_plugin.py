"""The pytest plugin of the korvan package (registered through its entry point).

The fixture ``chip`` is a factory: ``chip("prog.hex", symbols="prog.cdb")``
builds a Chip with the options of korvan.Chip; every chip it built is closed
(its waveform file finished) after the test. A failed comparison of a run's
Stop with a reason says how the run ended.
"""
import pytest

import korvan


@pytest.fixture
def chip():
    chips = []

    def make(hex_path, **options):
        c = korvan.Chip(str(hex_path), **options)
        chips.append(c)
        return c

    yield make
    for c in chips:
        c.close()


def pytest_assertrepr_compare(op, left, right):
    if op != "==":
        return None
    for stop, reason in ((left, right), (right, left)):
        if isinstance(stop, korvan.Stop) and isinstance(reason, str):
            return ["run stopped with %r, expected %r" % (stop.reason, reason),
                    "stop: %s at PC=%04X SC=%08X after %d steps" % (stop.reason, stop.pc, stop.clock, stop.steps)] + \
                   ["  " + m.replace("\n", " / ") for m in stop.messages]
    return None
