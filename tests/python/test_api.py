"""Each part of the module's API with its errors; where the batch mode can
make the same run, the results must be its results."""
import _thread
import os
import subprocess
import sys
import threading

import pytest

import korvan
from conftest import BENCH, EXAMPLES, PROGRAMS, batch

TICKER = str(EXAMPLES / "ticker.ihx")
CDB = str(EXAMPLES / "ticker.cdb")
COUNTER = str(EXAMPLES / "counter.hex")
ECHO = str(EXAMPLES / "echo.hex")
SERIAL = str(PROGRAMS / "serial.hex")
TIMER0 = str(PROGRAMS / "timer0.hex")
BUSY = str(BENCH / "periph" / "step_loop.hex")


def ticker():
    return korvan.Chip(TICKER, symbols=CDB)


# --- Construction: the batch mode's options and messages. ---

@pytest.mark.parametrize("args,options,message", [
    (["/nonexistent.hex"], {}, "korvan: cannot read HEX file '/nonexistent.hex': No such file or directory"),
    ([COUNTER], {"serial_clock": "often"}, "korvan: bad value in '--serial-clock=often' (expected overflow or flag)"),
    ([COUNTER], {"crystal": 0}, "korvan: bad value in '--crystal=0' (expected a frequency in Hz, 1 to 1000000000)"),
    ([COUNTER], {"stimulus": "/nonexistent.inp"},
     "korvan: cannot read input event file '/nonexistent.inp': No such file or directory"),
    ([COUNTER], {"arcnet_input": "/nonexistent.arc"},
     "korvan: cannot read ARCNET input event file '/nonexistent.arc': No such file or directory"),
    ([COUNTER], {"symbols": "/nonexistent.cdb"}, "korvan: cannot read symbol file /nonexistent.cdb"),
    (["/" + "x" * 300 + ".hex"], {}, "korvan: HEX file name longer than 255 characters"),
    ([COUNTER], {"iram": 300}, "korvan: bad value in '--iram=300' (expected 129 or 256)"),
], ids=["hex", "serial_clock", "crystal", "stimulus", "arcnet_input", "symbols", "long-name", "iram"])
def test_bad_options_raise_the_batch_modes_message(args, options, message):
    with pytest.raises(korvan.Error) as e:
        korvan.Chip(*args, **options)
    assert message in str(e.value)


def test_options_take_path_objects_and_lists(tmp_path):
    from pathlib import Path
    c = korvan.Chip(Path(TICKER), symbols=[Path(CDB)], log=tmp_path / "log.out")
    assert c.address("main") == batch("-h" + TICKER, "--symbols=" + CDB, "--until-pc=main").pc
    assert c.log_path == str(tmp_path / "log.out")


def test_a_stimulus_file_drives_the_run_as_in_the_batch_mode(tmp_path):
    stimulus = tmp_path / "s.inp"
    stimulus.write_text("1,00000004,70,55\n3,00000008,70,1,0\n")
    c = korvan.Chip(COUNTER, stimulus=str(stimulus))
    c.run(until_clock=0x20)
    b = batch("-h" + COUNTER, "-i" + str(stimulus), "--until-clock=20", "--dump=iram:0070-0070")
    assert (c.pc, c.clock, c.iram[0x70:0x71]) == (b.pc, b.clock, b.dump[:1])


# --- Running. ---

def test_step_and_reset():
    c = korvan.Chip(COUNTER)
    stop = c.step()
    assert (stop.reason, stop.steps, c.pc) == ("steps", 1, 3)
    c.step(9)
    assert c.clock > 0
    c.iram[0x30] = 0x99
    c.reset()
    assert (c.pc, c.clock, c.iram[0x30]) == (0, 0, 0)
    assert c.code[0] == 0x75  # the program is loaded again
    assert c.run(steps=500) == korvan.Chip(COUNTER).run(steps=500)


def test_until_pc_before_the_first_step_runs_nothing():
    c = korvan.Chip(COUNTER)
    stop = c.run(until_pc=0)
    assert (stop.reason, stop.steps) == ("pc", 0)


