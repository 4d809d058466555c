// Interrupt requests, the priority gate, blocking, entry and the log lines.
#include "tests/chip/chip_fixture.h"

using namespace sfr_address;

namespace {

constexpr uint8_t NOP = 0x00, RETI = 0x32;

class Interrupts : public chip_test {
 protected:
  void SetUp() override {
    chip_test::SetUp();
    // Every vector holds RETI; the main program is NOPs from 0x0100.
    for (uint16_t v = 0x03; v <= 0x2B; v += 8) load(v, {RETI});
    chip->pc = 0x0100;
  }
  // Keeps P3 bit 2 low: the ARCNET controller drives it after every
  // instruction, and Status bit 7 is set after reset.
  void hold_int0_low() { chip->arcnet.regs[kInterruptMask] = 0x80; }
};

struct source_case {
  const char* name;
  uint16_t sfr_address;  // where the request flag is raised
  uint8_t flag;
  uint8_t enable;  // IE bit
  uint16_t vector;
  bool cleared_on_entry;
  const char* log_line;
};

const source_case kSourceCases[] = {
    {"external0", TCON, 0x01, 0x01, 0x0003, true, "00001234   External Interrupt 0 handler started\n"},
    {"timer0", TCON, 0x20, 0x02, 0x000B, true, "00001234   Timer 0 Interrupt handler started\n"},
    {"external1", TCON, 0x04, 0x04, 0x0013, true, "00001234   External Interrupt 1 handler started\n"},
    {"timer1", TCON, 0x80, 0x08, 0x001B, true, "00001234   Timer 1 Interrupt handler started\n"},
    {"serial", SCON, 0x02, 0x10, 0x0023, false, "00001234   Serial Interrupt handler started\n"},
    {"timer2", T2CON, 0x80, 0x20, 0x002B, false, "00001234   Timer 2 Interrupt handler started\n"},
};

class InterruptEntry : public Interrupts, public ::testing::WithParamInterface<source_case> {};

// The external sources are raised by their pins (P3 bits 2 and 3 are high)
// with edge mode selected (IT0, IT1), so their case sets IT only.
TEST_P(InterruptEntry, VectorFlagLogAndReturnAddress) {
  const source_case& c = GetParam();
  const std::string log = scratch(".out");
  chip->event_manager.set_output(log.c_str());
  chip->log_selection = c.enable;
  chip->pc = 0x1234;
  chip->software_clock = 0x1233;  // the NOP makes it 0x1234
  sfr(c.sfr_address) |= c.flag;
  sfr(IE) = static_cast<uint8_t>(0x80 | c.enable);
  chip->step();

  EXPECT_EQ(chip->pc, c.vector);
  EXPECT_EQ(chip->iip.in_service, c.enable);
  EXPECT_EQ(sfr(SP), 0x09);
  EXPECT_EQ(ram(0x08), 0x35);  // return address, low byte first
  EXPECT_EQ(ram(0x09), 0x12);
  EXPECT_EQ(chip->software_clock, 0x1234u);  // entry costs no cycles
  const uint8_t tcon_flag = c.enable == 0x01 ? 0x02 : c.enable == 0x04 ? 0x08 : c.flag;
  const uint16_t flag_at = c.sfr_address;
  if (c.cleared_on_entry)
    EXPECT_EQ(sfr(flag_at) & tcon_flag, 0);
  else
    EXPECT_EQ(sfr(flag_at) & c.flag, c.flag);
  EXPECT_EQ(read_file(log), c.log_line);
}

TEST_P(InterruptEntry, NotLoggedWhenNotSelected) {
  const source_case& c = GetParam();
  const std::string log = scratch(".out");
  chip->event_manager.set_output(log.c_str());
  chip->log_selection = static_cast<uint8_t>(0x3F & ~c.enable);
  sfr(c.sfr_address) |= c.flag;
  sfr(IE) = static_cast<uint8_t>(0x80 | c.enable);
  chip->step();
  EXPECT_EQ(chip->pc, c.vector);
  EXPECT_EQ(read_file(log), "");
}

INSTANTIATE_TEST_SUITE_P(Sources, InterruptEntry, ::testing::ValuesIn(kSourceCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Interrupts, NothingWithoutAnEnableBitBesideEa) {
  sfr(TCON) = 0x20;
  sfr(IE) = 0x80;
  chip->step();
  EXPECT_EQ(chip->pc, 0x0101);
  EXPECT_EQ(chip->iip.pending, 0x00);
  sfr(IE) = 0x02;  // source enabled, EA clear
  chip->step();
  EXPECT_EQ(chip->pc, 0x0102);
  EXPECT_EQ(chip->iip.pending, 0x00);
}

TEST_F(Interrupts, LaterSourceFirstEarlierHeldUntilAfterReti) {
  sfr(TCON) = 0xA0;  // TF1 and TF0
  sfr(IE) = 0x8A;
  chip->step();
  EXPECT_EQ(chip->pc, 0x001B);
  EXPECT_EQ(chip->iip.in_service, 0x08);
  EXPECT_EQ(chip->iip.pending, 0x02);
  chip->step();  // RETI: nothing enters in its own step
  EXPECT_EQ(chip->pc, 0x0101);
  EXPECT_EQ(chip->iip.in_service, 0x00);
  chip->step();
  EXPECT_EQ(chip->pc, 0x000B);
  EXPECT_EQ(chip->iip.in_service, 0x02);
}

TEST_F(Interrupts, Timer2PreemptsRunningTimer1) {
  sfr(TCON) = 0x80;
  sfr(IE) = 0xA8;
  chip->step();
  ASSERT_EQ(chip->iip.in_service, 0x08);
  load(0x001B, {NOP});
  sfr(T2CON) = 0x80;
  chip->step();
  EXPECT_EQ(chip->pc, 0x002B);
  EXPECT_EQ(chip->iip.stacked, 0x08);
  EXPECT_EQ(chip->iip.in_service, 0x20);
  EXPECT_EQ(sfr(SP), 0x0B);
  EXPECT_EQ(ram(0x0A), 0x1C);  // back into timer 1's handler
  EXPECT_EQ(ram(0x0B), 0x00);
}

struct gate_case {
  const char* name;
  uint8_t running;  // in_service before the step
  uint8_t ip;
  uint16_t flag_sfr;
  uint8_t flag;
  uint8_t ie;
  bool enters;
};

const gate_case kGateCases[] = {
    {"high_priority_request_below_running_low_is_held", 0x08, 0x01, TCON, 0x01, 0x89, false},
    {"nothing_while_high_priority_runs", 0x82, 0x02, T2CON, 0x80, 0xA2, false},
    {"even_high_request_held_while_high_runs", 0x82, 0x22, T2CON, 0x80, 0xA2, false},
    {"low_request_below_running_low_is_held", 0x08, 0x00, TCON, 0x20, 0x8A, false},
    {"high_request_above_running_low_enters", 0x02, 0x08, TCON, 0x80, 0x8A, true},
};

class PriorityGate : public Interrupts, public ::testing::WithParamInterface<gate_case> {};

TEST_P(PriorityGate, Enters) {
  const gate_case& c = GetParam();
  chip->iip.in_service = c.running;
  sfr(IP) = c.ip;
  sfr(c.flag_sfr) |= c.flag;
  sfr(IE) = c.ie;
  chip->step();
  EXPECT_EQ(chip->pc != 0x0101, c.enters);
}

INSTANTIATE_TEST_SUITE_P(Cases, PriorityGate, ::testing::ValuesIn(kGateCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Interrupts, HighPriorityIsSelectedOverAHigherLowOne) {
  sfr(TCON) = 0x20;
  sfr(T2CON) = 0x80;
  sfr(IP) = 0x02;
  sfr(IE) = 0xA2;
  chip->step();
  EXPECT_EQ(chip->pc, 0x000B);
  EXPECT_EQ(chip->iip.in_service, 0x82);
}

TEST_F(Interrupts, IeWriteBlocksUntilAnotherDirectWrite) {
  load(0x0100, {0xD2, 0xAF, NOP, 0x75, 0x30, 0x01, NOP});  // SETB EA; NOP; MOV 30h,#1
  hold_int0_low();
  sfr(P3) = 0xF3;  // INT0 and INT1 pins low: no pin write clears the mark
  sfr(TCON) = 0x20;
  sfr(IE) = 0x02;
  chip->step();
  EXPECT_EQ(chip->pc, 0x0102);
  chip->step();
  EXPECT_EQ(chip->pc, 0x0103);
  EXPECT_EQ(chip->iip.pending, 0x02);  // recorded, just not started
  chip->step();  // MOV direct clears the mark
  EXPECT_EQ(chip->pc, 0x000B);
}

TEST_F(Interrupts, PinHighClearsTheMarkAndEntersInTheSameStep) {
  load(0x0100, {0xD2, 0xAF});  // SETB EA
  sfr(TCON) = 0x20;
  sfr(IE) = 0x02;
  chip->step();  // P3 bit 2 is high: the IE0 write clears the mark first
  EXPECT_EQ(chip->pc, 0x000B);
}

TEST_F(Interrupts, IpWriteBlocksToo) {
  load(0x0100, {0x75, 0xB8, 0x02});  // MOV IP,#2
  hold_int0_low();
  sfr(P3) = 0xF3;
  sfr(TCON) = 0x20;
  sfr(IE) = 0x82;
  chip->step();
  EXPECT_EQ(chip->pc, 0x0103);
}

TEST_F(Interrupts, FinishClearsTconFlagOnlyForLowPriority) {
  for (uint8_t ip : std::initializer_list<uint8_t>{0x00, 0x02}) {
    chip->reset();
    load(0x000B, {RETI});
    chip->pc = 0x0100;
    sfr(IP) = ip;
    sfr(TCON) = 0x20;
    sfr(IE) = 0x82;
    chip->step();
    ASSERT_EQ(chip->pc, 0x000B);
    sfr(TCON) |= 0x20;  // overflows again inside the handler
    chip->step();  // RETI
    EXPECT_EQ(chip->pc, 0x0101);
    EXPECT_EQ(sfr(TCON) & 0x20, ip ? 0x20 : 0x00) << "IP " << int(ip);
  }
}

TEST_F(Interrupts, Int0LevelModeRequestsOnlyAfterPinWasLowBeforeAnInstruction) {
  sfr(IE) = 0x81;  // EX0, IT0 = 0
  chip->step();  // pin high: IE0 set, no request
  EXPECT_EQ(sfr(TCON) & 0x02, 0x02);
  EXPECT_EQ(chip->iip.pending, 0x00);
  hold_int0_low();
  chip->step();  // the pin goes low after this instruction began
  EXPECT_EQ(chip->pc, 0x0102);
  chip->step();  // low before this one: request, entry clears IE0
  EXPECT_EQ(chip->pc, 0x0003);
  EXPECT_EQ(sfr(TCON) & 0x02, 0x00);
}

TEST_F(Interrupts, Int0EdgeModeWithPinHighReentersAfterEveryReti) {
  sfr(TCON) = 0x01;  // IT0
  sfr(IE) = 0x81;
  int entries = 0;
  for (int i = 0; i < 9; ++i) {
    const uint8_t op = chip->code.byte_at(chip->pc);
    chip->step();
    if (chip->pc == 0x0003) {
      ++entries;
      EXPECT_NE(op, RETI);
    }
  }
  EXPECT_EQ(entries, 5);  // enter, RETI, NOP + enter, RETI, ...
}

TEST_F(Interrupts, PendingIsStickyAfterTheFlagIsCleared) {
  load(0x0100, {0xD2, 0xAF, 0xC2, 0x8D, NOP});  // SETB EA; CLR TF0
  hold_int0_low();
  sfr(P3) = 0xF3;
  sfr(TCON) = 0x20;
  sfr(IE) = 0x02;
  chip->step();  // request recorded, start blocked
  chip->step();  // the program clears TF0: still pending, and entered now
  EXPECT_EQ(chip->pc, 0x000B);
}

TEST_F(Interrupts, StrayPendingBitWithoutVectorStartsNothing) {
  chip->iip.in_service = 0x01;
  chip->iip.pending = 0x80;
  sfr(IP) = 0x80;
  sfr(IE) = 0x81;
  sfr(P3) = 0xF3;
  hold_int0_low();
  chip->step();
  EXPECT_EQ(chip->pc, 0x0101);
  EXPECT_EQ(chip->iip.in_service, 0x01);
  EXPECT_EQ(sfr(SP), 0x07);
}

}  // namespace
