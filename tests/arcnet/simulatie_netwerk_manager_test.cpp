// The simulated network: ARCNET events delivered to the remote nodes when
// their time has come, each delivery followed by an apply of both nodes.
#include "arcnet/simulatie_netwerk_manager.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/arcnet/test_support.h"

namespace {

// Writes short event files, feeds them to a simulatie_netwerk_manager and checks what reaches its
// nodes. A test fills arcnet_line values, joins their text() into a file that load() hands to net,
// and moves the clock with deliver_at(), which lets net deliver what has come due. Two copies of a
// node's registers are compared: next_image, which a delivery fills, and regs, which an apply
// works out from it. The clock has to be bound before anything is delivered; the fixture's
// constructor sees to that.
struct arcnet_line {
  uint32_t time;
  unsigned node;
  // A test sets just the registers it is about. The line still carries them all, so a delivery
  // also overwrites the others with these defaults.
  uint8_t mask = 0x00, command = 0xFF, ptr_high = 0xC0, ptr_low = 0x00, data = 0x00, config = 0x18, tentative = 0x00,
          node_id = 0x00, setup = 0x00, next_id = 0x00, irr = 0x00;

  std::string text() const {
    char buf[128];
    // The field order is the file format. {0x10, 1} with mask 0x84 gives
    // "1,00000010,01,84,FF,C0,00,00,18,00,00,00,00,00".
    std::snprintf(buf, sizeof buf, "1,%08X,%02X,%02X,%02X,%02X,%02X,%02X,%02X,%02X,%02X,%02X,%02X,%02X\n", time, node,
                  mask, command, ptr_high, ptr_low, data, config, tentative, node_id, setup, next_id, irr);
    return buf;
  }
};

// Both arrays must hold at least kRegisterCount bytes, since memcmp has no other bound.
bool same(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, kRegisterCount) == 0; }

struct Network : testing::Test {
  scratch_dir dir;
  simulatie_netwerk_manager net;
  uint32_t clock = 0;

  Network() {
    net.bind_clock(&clock);
    net.reset();
  }
  void load(const std::string& text) { net.arcnet_events.set_input(dir.write("net.inp", text).c_str()); }
  // net reads the time through the bound pointer, so the clock is stored before the call.
  void deliver_at(uint32_t t) {
    clock = t;
    net.deliver_due_events();
  }
};

TEST_F(Network, ConstructionAndResetHoldResetImages) {
  EXPECT_EQ(net.arcnet_events.state, event::kError);
  for (const auto& n : net.nodes) {
    EXPECT_TRUE(same(n.next_image, kRegisterResetValues));
    EXPECT_TRUE(same(n.regs, kRegisterResetValues));
  }
  deliver_at(0xFFFFFFFF);  // no file: nothing happens
  EXPECT_TRUE(same(net.nodes[0].regs, kRegisterResetValues));
}

TEST_F(Network, NothingIsDeliveredWithoutAClock) {
  // The fixture's net is already bound, so this takes a manager of its own. The event has time 0
  // and would be due at once if a missing clock counted as zero.
  simulatie_netwerk_manager unbound;
  unbound.arcnet_events.set_input(dir.write("net.inp", arcnet_line{0, 0, 0x11}.text()).c_str());
  unbound.deliver_due_events();
  EXPECT_EQ(unbound.arcnet_events.state, event::kWorking);
  EXPECT_EQ(unbound.nodes[0].next_image[kInterruptMask], 0x00);
}

TEST_F(Network, EventForNode1IsDeliveredWhenItsTimeIsReached) {
  arcnet_line e{0x100, 1};
  e.mask = 0x84;
  e.node_id = 0x2A;
  e.irr = 0x09;
  load("; remote node wakes up\n" + e.text());
  // The marker is in regs alone: an apply of node 0 would replace it with the 0x00 of its
  // next_image.
  net.nodes[0].regs[kSetup] = 0x77;

  deliver_at(0xFF);
  EXPECT_TRUE(same(net.nodes[1].next_image, kRegisterResetValues));
  EXPECT_EQ(net.nodes[0].regs[kSetup], 0x77) << "no delivery, no apply";

  // The clock steps past 0x100 without stopping on it; an event is due at its time or later.
  deliver_at(0x104);
  const uint8_t expected[15] = {0xF1, 0x84, 0x00, 0xFF, 0xC0, 0x00, 0x00, 0xFF,
                                0x18, 0x00, 0x2A, 0x00, 0x00, 0xFF, 0x09};
  EXPECT_TRUE(same(net.nodes[1].next_image, expected));
  EXPECT_TRUE(same(net.nodes[1].regs, expected));
  EXPECT_TRUE(same(net.nodes[0].next_image, kRegisterResetValues));
  EXPECT_TRUE(same(net.nodes[0].regs, kRegisterResetValues)) << "node 0 applied its image again";
  EXPECT_EQ(net.arcnet_events.state, event::kError);

  // After the end of the file nothing changes any more.
  net.nodes[1].regs[kSetup] = 0x55;
  deliver_at(0xFFFFFFFF);
  EXPECT_EQ(net.nodes[1].regs[kSetup], 0x55);
}

