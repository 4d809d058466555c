// The controller against a literal model of its per-instruction update,
// over long random mixes of MOVX accesses, plain instructions and the edits
// views, dialogs and stimuli make between instructions. The controller
// skips work when nothing changed; this shows the skipping is invisible.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "arcnet/contr20010.h"
#include "tests/arcnet/test_support.h"

namespace {

// The update written out step by step, with no shortcuts.
struct reference_controller {
  chip_spaces& chip;
  uint8_t regs[15];
  // store() leaves this copy alone, so a register edited and stored between updates is still
  // compared with its old value and can count as an edge.
  uint8_t before[15];
  uint8_t mem[1024] = {};

  explicit reference_controller(chip_spaces& c) : chip(c) {
    std::memcpy(regs, kRegisterResetValues, 15);
    std::memcpy(before, regs, 15);
    store(base());
  }

  uint8_t& x(uint16_t a) { return chip.xdata.byte_at(a); }
  uint8_t& s(uint16_t a) { return chip.sfr.byte_at(a); }
  uint16_t base() { return static_cast<uint16_t>(x(0xFFFF) << 8); }
  // Has a meaning only for MOVX opcodes. For 0xF3 with 0x18 in SFR 0xD0, the low byte comes from
  // internal address 0x18 + 1 = 0x19 and the high byte from SFR 0xA0.
  uint16_t address(uint8_t op) {
    if (op == 0xE0 || op == 0xF0) return static_cast<uint16_t>(s(0x83) << 8 | s(0x82));
    uint8_t r = chip.idata.byte_at(static_cast<uint16_t>((s(0xD0) & 0x18) + (op & 1)));
    return static_cast<uint16_t>(s(0xA0) << 8 | r);
  }
  uint16_t ptr() { return static_cast<uint16_t>((regs[4] & 3) << 8 | regs[5]); }
  void advance() {
    uint16_t p = static_cast<uint16_t>((ptr() + 1) & 0x3FF);
    regs[5] = static_cast<uint8_t>(p);
    regs[4] = static_cast<uint8_t>((regs[4] & 0xFC) | (p >> 8));
  }
  void store(uint16_t b) {
    const uint8_t v[10] = {regs[0],  regs[2], regs[4], regs[5], regs[6], regs[7], regs[8], regs[9 + (regs[8] & 3)],
                           regs[13], regs[14]};
    for (int i = 0; i < 10; ++i) x(static_cast<uint16_t>(b + i)) = v[i];
  }

  void update(uint8_t op) {
    bool wr = op == 0xF0 || op == 0xF2 || op == 0xF3;
    bool rd = op == 0xE0 || op == 0xE2 || op == 0xE3;
    uint16_t b = base();
    // The selector has already moved the base. Without this store the loads below would fill
    // registers with whatever the new page's memory held.
    if (wr && address(op) == 0xFFFF) store(b);
    // Kept before the loop replaces regs[8]. On a change of selection offset 7 still shows the old
    // register: going from 0x19 to 0x18 with 0x42 shown would otherwise copy regs[10] into
    // regs[9].
    uint8_t shown = regs[8] & 3;
    for (int i = 0; i < 5; ++i) regs[4 + i] = x(static_cast<uint16_t>(b + 2 + i));
    if ((regs[8] & 3) == shown) regs[9 + (regs[8] & 3)] = x(static_cast<uint16_t>(b + 7));
    regs[13] = x(static_cast<uint16_t>(b + 8));
    regs[14] = x(static_cast<uint16_t>(b + 9));
    if (wr && address(op) == b) regs[1] = s(0xE0);
    if (wr && address(op) == static_cast<uint16_t>(b + 1)) regs[3] = s(0xE0);
    // Bit 7 acts on its change since the last update; testing its level would OR these bits in
    // again after every instruction.
    if ((regs[8] & 0x80) && !(before[8] & 0x80)) regs[0] |= 0xF1, regs[2] |= 0xF5;
    if (!(regs[8] & 0x80) && (before[8] & 0x80)) regs[0] |= 0x14, regs[2] |= 0x80;
    // 0xFF means no command is waiting. Putting it back makes a command run once and drops values
    // the switch does not list.
    if (regs[3] != 0xFF) {
      switch (regs[3]) {
        case 0x00: regs[0] |= 0x01; break;
        case 0x0E: regs[0] &= 0xEF, regs[2] &= 0xF7; break;
        case 0x16: regs[0] &= 0xFB; break;
        case 0x1E: regs[0] &= 0xEB, regs[2] &= 0xF7; break;
      }
      regs[3] = 0xFF;
    }
    // Comes before the pointer moves, so after an auto-incrementing read the page still shows the
    // byte just read and the next one appears an update later.
    if (regs[4] & 0x80) regs[6] = mem[ptr()];
    if ((wr || rd) && address(op) == static_cast<uint16_t>(b + 4)) {
      if (wr && !(regs[4] & 0x80)) mem[ptr()] = s(0xE0);
      if (rd && (regs[4] & 0x80)) regs[6] = mem[ptr()];
      if (regs[4] & 0x40) advance();
    }
    store(b);
    uint8_t m = regs[1];
    // Bit 0 of regs[0] needs a rise since the last update; the other four sources request while
    // they stay set. Both sides of the rise use the current mask, so unmasking a bit that was
    // already 1 requests nothing.
    bool irq = (regs[0] & 0x84 & m) || ((regs[0] & 1 & m) && !(before[0] & 1 & m)) || (regs[2] & 0x02 & m) ||
               (regs[2] & 0x08 & m);
    s(0xB0) = static_cast<uint8_t>(irq ? (s(0xB0) & ~4) : (s(0xB0) | 4));
    std::memcpy(before, regs, 15);
  }
};

struct Pair {
  // Members are built in this order, and the model's constructor already writes its page into its
  // chip, so the chips come first.
  chip_spaces real_chip, model_chip;
  contr20010 real{real_chip.xdata, real_chip.sfr, real_chip.idata};
  reference_controller model{model_chip};
  Pair() { real.reset(); }

