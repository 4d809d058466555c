// The chip's shortcuts against the plain step: random programs, stimulus
// events, ARCNET traffic and edits made the way the dialogs make them, run
// on a chip with the peripherals' quiet cache and the ARCNET controller's
// change marks, and on one that updates every peripheral and makes the
// controller's whole update at every step. Every byte of state must agree
// after every step.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arcnet/simulatie_netwerk_manager.h"
#include "chip/proc20051.h"

namespace {

using namespace sfr_address;

// The registers the peripherals and the interrupts look at, and a few others.
constexpr uint8_t kBusySfrs[] = {TCON, TMOD, TL0,  TH0, TL1, TH1, T2CON, RCAP2L, RCAP2H, TL2,
                                 TH2,  SCON, SBUF, IE,  IP,  P1,  P3,    PCON,   ACC,    PSW};
constexpr uint8_t kBitBytes[] = {TCON, SCON, IE, IP, P1, P3, T2CON};

struct program_maker {
  std::mt19937& rng;
  std::vector<uint8_t> code;

  uint8_t pick(std::initializer_list<uint8_t> values) { return values.begin()[rng() % values.size()]; }
  uint8_t any() { return static_cast<uint8_t>(rng()); }
  uint8_t sfr() { return kBusySfrs[rng() % std::size(kBusySfrs)]; }
  void emit(std::initializer_list<uint8_t> bytes) { code.insert(code.end(), bytes); }

  // One instruction, weighted towards what wakes a peripheral or the controller.
  void instruction() {
    switch (rng() % 12) {
      case 0: emit({0x75, sfr(), any()}); break;  // MOV direct,#
      case 1:
        emit({pick({0xD2, 0xC2, 0xB2}), static_cast<uint8_t>(kBitBytes[rng() % std::size(kBitBytes)] + rng() % 8)});
        break;
      case 2: emit({0x90, pick({0x00, 0xFF, 0x12}), pick({0x00, 0x01, 0x04, 0x06, 0x07, 0xFF})}); break;  // MOV DPTR,#
      case 3: emit({pick({0xF0, 0xE0})}); break;  // MOVX @DPTR
      case 4: emit({0x74, any()}); break;  // MOV A,#
      case 5: emit({pick({0x78, 0x79}), pick({0x00, 0x01, 0x04})}); break;  // MOV R0/R1,#
      case 6: emit({pick({0xE2, 0xE3, 0xF2, 0xF3})}); break;  // MOVX @Ri
      case 7: emit({0x7F, pick({0x01, 0x05, 0x40}), 0xDF, 0xFE}); break;  // DJNZ R7,$
      case 8: emit({0x05, sfr()}); break;  // INC direct
      case 9: emit({0x00}); break;
      case 10: emit({0x32}); break;  // RETI
      default: emit({pick({0x04, 0x14, 0x23, 0xE4, 0xF4})}); break;
    }
  }
};

// Everything a step could change, as bytes.
void state_of(proc20051& c, const simulatie_netwerk_manager& n, std::vector<uint8_t>& s) {
  s.clear();
  auto add = [&s](const void* p, std::size_t size) {
    const auto* b = static_cast<const uint8_t*>(p);
    s.insert(s.end(), b, b + size);
  };
  add(c.internal_data.data, 256);
  add(c.sfr.data, 256);
  add(c.external_data.data, 65536);
  add(c.arcnet.page_memory.data, ArcnetController::kPageMemorySize);
  add(c.arcnet.regs, sizeof c.arcnet.regs);
  add(c.arcnet.regs_before, sizeof c.arcnet.regs_before);
  for (const auto& node : n.nodes) {
    add(node.regs, sizeof node.regs);
    add(node.page_memory.data, ArcnetController::kPageMemorySize);
  }
  const uint8_t core[] = {static_cast<uint8_t>(c.pc),
                          static_cast<uint8_t>(c.pc >> 8),
                          c.p3_before,
                          c.sfr.ie_ip_written,
                          c.iip.stacked,
                          c.iip.in_service,
                          c.iip.pending};
  add(core, sizeof core);
  add(&c.software_clock, sizeof c.software_clock);
  for (const Timer* t : {c.timer0(), c.timer1()}) add(&t->t_pin_before, 1);
  add(&c.timer2()->t2_pin_before, 1);
  add(&c.timer2()->t2ex_pin_before, 1);
  const serial_port8032& p = *c.serial_port();
  const uint8_t port[] = {p.sbuf_before, p.tx_shift,      p.tx_bits,        p.tx_phase,       p.rx_shift,
                          p.rx_bits,     p.rx_phase,      p.rx_state_mode1, p.rx_state_mode3, p.tf1_before,
                          p.tf2_before,  p.tx_rate_latch, p.rx_rate_latch};
  add(port, sizeof port);
  add(p.tx_history, sizeof p.tx_history);
  add(p.rx_history, sizeof p.rx_history);
  add(&p.tx_frames, sizeof p.tx_frames);
}

struct rig {
  std::unique_ptr<proc20051> chip = std::make_unique<proc20051>();
  simulatie_netwerk_manager network;
};

}  // namespace

