"""arcnet.hex with a scripted remote node: the node looks at the local
controller's packet memory now and then, answers each new request there,
and shows the last sequence number it answered in its Data register, given
through the network manager as an ARCNET event line would give it.

The simulated network carries no packets between the nodes; the remote
node here is the test's, reading and writing the local packet memory."""
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent
RESET_IMAGE = bytes.fromhex("F1 00 00 FF C0 00 00 FF 18 00 00 00 00 FF 00")
DATA = 6  # the Data register's place in a register image


class RemoteNode:
    def __init__(self, chip, node=1, every=500, answer=b"PONG"):
        self.chip, self.node, self.every, self.answer = chip, node, every, answer
        self.requests = []
        chip.at(every, self.look)

    def look(self):
        memory = self.chip.arcnet.memory
        request = memory.read(0x000, 5)
        if request[:4] == b"PING" and (not self.requests or self.requests[-1] != request[4]):
            self.requests.append(request[4])
            memory.write(0x201, self.answer)
            memory[0x200] = request[4]  # last: the firmware waits for it
            image = bytearray(RESET_IMAGE)
            image[DATA] = request[4]
            self.chip.arcnet.send(self.node, bytes(image), at=self.chip.clock + 1)
        self.chip.at(self.chip.clock + self.every, self.look)


def test_three_requests_get_three_answers(chip):
    c = chip(HERE / "arcnet.hex")
    node = RemoteNode(c)
    assert c.run(until_pc=0x004F, steps=1_000_000) == "pc"  # done
    assert node.requests == [1, 2, 3]
    assert c.iram[0x30] == 3
    assert c.arcnet.nodes[1].image[DATA] == 3


def test_the_answer_arrives_whole(chip):
    c = chip(HERE / "arcnet.hex")
    RemoteNode(c)
    c.run(until_pc=0x004F, steps=1_000_000)
    assert c.iram[0x40:0x44] == b"PONG"


def test_without_an_answer_the_firmware_keeps_waiting(chip):
    c = chip(HERE / "arcnet.hex")
    stop = c.run(steps=100_000)
    assert stop == "steps" and c.iram[0x30] == 0
    assert c.arcnet.memory.read(0, 5) == b"PING\x01"