  template <class F>
  void both(F f) {
    f(real_chip);
    f(model_chip);
  }
  void instruction(uint8_t op) {
    real.after_instruction(op);
    model.update(op);
  }
};

// Values that reach the interesting paths more often than plain noise.
uint8_t pick_value(std::mt19937& rng) {
  static const uint8_t kValues[] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x0E, 0x16, 0x1E, 0x80, 0x84, 0xFF, 0x18,
                                    0x19, 0x1A, 0x1B, 0x98, 0x99, 0x40, 0xC0, 0xC3, 0x43, 0x03, 0xF1, 0xFE};
  return (rng() & 1) ? kValues[rng() % sizeof kValues] : static_cast<uint8_t>(rng());
}

uint16_t pick_address(std::mt19937& rng, uint16_t base) {
  switch (rng() % 8) {
    case 0: return 0xFFFF;
    case 1: return static_cast<uint16_t>(rng());
    default: return static_cast<uint16_t>(base + rng() % 10);
  }
}

TEST(ControllerModel, AgreesOverRandomRuns) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    Pair p;
    for (int n = 0; n < 3000; ++n) {
      uint16_t base = p.real.page_base();
      unsigned what = rng() % 16;
      uint8_t v = pick_value(rng);
      if (what < 5) {
        p.instruction(static_cast<uint8_t>(0x04));  // no MOVX
      } else if (what < 9) {
        // MOVX through DPTR or @Ri: the instruction's own effect, then the update.
        static const uint8_t kOps[] = {0xE0, 0xE2, 0xE3, 0xF0, 0xF2, 0xF3};
        uint8_t op = kOps[rng() % 6];
        uint16_t a = pick_address(rng, base);
        // Three times in four a selector write gets 0x00, 0x7F or 0xFE, the pages compared below,
        // so the runs return to the same pages and find older images there.
        if (a == 0xFFFF && (rng() % 4) != 0) v = static_cast<uint8_t>((rng() % 3) * 0x7F);
        uint8_t bank = static_cast<uint8_t>((rng() % 4) << 3);
        p.both([&](chip_spaces& c) { c.movx(op, a, v, bank); });
        p.instruction(op);
      } else if (what < 10) {
        uint16_t a = static_cast<uint16_t>(base + rng() % 10);  // a memory view edit
        p.both([&](chip_spaces& c) { c.xdata.byte_at(a) = v; });
      } else if (what < 11) {
        uint16_t a = static_cast<uint16_t>(rng() % 1024);  // the page memory view
        p.real.page_memory.byte_at(a) = v;
        p.model.mem[a] = v;
      } else if (what < 13) {
        // The register dialog: a register changed, then the page written.
        unsigned k = static_cast<unsigned>(rng() % 15);
        p.real.regs[k] = v;
        p.model.regs[k] = v;
        // Without the page write, the next update can load the old page byte over a changed
        // regs[5], while a changed regs[0] stays.
        if (rng() % 4 != 0) {
          p.real.write_register_page();
          p.model.store(p.model.base());
        }
      } else if (what < 14) {
        p.both([&](chip_spaces& c) { c.sfr.byte_at(0xB0) &= 0xFB; });  // a stimulus on INT0
      } else if (what < 15) {
        p.instruction(0x00);
      } else if (rng() % 2) {
        // Registers put back as they were after the last update, page untouched.
        std::memcpy(p.real.regs, p.real.regs_before, 15);
        std::memcpy(p.model.regs, p.model.before, 15);
      } else {
        // As a chip reset begins: a register set, then the image stored.
        unsigned k = static_cast<unsigned>(rng() % 15);
        p.real.regs[k] = v;
        p.model.regs[k] = v;
        p.real.store_image();
        p.model.store(p.model.base());
        // With before equal to regs, a bit 7 set this way is no edge in the next update, unlike
        // one set by the register dialog above.
        std::memcpy(p.model.before, p.model.regs, 15);
      }
      ASSERT_EQ(std::memcmp(p.real.regs, p.model.regs, 15), 0) << "after op " << n;
      ASSERT_EQ(std::memcmp(p.real.regs_before, p.model.before, 15), 0) << "after op " << n;
      ASSERT_EQ(p.real_chip.sfr.byte_at(0xB0), p.model_chip.sfr.byte_at(0xB0)) << "after op " << n;
      ASSERT_EQ(std::memcmp(p.real.page_memory.data, p.model.mem, 1024), 0) << "after op " << n;
      // Sixteen bytes take in the ten of the image and six behind it, so a store past the page's
      // end would show as well.
      for (uint16_t page : std::initializer_list<uint16_t>{0x0000, 0x7F00, 0xFE00}) {
        ASSERT_EQ(std::memcmp(&p.real_chip.xdata.byte_at(page), &p.model_chip.xdata.byte_at(page), 16), 0)
            << "page " << page << " after op " << n;
      }
      ASSERT_EQ(p.real_chip.xdata.byte_at(0xFFFF), p.model_chip.xdata.byte_at(0xFFFF));
    }
  }
}

}  // namespace
