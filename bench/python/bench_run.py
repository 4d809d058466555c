"""chip.run against the batch mode, in one run on one machine.

    PYTHONPATH=build/python /usr/bin/python3 bench/python/bench_run.py [build-dir]

CPU seconds (the best of REPEAT runs) of the same runs: the batch mode
(korvan --batch, a process of its own), chip.run without a watcher, with the
serial line, with a port-write callback that never fires and with a clock
callback that never fires; the ratios are batch / module (1.00: as fast).
Then the cost of a port-write callback: counter.hex's runs with one Python
callback per write of P1 or P2, against the same run without.
"""
import os
import resource
import subprocess
import sys
import time
from pathlib import Path

import korvan

HERE = Path(__file__).resolve().parents[2]
BUILD = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "build"
KORVAN = BUILD / "app" / "korvan"
REPEAT = int(os.environ.get("REPEAT", "3"))
STEPS = int(os.environ.get("STEPS", "20000000"))
DJNZ = str(HERE / "bench" / "batch" / "djnz_loop.hex")
BUSY = str(HERE / "bench" / "periph" / "step_loop.hex")
COUNTER = str(HERE / "examples" / "counter.hex")


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def batch_seconds(*args):
    best = None
    for _ in range(REPEAT):
        before = children_cpu()
        subprocess.run([str(KORVAN), "--batch", *args], check=True, stdout=subprocess.DEVNULL)
        t = children_cpu() - before
        best = t if best is None else min(best, t)
    return best


def module_seconds(make, **run):
    best = None
    for _ in range(REPEAT):
        chip = make()
        before = time.process_time()
        chip.run(**run)
        t = time.process_time() - before
        best = t if best is None else min(best, t)
    return best


def never(*_):
    raise AssertionError("a callback that never fires fired")


def with_port(hex_path):
    def make():
        c = korvan.Chip(hex_path, serial=False)
        c.on_port_write("P0", never)  # neither program writes P0
        return c
    return make


def with_clock(hex_path):
    def make():
        c = korvan.Chip(hex_path, serial=False)
        c.at(0xFFFFFFFF, never)
        return c
    return make


def main():
    print("machine: %d cpus, load %s; best of %d runs, CPU seconds" %
          (os.cpu_count(), " ".join(open("/proc/loadavg").read().split()[:3]), REPEAT))
    programs = [
        ("DJNZ loop to its end", DJNZ, ["--until-pc=0010"], dict(until_pc=0x10)),
        ("busy loop, %d steps" % STEPS, BUSY, ["--steps=%d" % STEPS], dict(steps=STEPS)),
    ]
    for title, hex_path, options, run in programs:
        b = batch_seconds("-h" + hex_path, *options)
        print("%s: batch %.3f s" % (title, b))
        variants = [
            ("chip.run", lambda: korvan.Chip(hex_path, serial=False)),
            ("chip.run, port callback never firing", with_port(hex_path)),
            ("chip.run, clock callback never firing", with_clock(hex_path)),
            ("chip.run, serial line attached", lambda: korvan.Chip(hex_path)),
        ]
        for name, make in variants:
            m = module_seconds(make, **run)
            print("  %-40s %.3f s  batch/module %.3f" % (name, m, b / m))
        b_serial = batch_seconds("-h" + hex_path, *options, "--serial-out=/dev/null")
        m_serial = module_seconds(lambda: korvan.Chip(hex_path), **run)
        print("  %-40s %.3f s  batch/module %.3f (batch with --serial-out: %.3f s)" %
              ("chip.run with the serial line", m_serial, b_serial / m_serial, b_serial))

    # One Python call per firmware write of a port.
    steps = STEPS // 10
    plain = module_seconds(lambda: korvan.Chip(COUNTER, serial=False), steps=steps)
    writes = []

    def show(value):  # what a board model does with a write: keep it
        writes.append(value)

    def make():
        c = korvan.Chip(COUNTER, serial=False)
        writes.clear()
        c.on_port_write("P1", show)
        c.on_port_write("P2", show)
        return c

    called = module_seconds(make, steps=steps)
    print("port-write callbacks: counter.hex, %d steps: %.3f s without, %.3f s with %d calls: %.2f us a call" %
          (steps, plain, called, len(writes), (called - plain) / len(writes) * 1e6))


if __name__ == "__main__":
    main()