@pytest.mark.parametrize("call,message", [
    (lambda c: c.run(until_pc="nowhere"), "korvan: until_pc=nowhere: unknown symbol 'nowhere'"),
    (lambda c: c.run(until_pc="ticker.c:9999"), "no code at or after line 9999 of 'ticker.c'"),
    (lambda c: c.run(until_pc=0x10000), "until_pc: address out of range"),
    (lambda c: c.run(until_clock=-1), "a clock value is 0 to FFFFFFFF"),
    (lambda c: c.add_breakpoint("nowhere"), "korvan: breakpoint=nowhere: unknown symbol 'nowhere'"),
    (lambda c: c.var["nowhere"], "korvan: unknown symbol 'nowhere'"),
    (lambda c: c.add_watchpoint(0x30, space="stack"), "bad space 'stack'"),
    (lambda c: c.add_watchpoint("sum", space="xram"), "'sum' is in iram, not in xram"),
    (lambda c: c.arcnet.send(2, bytes(15), at=0), "the network has nodes 0 and 1"),
    (lambda c: c.arcnet.send(0, bytes(3), at=0), "a register image has 15 bytes"),
], ids=["symbol", "line", "address", "clock", "breakpoint", "variable", "space", "variable-space", "node", "image"])
def test_bad_names_and_values_raise(call, message):
    with pytest.raises(korvan.Error, match=message.replace("(", r"\(").replace(")", r"\)")):
        call(ticker())


def test_ctrl_c_ends_a_run_with_keyboard_interrupt():
    c = korvan.Chip(BUSY)
    timer = threading.Timer(0.2, _thread.interrupt_main)  # runs only while run() has let go of the lock
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        c.run()
    timer.join()
    assert c.clock > 0
    assert c.run(steps=10).reason == "steps"  # and the chip runs on


# --- State. ---

def test_memory_objects_index_slice_read_write_and_buffer():
    c = korvan.Chip(COUNTER)
    assert (len(c.iram), c.iram.low, c.iram.high) == (0x81, 0, 0x80)
    assert (len(c.sfr), c.sfr.low, len(c.xram), len(c.code), len(c.arcnet.memory)) == (0x80, 0x80, 0x10000,
                                                                                        0x10000, 0x400)
    c.iram[0x30] = 7
    c.iram[0x31:0x33] = b"\x01\x02"
    c.iram.write(0x40, bytearray(b"abc"))
    assert c.iram[0x30:0x33] == b"\x07\x01\x02" and c.iram.read(0x40, 3) == b"abc"
    view = memoryview(c.xram)
    view[0x1234] = 0x5A
    assert c.xram[0x1234] == 0x5A and bytes(c.iram)[0x30] == 7 and len(bytes(c.sfr)) == 0x80
    assert bytes(c.sfr)[0x90 - 0x80] == c.sfr["P1"] == c.sfr[0x90]
    c.sfr["P1"] = 0x12
    assert c.pins["P1"] == 0x12 and c.pins["P1.1"] == 1 and c.pins["P1.0"] == 0
    c.code[0x10:0x12] = b"\x00\x00"
    assert c.code.read(0x10, 2) == b"\x00\x00"


@pytest.mark.parametrize("call,error", [
    (lambda c: c.iram[0x81], IndexError),
    (lambda c: c.iram.__setitem__(0x30, 256), ValueError),
    (lambda c: c.iram.__setitem__(slice(0x30, 0x32), b"\x01"), ValueError),
    (lambda c: c.iram[0x70:0x90], IndexError),
    (lambda c: c.iram[0:10:2], ValueError),
    (lambda c: c.iram.read(0x80, 2), IndexError),
    (lambda c: c.sfr["NOPE"], KeyError),
    (lambda c: c.sfr[0x10], IndexError),
    (lambda c: c.pins["P4.0"], KeyError),
    (lambda c: c.r[8], IndexError),
])
def test_memory_errors(call, error):
    with pytest.raises(error):
        call(korvan.Chip(COUNTER))


def test_registers_follow_the_bank_psw_selects():
    c = korvan.Chip(COUNTER)
    c.r[0] = 0x11
    c.psw = 0x18  # bank 3
    c.r[0] = 0x33
    assert (c.iram[0x00], c.iram[0x18], c.r[0]) == (0x11, 0x33, 0x33)
    c.a, c.b, c.sp, c.dptr, c.pc = 1, 2, 0x60, 0x1234, 0x20
    assert (c.sfr["ACC"], c.sfr["B"], c.sfr["SP"], c.sfr["DPH"], c.sfr["DPL"], c.pc) == (1, 2, 0x60, 0x12, 0x34,
                                                                                          0x20)


