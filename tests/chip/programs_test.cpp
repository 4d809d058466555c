// Assembled firmware run in-process on the whole chip: a timer-0 interrupt
// program checked through its log file, a serial transmission checked
// through the TXD levels over time, and a reception driven by an input
// event file.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/chip/chip_fixture.h"

using namespace sfr_address;

namespace {

const std::string kPrograms = std::string(KORVAN_SOURCE_DIR) + "/tests/chip/programs/";

class Programs : public chip_test {
 protected:
  void load_program(const char* name) {
    const std::string path = kPrograms + name;
    chip->load_hex(path.c_str(), chip->code.data, chip->code.low, chip->code.high);
    ASSERT_NE(chip->code.byte_at(0x0000), 0x00) << path;
  }
  void run_until_clock(uint32_t clock) {
    while (chip->software_clock < clock) chip->step();
  }
};

TEST_F(Programs, Timer0InterruptsAreLogged) {
  load_program("timer0_irq.hex");
  const std::string log = scratch(".out");
  chip->event_manager.set_output(log.c_str());
  chip->log_selection = 0x02;
  run_until_clock(0x450);
  EXPECT_EQ(read_file(log), read_file(kPrograms + "timer0_irq.log"));
  EXPECT_EQ(ram(0x07), 4);  // the handler ran once per line
  EXPECT_EQ(chip->iip.in_service, 0x00);
}

TEST_F(Programs, Timer0InterruptsNotLoggedWithoutSelection) {
  load_program("timer0_irq.hex");
  const std::string log = scratch(".out");
  chip->event_manager.set_output(log.c_str());
  chip->log_selection = 0x3D;  // everything but timer 0
  run_until_clock(0x450);
  EXPECT_EQ(ram(0x07), 4);
  EXPECT_EQ(read_file(log), "");
}

struct edge {
  uint32_t clock;
  int level;
};

TEST_F(Programs, SerialTransmitShowsTheFrameOnTxd) {
  load_program("serial_tx.hex");
  std::vector<edge> edges;
  int level = 1;
  while (chip->software_clock < 0x1000 && ram(0x30) != 0xAA) {
    chip->step();
    const int now = (sfr(P3) & 0x02) ? 1 : 0;
    if (now != level) edges.push_back({chip->software_clock, now});
    level = now;
  }
  EXPECT_EQ(ram(0x30), 0xAA);  // TI came up and the program went on
  EXPECT_EQ(chip->serial_port()->tx_history[9], 0x41);

  // 0x41 least significant bit first between a start and a stop bit:
  // 0 | 1 0 0 0 0 0 1 0 | 1, so the levels change six times.
  const int levels[] = {0, 1, 0, 1, 0, 1};
  const int bits_held[] = {1, 1, 5, 1, 1};  // bit times from one change to the next
  ASSERT_EQ(edges.size(), 6u);
  for (size_t i = 0; i < edges.size(); ++i) EXPECT_EQ(edges[i].level, levels[i]) << i;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const int held = static_cast<int>(edges[i + 1].clock - edges[i].clock);
    EXPECT_NEAR(held, bits_held[i] * 256, 4) << "after change " << i;
  }
}

// Timer 1 overflows every 16 cycles; the loop clears TF1 so that each
// overflow is a tick. RXD is driven by the input event file, one bit every
// 256 cycles, least significant bit first.
TEST_F(Programs, SerialReceiveDrivenByEventFile) {
  std::string events = "; 0x55 on RXD from clock 0x200\n";
  char line[32];
  const int bits[] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  for (int j = 0; j < 10; ++j) {
    std::snprintf(line, sizeof line, "3,%08X,B0,0,%d\n", 0x200 + 0x100 * j, bits[j]);
    events += line;
  }
  use_events(events);
  chip->reset();
  load(0x0000, {0xC2, 0x8F, 0x80, 0xFC});  // loop: CLR TF1; SJMP loop
  sfr(TMOD) = 0x20;
  sfr(TH1) = 0xF0;
  sfr(TL1) = 0xF0;
  sfr(SCON) = 0x50;  // mode 1, REN
  sfr(TCON) = 0x40;
  run_until_clock(0x200 + 0x100 * 10);  // past the middle of the stop bit
  EXPECT_EQ(sfr(SCON) & 0x01, 0x01);
  EXPECT_EQ(sfr(SBUF), 0x55);
  EXPECT_EQ(chip->serial_port()->rx_history[9], 0x55);
  EXPECT_EQ(chip->serial_port()->tx_bits, 0);  // no transmission started
  EXPECT_EQ(sfr(P3) & 0x02, 0x02);
}

}  // namespace
