// The controller's shortcuts against its plain update: one controller makes
// the whole update after every instruction, the other the update that skips
// a settled page and takes the short ways for the data register and the
// read-ahead. Random MOVX traffic weighted towards the data register and its
// modes, with the edits made between instructions, on a full external data
// space and on smaller ones where out-of-bounds addresses land on the page
// or on the page selector. Everything the program can see must agree after
// every instruction.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "arcnet/contr20010.h"
#include "tests/arcnet/test_support.h"

namespace {

struct bounds {
  uint16_t low, high;
};

struct side {
  chip_spaces chip;
  bool bounded;  // the space's bounds set before the controller resolves its bytes
  contr20010 arc;
  explicit side(bounds b) : bounded(set(chip, b)), arc(chip.xdata, chip.sfr, chip.idata) { arc.reset(); }
  static bool set(chip_spaces& c, bounds b) {
    c.xdata.low = b.low;
    c.xdata.high = b.high;
    return true;
  }
};

uint8_t pick(std::mt19937& rng, std::initializer_list<uint8_t> values) { return values.begin()[rng() % values.size()]; }

void expect_same(side& plain, side& quick, int n) {
  ASSERT_EQ(std::memcmp(plain.arc.regs, quick.arc.regs, sizeof plain.arc.regs), 0) << "after op " << n;
  ASSERT_EQ(std::memcmp(plain.arc.regs_before, quick.arc.regs_before, sizeof plain.arc.regs), 0) << "after op " << n;
  ASSERT_EQ(std::memcmp(plain.arc.page_memory.data, quick.arc.page_memory.data, 1024), 0) << "after op " << n;
  ASSERT_EQ(plain.chip.sfr.byte_at(0xB0), quick.chip.sfr.byte_at(0xB0)) << "after op " << n;
  for (unsigned page = 0; page < 0x10000; page += 0x100)
    ASSERT_EQ(std::memcmp(&plain.chip.xdata_store[page], &quick.chip.xdata_store[page], 10), 0)
        << "page " << page << " after op " << n;
}

TEST(ControllerUpdatePaths, ShortcutsAgreeWithThePlainUpdate) {
  const bounds kSpaces[] = {{0x0000, 0xFFFF}, {0x0000, 0x7FFF}, {0x0100, 0x1005}};
  for (const bounds b : kSpaces) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " space " << b.low << ".." << b.high);
      std::mt19937 rng(seed);
      side plain(b), quick(b);
      auto both = [&](auto f) {
        f(plain.chip, plain.arc);
        f(quick.chip, quick.arc);
      };
      for (int n = 0; n < 3000; ++n) {
        const uint16_t base = plain.arc.page_base();
        const auto what = rng() % 20;
        uint8_t op = 0x04;  // no MOVX
        if (what < 12) {
          static const uint8_t kOps[] = {0xE0, 0xE2, 0xE3, 0xF0, 0xF2, 0xF3};
          op = kOps[rng() % 6];
          uint16_t a = static_cast<uint16_t>(base + 4);  // the data register, most of the time
          uint8_t v = static_cast<uint8_t>(rng());
          switch (rng() % 10) {
            case 0: a = 0xFFFF, v = pick(rng, {0x00, 0x01, 0x10, v}); break;
            case 1: a = static_cast<uint16_t>(rng()); break;
            case 2: a = static_cast<uint16_t>(base + 2), v = pick(rng, {0x00, 0x40, 0x80, 0xC0, 0xC3, v}); break;
            case 3: a = static_cast<uint16_t>(base + rng() % 10); break;
            case 4: a = static_cast<uint16_t>(base + 1), v = pick(rng, {0x00, 0x0E, 0x16, 0x1E, v}); break;
            case 5: a = static_cast<uint16_t>(base + 6), v = pick(rng, {0x18, 0x19, 0x9A, 0x1B, v}); break;
            default: break;
          }
          const uint8_t bank = static_cast<uint8_t>((rng() % 4) << 3);
          both([&](chip_spaces& c, contr20010&) { c.movx(op, a, v, bank); });
        } else if (what < 13) {
          // The memory view: a page byte or the selector, then the mark.
          const uint16_t a = rng() % 3 ? static_cast<uint16_t>(base + rng() % 10) : uint16_t{0xFFFF};
          const uint8_t v = static_cast<uint8_t>(rng() % 2 ? rng() : rng() % 3);
          both([&](chip_spaces& c, contr20010& arc) {
            c.xdata.byte_at(a) = v;
            arc.mark_changed();
          });
        } else if (what < 14) {
          const auto a = static_cast<uint16_t>(rng() % 1024);  // the packet memory view
          const uint8_t v = static_cast<uint8_t>(rng());
          both([&](chip_spaces&, contr20010& arc) {
            arc.page_memory.data[a] = v;
            arc.mark_changed();
          });
        } else if (what < 15) {
          // The register dialog, or a register stored straight into the image.
          const auto k = rng() % kRegisterCount;
          const uint8_t v = static_cast<uint8_t>(rng());
          const bool page = rng() % 2;
          both([&](chip_spaces&, contr20010& arc) {
            arc.regs[k] = v;
            if (page) arc.write_register_page();
          });
        } else if (what < 16) {
          both([](chip_spaces& c, contr20010&) { c.sfr.byte_at(0xB0) ^= 0x04; });  // a stimulus on INT0
        }
        plain.arc.after_instruction(op);
        quick.arc.after_instruction_if_changed(op);
        expect_same(plain, quick, n);
      }
    }
  }
}

}  // namespace