def test_variables_by_name_read_and_write_their_bytes():
    c = ticker()
    c.run(until_clock=30_000)
    sum_address = c.var.address("sum")
    assert c.var["sum"] == c.iram[sum_address] | c.iram[sum_address + 1] << 8
    assert c.var["ticks"] == c.iram[c.var.address("ticks")]
    c.var["sum"] = 0x1234
    assert c.iram[sum_address:sum_address + 2] == b"\x34\x12"
    assert len(c.var["history"]) == 8 and "history" in c.var and "nowhere" not in c.var
    for name, value in (("ticks", 256), ("sum", -1), ("history", b"short")):
        with pytest.raises(ValueError):
            c.var[name] = value


def test_variables_take_their_c_type(tmp_path):
    cdb = tmp_path / "types.cdb"
    records = [("sc", "{1}SC:S", 0x30), ("si", "{2}SI:S", 0x31), ("ul", "{4}SL:U", 0x33),
               ("gp", "{3}DG,SC:U", 0x37), ("xp", "{2}DX,SC:U", 0x3A), ("flag", "{1}SB0$1:U", 0x00)]
    cdb.write_text("".join("S:G$%s$0_0$0(%s),%s,0,0\nL:G$%s$0_0$0:%X\n" % (n, t, "H" if n == "flag" else "E", n, a)
                           for n, t, a in records))
    c = korvan.Chip(COUNTER, symbols=str(cdb))
    c.iram[0x30:0x3C] = bytes.fromhex("FF FE FF 78 56 34 92 34 12 80 CD AB")
    assert [c.var[n] for n, _, _ in records[:5]] == [-1, -2, 0x92345678, 0x1234, 0xABCD]
    c.var["si"] = -300
    c.var["sc"] = 127
    assert (c.var["si"], c.iram[0x31:0x33], c.var["sc"]) == (-300, b"\xd4\xfe", 127)
    with pytest.raises(ValueError):
        c.var["sc"] = 128
    c.var["flag"] = 1
    assert (c.var["flag"], c.iram[0x20] & 1) == (1, 1)


# --- Points, stop flags and the log. ---

def environment(tmp_path, hex_path, watch=(), log=(), select="00"):
    """An environment file with watch and log records: (record, address) pairs."""
    lines = [hex_path, "", ""] + ["0000 00"] * 16
    for records in (watch, log):
        table = ["0000 00"] * 16
        for record, address in records:
            table[record] = "%04X FF" % address
        lines += table
    lines.append(select)
    path = tmp_path / "points.env"
    path.write_text("\n".join(lines))
    return str(path)


def test_watchpoint_stop_and_logpoint_lines_equal_the_batch_modes(tmp_path):
    c = ticker()
    c.add_watchpoint("average")           # internal data, record 0
    c.add_logpoint("ticks")
    c.add_logpoint(0x90, space="sfr")      # P1
    assert c.watchpoints == [("iram", c.var.address("average"))]
    stop = c.run(steps=200_000)
    env = environment(tmp_path, TICKER, watch=[(0, c.var.address("average"))],
                      log=[(0, c.var.address("ticks")), (4, 0x90)])
    log = tmp_path / "batch.out"
    b = batch("-e" + env, "-o" + str(log), "--steps=200000")
    assert (stop.reason, stop.pc, stop.clock) == (b.reason, b.pc, b.clock) == ("WATCHPOINT", b.pc, b.clock)
    assert "\n".join(stop.messages) == b.messages_text
    # The environment file arms its records before reset has set the ports:
    # the batch run's log starts with P1 going from 00 to FF.
    batch_lines = log.read_text().splitlines()
    assert batch_lines[0] == "00000002   SFR P1 has been changed from 00 to FF"
    assert c.log == batch_lines[1:] and c.log
    c.remove_watchpoint("average")
    c.remove_logpoint("ticks")
    assert (c.watchpoints, c.logpoints) == ([], [("sfr", 0x90)])


def test_breakpoints_by_name_address_and_line():
    c = ticker()
    c.add_breakpoint("remember")
    c.add_breakpoint(0x0003)
    c.add_breakpoint("ticker.c:55")
    assert c.breakpoints == [c.address("remember"), 3, c.address("ticker.c:55")]
    stop = c.run(steps=100_000)
    assert stop.reason == "BREAKPOINT" and stop.pc in c.breakpoints
    assert stop.messages == ["Breakpoint Detection\nAt address %04X hex" % stop.pc]
    c.remove_breakpoint("remember")
    c.remove_breakpoint(3)
    c.remove_breakpoint("ticker.c:55")
    assert c.breakpoints == [] and c.run(steps=1000).reason == "steps"
    for n in range(16):
        c.add_breakpoint(0x8000 + n)
    with pytest.raises(korvan.Error, match="no free breakpoint left for 9000"):
        c.add_breakpoint(0x9000)