TEST_F(Network, CommandIsCarriedOutAtEveryApplyButStaysInNextImage) {
  arcnet_line cmd{0x10, 0};
  cmd.command = 0x0E;
  load(cmd.text() + arcnet_line{0x20, 1}.text() + arcnet_line{0x30, 1}.text());
  deliver_at(0x10);
  // Carrying out 0x0E takes bit 4 out of the status: 0xF1 in the image becomes 0xE1 in regs.
  EXPECT_EQ(net.nodes[0].regs[kStatus], 0xE1);
  EXPECT_EQ(net.nodes[0].regs[kCommand], 0xFF);
  EXPECT_EQ(net.nodes[0].next_image[kStatus], 0xF1);
  EXPECT_EQ(net.nodes[0].next_image[kCommand], 0x0E);

  // With the status wiped, 0xE1 can come back only through a new apply that carries out the
  // command again.
  net.nodes[0].regs[kStatus] = 0x00;
  deliver_at(0x20);  // an event for node 1 makes node 0 apply again
  EXPECT_EQ(net.nodes[0].regs[kStatus], 0xE1);
  EXPECT_EQ(net.nodes[0].regs[kCommand], 0xFF);
  EXPECT_EQ(net.nodes[0].next_image[kCommand], 0x0E);
}

TEST_F(Network, EventForNode2IsConsumedAndBothNodesApply) {
  arcnet_line far{0x10, 2};
  far.mask = 0x99;
  load(far.text() + arcnet_line{0x40, 0}.text());
  net.nodes[0].regs[kSetup] = 0x77;
  net.nodes[1].regs[kSetup] = 0x66;
  deliver_at(0x10);
  EXPECT_TRUE(same(net.nodes[0].next_image, kRegisterResetValues));
  EXPECT_TRUE(same(net.nodes[1].next_image, kRegisterResetValues));
  // The markers are gone, so both nodes applied although neither image was changed.
  EXPECT_EQ(net.nodes[0].regs[kSetup], 0x00);
  EXPECT_EQ(net.nodes[1].regs[kSetup], 0x00);
  EXPECT_EQ(net.arcnet_events.state, event::kWorking);
  EXPECT_EQ(net.arcnet_events.time, 0x40u);
}

TEST_F(Network, EventsWithTheSameTimeAreAllDeliveredInOneStep) {
  // a and b go to the same node at the same time; b comes later in the file, so its mask 0x22 is
  // the one that stays.
  arcnet_line a{0x50, 0}, b{0x50, 0}, c{0x50, 1}, later{0x60, 1};
  a.mask = 0x11;
  b.mask = 0x22;
  c.mask = 0x33;
  later.mask = 0x44;
  // An event earlier than the one before it is due right after that one.
  arcnet_line early{0x20, 1};
  // The mask repeats c's value because this delivery replaces node 1's mask too; the setup value
  // shows that it arrived.
  early.mask = 0x33;
  early.setup = 0x5E;
  load(a.text() + b.text() + c.text() + early.text() + later.text());
  deliver_at(0x50);
  EXPECT_EQ(net.nodes[0].regs[kInterruptMask], 0x22);
  EXPECT_EQ(net.nodes[1].regs[kInterruptMask], 0x33);
  EXPECT_EQ(net.nodes[1].regs[kSetup], 0x5E);
  EXPECT_EQ(net.arcnet_events.time, 0x60u);
}

TEST_F(Network, RepeatLineDeliversThePendingEventAgain) {
  arcnet_line e{0x10, 1};
  e.mask = 0x84;
  load(e.text() + "2\n2\n" + arcnet_line{0x30, 0}.text());
  deliver_at(0x10);
  EXPECT_EQ(net.nodes[1].regs[kInterruptMask], 0x84);
  EXPECT_EQ(net.arcnet_events.time, 0x30u) << "both repeats delivered in the same step";
}

TEST_F(Network, ResetBitIsARisingEdgeAtEveryApply) {
  arcnet_line up{0x10, 0}, down{0x20, 0};
  // 0x98 is the default 0x18 with bit 7 added, which is the rising edge; down goes back to 0x18.
  up.config = 0x98;
  load(up.text() + down.text());
  deliver_at(0x10);
  EXPECT_EQ(net.nodes[0].regs[kStatus], 0xF1);
  EXPECT_EQ(net.nodes[0].regs[kDiagStatus], 0xF5);
  deliver_at(0x20);
  // The falling edge is never seen: the node compares against its reset image.
  EXPECT_EQ(net.nodes[0].regs[kStatus], 0xF1);
  EXPECT_EQ(net.nodes[0].regs[kDiagStatus], 0x00);
}

TEST_F(Network, DataReadAheadOfARemoteNodeIsZero) {
  arcnet_line e{0x10, 1};
  e.ptr_high = 0x80;
  e.ptr_low = 0x12;
  e.data = 0x55;
  load(e.text());
  deliver_at(0x10);
  EXPECT_EQ(net.nodes[1].regs[kData], 0x00);
  EXPECT_EQ(net.nodes[1].next_image[kData], 0x55);
}

TEST_F(Network, ResetClearsNextImagesKeepsRegsAndReplaysTheFile) {
  arcnet_line e{0x10, 0};
  e.mask = 0x84;
  load(e.text());
  deliver_at(0x10);
  // The file must be used up first, or the pending event seen after the reset would prove nothing.
  ASSERT_EQ(net.arcnet_events.state, event::kError);
  net.reset();
  EXPECT_TRUE(same(net.nodes[0].next_image, kRegisterResetValues));
  // The old mask is still there because reset does not apply the cleared images.
  EXPECT_EQ(net.nodes[0].regs[kInterruptMask], 0x84);
  EXPECT_EQ(net.arcnet_events.state, event::kWorking);
  EXPECT_EQ(net.arcnet_events.time, 0x10u);
}

}  // namespace
