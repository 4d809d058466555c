"""Paths and the batch mode for the module's tests (run by ctest, which sets
KORVAN_EXE and KORVAN_SOURCE_DIR)."""
import os
import re
import subprocess
from pathlib import Path

import pytest

SOURCE = Path(os.environ.get("KORVAN_SOURCE_DIR", Path(__file__).resolve().parents[2]))
EXAMPLES = SOURCE / "examples"
PROGRAMS = SOURCE / "tests" / "batch" / "programs"
BENCH = SOURCE / "bench"


class BatchRun:
    """The batch mode's output, read back: reason, box texts, PC, clock, dumps."""

    def __init__(self, text):
        lines = text.splitlines()
        assert lines[0].startswith("stop: "), text
        self.reason = lines[0][len("stop: "):]
        at = next(i for i, l in enumerate(lines) if re.fullmatch(r"PC=[0-9A-F]{4} SC=[0-9A-F]{8}", l))
        # Box texts span lines; joined again as the engine gave them.
        self.messages_text = "\n".join(lines[1:at])
        self.pc = int(lines[at][3:7], 16)
        self.clock = int(lines[at][11:], 16)
        self.dump = bytearray()
        for row in lines[at + 1:]:
            fields = row.split()
            if re.fullmatch(r"[0-9A-F]{4}", fields[0]):  # a memory row: its address, then bytes
                fields = fields[1:]
            self.dump += bytes(int(f, 16) for f in fields)  # a register image: its bytes


def batch(*args, check=True):
    """Runs korvan --batch with the arguments; the parsed output."""
    done = subprocess.run([os.environ.get("KORVAN_EXE", str(SOURCE / "build" / "app" / "korvan")), "--batch", *args],
                          capture_output=True, text=True, timeout=60)
    if check:
        assert done.returncode == 0, done.stderr
    return BatchRun(done.stdout) if done.returncode == 0 else done


@pytest.fixture
def run_batch():
    return batch
