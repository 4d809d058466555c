"""Runs of the module against batch runs of the same firmware: stop reason,
PC, clock, box texts and the memory after the run."""
import pytest

import korvan
from conftest import BENCH, EXAMPLES, PROGRAMS, batch

TICKER = str(EXAMPLES / "ticker.ihx")
CDB = str(EXAMPLES / "ticker.cdb")


def dump_of(chip, space):
    return bytes({"iram": chip.iram, "sfr": chip.sfr, "xram": chip.xram}[space])


# (program, batch options, run keywords, chip set-up)
CASES = [
    (EXAMPLES / "counter.hex", ["--steps=5000"], dict(steps=5000), {}),
    (EXAMPLES / "counter.hex", ["--until-clock=2000"], dict(until_clock=0x2000), {}),
    (EXAMPLES / "echo.hex", ["--steps=20000"], dict(steps=20000), {}),
    (EXAMPLES / "ticker.ihx", ["--symbols=" + CDB, "--until-pc=remember"], dict(until_pc="remember"), {}),
    (EXAMPLES / "ticker.ihx", ["--symbols=" + CDB, "--break=read_sensor", "--steps=100000"], dict(steps=100000),
     {"break": "read_sensor"}),
    (EXAMPLES / "ticker.ihx", ["--symbols=" + CDB, "--until-pc=ticker.c:55"], dict(until_pc="ticker.c:55"), {}),
    (PROGRAMS / "arith.hex", ["--until-pc=0028"], dict(until_pc=0x28), {}),
    (PROGRAMS / "timer0.hex", ["--steps=30000"], dict(steps=30000), {}),
    (PROGRAMS / "timer0.hex", ["--break=0003", "--steps=30000"], dict(steps=30000), {"break": 3}),
    (PROGRAMS / "serial.hex", ["--steps=4000", "--stop-at-nop"], dict(steps=4000), {"nop": True}),
    (PROGRAMS / "hello_tf1.hex", ["--steps=50000", "--serial-clock=overflow"], dict(steps=50000),
     {"serial_clock": "overflow"}),
    (BENCH / "batch" / "djnz_loop.hex", ["--steps=300000"], dict(steps=300000), {}),
    (BENCH / "periph" / "step_loop.hex", ["--steps=300000", "--stop-at-stack-overflow"], dict(steps=300000),
     {"stack": True}),
]


@pytest.mark.parametrize("program,options,run,setup", CASES, ids=lambda v: None)
def test_run_equals_batch(program, options, run, setup):
    chip = korvan.Chip(str(program), symbols=CDB if program.suffix == ".ihx" else None,
                       serial_clock=setup.get("serial_clock", "flag"))
    if "break" in setup:
        chip.add_breakpoint(setup["break"])
    chip.stop_at_nop = setup.get("nop", False)
    chip.stop_at_stack_overflow = setup.get("stack", False)
    stop = chip.run(**run)
    for space in ("iram", "sfr", "xram:0-FF"):
        b = batch("-h" + str(program), *options, "--dump=" + space)
        assert (stop.reason, stop.pc, stop.clock) == (b.reason, b.pc, b.clock)
        assert "\n".join(stop.messages) == b.messages_text
        name = space.split(":")[0]
        assert dump_of(chip, name)[:len(b.dump)] == b.dump, name