def test_interrupt_entries_in_the_log_as_in_the_batch_mode(tmp_path):
    c = korvan.Chip(TIMER0)
    c.log_select = 0x02
    c.run(steps=3000)
    log = tmp_path / "batch.out"
    batch("-h" + TIMER0, "-o" + str(log), "--log-select=02", "--steps=3000")
    assert c.log == log.read_text().splitlines() and len(c.log) > 3


def test_stack_overflow_stop():
    c = korvan.Chip(COUNTER)
    c.stop_at_stack_overflow = True
    c.run(steps=2)        # past `mov sp, #0x50`
    c.sp = 0x7F
    stop = c.run(steps=1000)  # the next call pushes past 80
    assert stop.reason == "STACK !!"
    assert stop.messages == ["Stack overflow detected\nAt address %04X hex" % stop.pc]


# --- Board models. ---

def test_port_write_callbacks_see_each_change_of_the_firmware():
    c = korvan.Chip(COUNTER)
    seen = []
    c.on_port_write("P1", seen.append)
    c.run(steps=2000)
    # counter.hex puts the count on P1; MOVC through DPTR drives P1 with DPL in between.
    counts = [v for v in seen if v != 0x2D]
    assert counts[:11] == [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0]
    c.on_port_write("P1", None)
    seen.clear()
    c.run(steps=2000)
    assert seen == []


def test_callbacks_changing_pins_are_no_firmware_write():
    c = korvan.Chip(COUNTER)
    seen = []
    c.on_port_write("P3", seen.append)
    c.at(100, lambda: c.pins.__setitem__("P3.3", 0))
    c.run(steps=1000)
    assert seen == [] and c.pins["P3.3"] == 0


def test_at_calls_in_clock_order_and_may_schedule_more():
    c = korvan.Chip(COUNTER)
    calls = []
    c.at(300, lambda: calls.append(("b", c.clock)))
    c.at(100, lambda: (calls.append(("a", c.clock)), c.at(200, lambda: calls.append(("a2", c.clock)))))
    c.run(until_clock=1000)
    assert [n for n, _ in calls] == ["a", "a2", "b"]
    assert all(clock >= due and clock < due + 4 for (_, clock), due in zip(calls, (100, 200, 300)))


def test_a_callback_stops_the_run_or_raises_out_of_it():
    c = korvan.Chip(COUNTER)
    c.at(500, c.stop)
    stop = c.run()
    assert stop.reason == "stop" and 500 <= stop.clock < 504

    def fails():
        raise ValueError("board model broke")

    c.at(1000, fails)
    with pytest.raises(ValueError, match="board model broke"):
        c.run()
    assert 1000 <= c.clock < 1004
    c.at(1500, lambda: c.run(steps=1))
    with pytest.raises(korvan.Error, match="the chip is running"):
        c.run()


# --- Serial line. ---

def test_until_serial_equals_the_batch_mode():
    c = korvan.Chip(SERIAL)
    stop = c.run(until_serial=b"A", steps=100_000)
    b = batch("-h" + SERIAL, "--until-serial=A", "--steps=100000", "--serial-out=/dev/null")
    assert (stop.reason, stop.pc, stop.clock) == (b.reason, b.pc, b.clock) == ("serial", b.pc, b.clock)
    assert c.serial.read() == b"A" and c.serial.read() == b""


def test_serial_input_and_expect():
    c = korvan.Chip(ECHO)
    banner = c.serial.expect(b"\n", steps=1_000_000)
    assert banner.startswith(b"ech")
    c.serial.write(b"ok\r")
    assert c.serial.expect("ok\n", steps=1_000_000) == b"ok\n"
    assert c.serial.sent.endswith(banner + b"ok\n")


def test_expect_says_how_the_run_ended_when_the_text_did_not_come():
    c = korvan.Chip(ECHO)
    with pytest.raises(korvan.UnexpectedStop) as e:
        c.serial.expect(b"PASS", steps=50_000)
    text = str(e.value)
    assert "expected serial output b'PASS'" in text and "stop: steps at PC=" in text and "after 50000 steps" in text
    assert "sent: b'ech" in text and e.value.stop.reason == "steps"


def test_a_chip_without_serial_line():
    c = korvan.Chip(ECHO, serial=False)
    for call in (lambda: c.serial.write(b"x"), lambda: c.run(until_serial=b"x"), lambda: c.serial.expect(b"x")):
        with pytest.raises(korvan.Error, match="no serial line"):
            call()