TEST(ChipShortcuts, AgreeWithTheStepThatUpdatesEverything) {
  const std::string dir = ::testing::TempDir();
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    program_maker maker{rng, {}};
    while (maker.code.size() < 0x600) maker.instruction();
    maker.emit({0x02, 0x00, 0x00});  // LJMP 0000

    // Stimulus events on ports, flags and RAM; remote node images.
    std::string events, traffic;
    uint32_t t = 0;
    for (int k = 0; k < 150; ++k) {
      t += static_cast<uint32_t>(1 + rng() % 60);
      char line[64];
      if (rng() % 2) {
        std::snprintf(line, sizeof line, "3,%08X,%02X,%X,%u\n", t, kBitBytes[rng() % std::size(kBitBytes)],
                      1u << (rng() % 8), static_cast<unsigned>(rng() % 2));
      } else {
        std::snprintf(line, sizeof line, "1,%08X,%02X,%02X\n", t,
                      static_cast<unsigned>(rng() % 2 ? kBusySfrs[rng() % std::size(kBusySfrs)] : 0x30 + rng() % 16),
                      static_cast<unsigned>(rng() & 0xFF));
      }
      events += line;
      register_image image;
      for (uint8_t& b : image) b = static_cast<uint8_t>(rng());
      char arc[event20010::kLineSize];
      event20010::format_line(arc, t, static_cast<uint16_t>(rng() % 2), image);
      traffic += arc;
    }
    const std::string inp = dir + "korvan_shortcuts_" + std::to_string(seed) + ".inp";
    const std::string arc = dir + "korvan_shortcuts_" + std::to_string(seed) + ".arc";
    std::ofstream(inp) << events;
    std::ofstream(arc) << traffic;

    rig with, without;
    without.chip->shortcuts = false;
    for (rig* r : {&with, &without}) {
      r->chip->event_manager.set_input(inp.c_str());
      r->network.arcnet_events.set_input(arc.c_str());
      r->network.reset();
      r->chip->connect(r->network);
      r->chip->reset();
      std::memcpy(r->chip->code.data, maker.code.data(), maker.code.size());
    }

    std::vector<uint8_t> state_with, state_without;
    for (int step = 0; step < 3000; ++step) {
      // Between steps, now and then, what the dialogs do.
      if (rng() % 97 == 0) {
        const auto offset = static_cast<uint16_t>(rng() % 10);
        const uint8_t value = static_cast<uint8_t>(rng());
        const bool page_select = rng() % 4 == 0;
        const uint8_t reg = static_cast<uint8_t>(rng() % kRegisterCount);
        const uint8_t reg_value = static_cast<uint8_t>(rng());
        const auto packet = static_cast<uint16_t>(rng() % ArcnetController::kPageMemorySize);
        const uint8_t sfr_address = kBusySfrs[rng() % std::size(kBusySfrs)];
        const unsigned which = rng() % 4;
        for (rig* r : {&with, &without}) {
          proc20051& c = *r->chip;
          switch (which) {
            case 0:  // the external data memory editor, the register page or its selector among the bytes
              c.external_data.data[page_select ? 0xFFFF : c.arcnet.page_base() + offset] =
                  page_select ? value & 0x01 : value;
              c.arcnet.mark_changed();
              break;
            case 1:  // the ARCNET register dialog
              c.arcnet.regs[reg] = reg_value;
              c.arcnet.write_register_page();
              break;
            case 2:  // the packet memory editor
              c.arcnet.page_memory.data[packet] = value;
              c.arcnet.mark_changed();
              break;
            default:  // the SFR dialog
              c.sfr.data[sfr_address] = value;
              break;
          }
        }
      }
      with.chip->step();
      without.chip->step();
      state_of(*with.chip, with.network, state_with);
      state_of(*without.chip, without.network, state_without);
      ASSERT_TRUE(state_with == state_without)
          << "seed " << seed << " step " << step << " pc " << std::hex << without.chip->pc;
    }
    std::remove(inp.c_str());
    std::remove(arc.c_str());
  }
}

// Reads of the data register with AUTOINC: each read moves the pointer and
// the update after it reads ahead at the new place, also when that update
// would otherwise be skipped as quiet.
TEST(ChipShortcuts, AutoIncrementReadsReadAheadAtTheMovedPointer) {
  const uint8_t program[] = {
      0x90, 0x00, 0x02, 0x74, 0xC0, 0xF0,  // Address Ptr high: read data, auto-increment, pointer 0000
      0x90, 0x00, 0x03, 0xE4, 0xF0,  // Address Ptr low 00
      0x90, 0x00, 0x04,  // the data register
      0xE0, 0xF8, 0xE0, 0xF9, 0xE0, 0xFA,  // three reads into R0, R1, R2
      0x80, 0xFE,
  };
  rig with, without;
  without.chip->shortcuts = false;
  for (rig* r : {&with, &without}) {
    r->network.reset();
    r->chip->connect(r->network);
    r->chip->reset();
    std::memcpy(r->chip->code.data, program, sizeof program);
    std::memcpy(r->chip->arcnet.page_memory.data, "PONG", 4);
  }
  std::vector<uint8_t> state_with, state_without;
  for (int step = 0; step < 20; ++step) {
    with.chip->step();
    without.chip->step();
    state_of(*with.chip, with.network, state_with);
    state_of(*without.chip, without.network, state_without);
    ASSERT_EQ(state_with, state_without) << "step " << step;
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(with.chip->internal_data.data), 3), "PON");
}

// The step's quiet test reads the bits the peripherals declare at fixed
// places; were the declarations to drift from those places, the chip would
// still be right but never skip an idle peripheral again.
TEST(ChipShortcuts, TheBuiltPeripheralsDeclareTheWiredWakeBits) {
  rig r;
  r.chip->reset();
  EXPECT_TRUE(r.chip->peripherals_can_be_quiet());
}
