// The order inside one step: instruction, ARCNET controller, network,
// peripherals, stimulus events, interrupt check.
#include "tests/chip/chip_fixture.h"

#include "arcnet/simulatie_netwerk_manager.h"

using namespace sfr_address;

namespace {

class StepOrder : public chip_test {};

TEST_F(StepOrder, TwoCycleInstructionCountedByTimer0InTheSameStep) {
  load(0x0000, {0xA3});  // INC DPTR, two cycles
  sfr(TMOD) = 0x01;
  sfr(TCON) = 0x10;
  chip->step();
  EXPECT_EQ(chip->software_clock, 2u);
  EXPECT_EQ(sfr(TL0), 0x02);
  EXPECT_EQ(chip->pc, 0x0001);
}

TEST_F(StepOrder, NotTakenBranchContinuesAfterItWithoutAddingLength) {
  load(0x0000, {0x70, 0x10});  // JNZ, A = 0: not taken
  chip->step();
  EXPECT_EQ(chip->pc, 0x0002);
  EXPECT_EQ(chip->software_clock, 2u);
}

TEST_F(StepOrder, StimulusEventsComeAfterThePeripherals) {
  sfr(TMOD) = 0x01;
  sfr(TCON) = 0x10;
  use_events("1,00000001,8A,50\n");
  chip->event_manager.reopen();
  chip->step();  // NOP: timer counts 1, then the event stores 0x50
  EXPECT_EQ(sfr(TL0), 0x50);
  chip->step();
  EXPECT_EQ(sfr(TL0), 0x51);
}

TEST_F(StepOrder, DueEventsAppliedInFileOrderBeforeTheInterruptCheck) {
  load(0x0000, {0x00, 0x00});
  use_events(
      "; two events at the same time, then the interrupt set-up\n"
      "1,00000001,30,11\n"
      "1,00000001,30,22\n"
      "1,00000001,A8,82\n"
      "3,00000001,88,5,1\n"
      "1,00000002,31,33\n");
  chip->reset();
  chip->step();
  EXPECT_EQ(ram(0x30), 0x22);
  EXPECT_EQ(ram(0x31), 0x00);  // not due yet
  EXPECT_EQ(chip->sfr.ie_ip_written, 0);  // raw stores
  EXPECT_EQ(chip->pc, 0x000B);  // entered in the same step
  EXPECT_EQ(sfr(TCON) & 0x20, 0);
}

TEST_F(StepOrder, PinChangeByEventReachesCounterInTheNextStep) {
  sfr(TMOD) = 0x05;  // timer 0 counter, mode 1
  sfr(TCON) = 0x10;
  use_events("3,00000001,B0,4,0\n3,00000003,B0,4,1\n");
  chip->event_manager.reopen();
  steps(3);  // T0 low after step 1, high again at the end of step 3
  EXPECT_EQ(sfr(P3) & 0x10, 0x10);
  EXPECT_EQ(sfr(TL0), 0x00);
  chip->step();
  EXPECT_EQ(sfr(TL0), 0x01);
}

TEST_F(StepOrder, TimerWriteKeepsTheIeIpMark) {
  load(0x0000, {0x75, 0xA8, 0x00});  // MOV IE,#0
  sfr(TMOD) = 0x01;
  sfr(TCON) = 0x10;
  sfr(P3) = 0xF3;  // no pin write in the interrupt check
  chip->arcnet.regs[kInterruptMask] = 0x80;  // keeps P3 bit 2 low
  chip->step();
  EXPECT_EQ(sfr(TL0), 0x02);
  EXPECT_EQ(chip->sfr.ie_ip_written, 0xFF);
}

TEST_F(StepOrder, NetworkEventsDeliveredOnTheChipClock) {
  simulatie_netwerk_manager network;
  network.reset();
  const std::string file = write_file(".arc", "1,00000003,01,AA,FF,00,00,00,18,00,00,00,00,00\n");
  network.arcnet_events.set_input(file.c_str());
  chip->connect(network);
  steps(2);
  EXPECT_EQ(network.nodes[1].next_image[kInterruptMask], 0x00);
  chip->step();
  EXPECT_EQ(network.nodes[1].next_image[kInterruptMask], 0xAA);
  chip->network = nullptr;  // the network dies first here
}

TEST_F(StepOrder, ArcnetInterruptLineDrivesInt0Pin) {
  chip->step();
  EXPECT_EQ(sfr(P3) & 0x04, 0x04);
  chip->arcnet.regs[kInterruptMask] = 0x80;  // Status bit 7 is set after reset
  chip->step();
  EXPECT_EQ(sfr(P3) & 0x04, 0x00);
}

// --- reset wiring ---------------------------------------------------------

struct counting_peripheral final : SFR {
  int* updates;
  int* destroyed;
  counting_peripheral(int* u, int* d) : updates(u), destroyed(d) {}
  ~counting_peripheral() override { ++*destroyed; }
  uint8_t update(uint8_t) override {
    ++*updates;
    return 0;
  }
};

TEST_F(StepOrder, ResetBuildsFourPeripheralsWithPinCopiesHigh) {
  for (int i = 0; i < 4; ++i) EXPECT_NE(chip->peripherals[i], nullptr) << i;
  EXPECT_EQ(chip->peripherals[4], nullptr);
  EXPECT_EQ(chip->peripherals[proc20051::kSerialPort], chip->serial_port());
  EXPECT_NE(chip->timer0()->t_pin_before, 0);
  EXPECT_NE(chip->timer1()->t_pin_before, 0);
  EXPECT_NE(chip->timer2()->t2_pin_before, 0);
  EXPECT_NE(chip->timer2()->t2ex_pin_before, 0);
  EXPECT_EQ(chip->serial_port()->tx_rate_latch, 0);
  // Built on the cleared registers, even if the old pins were low.
  sfr(P3) = 0x00;
  chip->reset();
  EXPECT_NE(chip->timer0()->t_pin_before, 0);
}

TEST_F(StepOrder, ExtraPeripheralIsUpdatedAfterTheBuiltOnesUntilReset) {
  int updates = 0, destroyed = 0;
  counting_peripheral extra(&updates, &destroyed);
  chip->peripherals[4] = &extra;
  sfr(TMOD) = 0x01;
  sfr(TCON) = 0x10;
  steps(3);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(sfr(TL0), 0x03);
  chip->reset();
  EXPECT_EQ(chip->peripherals[4], nullptr);
  EXPECT_NE(chip->peripherals[0], nullptr);
  // A replaced built-in entry is called through the table instead.
  chip->peripherals[0] = &extra;
  sfr(TMOD) = 0x01;
  sfr(TCON) = 0x10;
  chip->step();
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(sfr(TL0), 0x00);
  EXPECT_EQ(destroyed, 0);
  chip->reset();  // the table forgets it before it goes out of scope
}

TEST_F(StepOrder, ResetReplaysTheInputEventFile) {
  use_events("1,00000001,30,5A\n");
  chip->reset();
  chip->step();
  EXPECT_EQ(ram(0x30), 0x5A);
  chip->reset();
  EXPECT_EQ(ram(0x30), 0x00);
  chip->step();
  EXPECT_EQ(ram(0x30), 0x5A);
}

}  // namespace