# --- ARCNET. ---

def test_remote_node_images_from_python_equal_the_event_files(tmp_path):
    events = tmp_path / "net.arc"
    events.write_text("1,00000010,01,00,0E,00,00,00,18,00,05,00,00,00\n"
                      "1,00000020,00,01,02,03,04,05,06,07,08,09,0A,0B\n")
    b = batch("-h" + TIMER0, "--arcnet-input=" + str(events), "--until-clock=40", "--dump=nodes")
    c = korvan.Chip(TIMER0)
    # Status, Diag Status and the Reserved bytes are not in an event line: they keep their reset values.
    reset = bytes.fromhex("F1 00 00 FF C0 00 00 FF 18 00 00 00 00 FF 00")

    def image(mask, command, aph, apl, data, config, tid, nid, setup, next_id, irr):
        r = bytearray(reset)
        for index, value in zip((1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14),
                                (mask, command, aph, apl, data, config, tid, nid, setup, next_id, irr)):
            r[index] = value
        return bytes(r)

    c.arcnet.send(1, image(0, 0x0E, 0, 0, 0, 0x18, 0, 5, 0, 0, 0), at=0x10)
    c.arcnet.send(0, image(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), at=0x20)
    c.run(until_clock=0x40)
    assert c.clock == b.clock
    assert bytes(c.arcnet.nodes[0].image) + bytes(c.arcnet.nodes[1].image) == b.dump
    assert c.arcnet.nodes[1].regs[0] == 0xE1  # the command is carried out at every apply
    assert len(c.arcnet.regs) == 15 and c.arcnet.regs[0] == c.xram[0]  # the local registers' page


def test_an_arcnet_event_file_drives_the_chip():
    c = korvan.Chip(TIMER0, arcnet_input=None)
    assert bytes(c.arcnet.nodes[0].image) == bytes.fromhex("F1 00 00 FF C0 00 00 FF 18 00 00 00 00 FF 00")


# --- Waveforms. ---

def test_vcd_equals_the_batch_modes(tmp_path):
    c = korvan.Chip(SERIAL, crystal=11_059_200)
    c.vcd(tmp_path / "py.vcd")
    c.run(steps=3000)
    c.close()
    batch("-h" + SERIAL, "--vcd=" + str(tmp_path / "batch.vcd"), "--crystal=11059200", "--steps=3000")
    assert (tmp_path / "py.vcd").read_bytes() == (tmp_path / "batch.vcd").read_bytes()
    with pytest.raises(korvan.Error, match="cannot write waveform file|No such file"):
        c.vcd("/nonexistent/dir/x.vcd")


# --- The pytest plugin. ---

def test_plugin_fixture_and_message_on_an_unexpected_stop(tmp_path):
    (tmp_path / "test_fw.py").write_text(
        "def test_runs(chip):\n"
        "    c = chip(%r)\n"
        "    assert c.run(steps=10) == 'steps'\n"
        "def test_stops_elsewhere(chip):\n"
        "    c = chip(%r)\n"
        "    c.add_breakpoint(3)\n"
        "    assert c.run(steps=100) == 'pc'\n" % (COUNTER, COUNTER))
    done = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", str(tmp_path)],
                          capture_output=True, text=True, cwd=tmp_path, env=dict(os.environ), timeout=120)
    assert "1 failed, 1 passed" in done.stdout, done.stdout
    assert "run stopped with 'BREAKPOINT', expected 'pc'" in done.stdout
    assert "Breakpoint Detection / At address 0003 hex" in done.stdout


def test_the_standard_8032_profile_as_in_the_batch_mode():
    # SDCC's start-up clears internal RAM from 0xFF down: main is reached only with 256 bytes.
    reach = str(PROGRAMS / "reach_main.ihx")
    for iram in (129, 256):
        c = korvan.Chip(reach, symbols=str(PROGRAMS / "reach_main.cdb"), iram=iram)
        stop = c.run(steps=200_000, until_pc="main")
        expected = batch("-h" + reach, "--symbols=" + str(PROGRAMS / "reach_main.cdb"), "--iram=%d" % iram,
                         "--until-pc=main", "--steps=200000")
        assert (stop.reason, stop.pc, stop.clock) == (expected.reason, expected.pc, expected.clock)
    assert stop.reason == "pc"
    c = korvan.Chip(str(EXAMPLES / "selftest.ihx"), standard_8032=True)
    assert c.serial.expect(b"PASS", steps=5_000_000).endswith(b"PASS")
