// The per-instruction step allocates nothing, with every peripheral busy,
// interrupts being taken, stimulus events due and the network connected.
// Its own binary: it replaces the global allocation functions to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "arcnet/simulatie_netwerk_manager.h"
#include "chip/proc20051.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(StepAllocation, BusyLoopAllocatesNothing) {
  auto chip = std::make_unique<proc20051>();
  simulatie_netwerk_manager network;
  const std::string dir = ::testing::TempDir();
  const std::string inp = dir + "korvan_periph_alloc.inp";
  const std::string arc = dir + "korvan_periph_alloc.arc";
  {
    std::ofstream events(inp);
    for (int t = 0x2000; t < 0x8000; t += 0x100) events << "3," << std::hex << t << ",B0,0," << (t >> 8 & 1) << "\n";
    std::ofstream arcnet(arc);
    arcnet << "1,00002000,00,00,FF,00,00,00,18,00,00,00,00,00\n";
    arcnet << "1,00004000,01,00,FF,00,00,00,18,00,00,00,00,00\n";
  }
  chip->event_manager.set_input(inp.c_str());
  network.arcnet_events.set_input(arc.c_str());
  chip->reset();
  network.reset();
  chip->connect(network);
  const std::string hex = std::string(KORVAN_SOURCE_DIR) + "/bench/periph/step_loop.hex";
  chip->load_hex(hex.c_str(), chip->code.data, chip->code.low, chip->code.high);
  ASSERT_NE(chip->code.byte_at(0), 0x00);

  const long before = allocations.load();
  for (int i = 0; i < 20000; ++i) chip->step();
  EXPECT_EQ(allocations.load() - before, 0);

  EXPECT_GT(chip->software_clock, 0x8000u);  // the events were all due
  EXPECT_NE(chip->serial_port()->tx_history[9], 0x00);  // the port was sending
  EXPECT_EQ(chip->event_manager.state, event::kError);  // read to its end
  EXPECT_EQ(network.arcnet_events.state, event::kError);
  chip->network = nullptr;
}

}  // namespace
