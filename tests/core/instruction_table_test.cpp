// The executor against the opcode table: every opcode, from random states and
// at addresses where pages and the address space end, must continue where
// the table's length, flow and target source say.
#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "core/processor.h"

namespace {

// Tallies for one opcode how often a conditional branch jumped and how often it fell through; both
// counts must end above zero.
struct outcome {
  int taken = 0;
  int not_taken = 0;
};

}  // namespace

TEST(InstructionTable, EveryOpcodeContinuesWhereItsRowSays) {
  processor p;
  p.reset();
  std::mt19937 rng(24);
  // Few distinct values, so that comparisons, zero tests and DJNZ's last
  // round come up often.
  const uint8_t values[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF};
  auto value = [&] { return values[rng() % std::size(values)]; };
  // From 0x07FE a two-byte instruction ends right at a 2K page, so its next pc is 0x0800. From
  // 0xFFFF the operand bytes lie at 0x0000 and 0x0001, hence the 16-bit casts on each address
  // below.
  const uint16_t places[] = {0x0000, 0x07FD, 0x07FE, 0x07FF, 0x1234, 0xF7FF, 0xFFFE, 0xFFFF};
  outcome branches[256];

  for (int op = 0; op < 256; ++op) {
    const instruction_row& row = instruction_info[op];
    for (int trial = 0; trial < 400; ++trial) {
      for (int a = 0; a < 256; ++a) p.internal_data.data[a] = value();
      for (int a = 0x80; a < 0x100; ++a) p.sfr.data[a] = value();
      // Must follow the random SFR fill, which also hits SP. The range is 0x08 to 0x7D, so a
      // call's two pushes reach 0x7F at most and a return reads no lower than 0x07.
      p.sfr.data[0x81] = static_cast<uint8_t>(0x08 + rng() % 0x76);  // SP, stack within the lower 128 bytes
      p.iip.reset();
      const uint16_t at = trial % 2 ? places[rng() % std::size(places)] : static_cast<uint16_t>(rng());
      const uint8_t b1 = trial % 3 ? value() : static_cast<uint8_t>(rng());
      const uint8_t b2 = trial % 3 ? value() : static_cast<uint8_t>(rng());
      p.code.data[at] = static_cast<uint8_t>(op);
      p.code.data[static_cast<uint16_t>(at + 1)] = b1;
      p.code.data[static_cast<uint16_t>(at + 2)] = b2;
      auto byte = [&](int k) { return p.code.data[static_cast<uint16_t>(at + k)]; };

      // The expected targets are worked out before the instruction runs, since it may change SP, A
      // or the stack bytes they depend on.
      const uint8_t sp = p.sfr.data[0x81];
      const auto popped =
          static_cast<uint16_t>(p.internal_data.data[sp] << 8 | p.internal_data.data[static_cast<uint8_t>(sp - 1)]);
      const auto indirect = static_cast<uint16_t>((p.sfr.data[0x83] << 8 | p.sfr.data[0x82]) + p.sfr.data[0xE0]);
      const uint16_t target = static_target(static_cast<uint8_t>(op), at, byte);
      const auto next = static_cast<uint16_t>(at + row.length);
      const uint32_t clock = p.software_clock;

      p.pc = at;
      EXPECT_EQ(p.instruction_cycle(), op);
      ASSERT_EQ(p.software_clock - clock, row.cycles);
      const uint16_t pc = p.pc;
      switch (row.target) {
        case target_source::none: ASSERT_EQ(pc, next) << std::hex << op << " at " << at; break;
        case target_source::stack: ASSERT_EQ(pc, popped) << std::hex << op; break;
        case target_source::indirect: ASSERT_EQ(pc, indirect) << std::hex << op; break;
        default:
          if (row.flow == flow_kind::branch) {
            ASSERT_TRUE(pc == target || pc == next) << std::hex << op << " at " << at << " went to " << pc;
            // An offset of 0 makes target and next the same address, which proves neither outcome,
            // so such a trial is not counted.
            if (target != next) ++(pc == target ? branches[op].taken : branches[op].not_taken);
          } else {
            ASSERT_EQ(pc, target) << std::hex << op << " at " << at;
          }
          break;
      }
      if (row.flow == flow_kind::call) {
        // A call pushes the low byte of the return address first, so the high byte ends up at the
        // new SP and the low byte just beneath it.
        const uint8_t pushed_sp = static_cast<uint8_t>(sp + 2);
        ASSERT_EQ(p.sfr.data[0x81], pushed_sp);
        EXPECT_EQ(p.internal_data.data[pushed_sp] << 8 | p.internal_data.data[static_cast<uint8_t>(pushed_sp - 1)],
                  next)
            << std::hex << op;
      }
    }
    // The either-or check above would also accept an executor that never jumps, so each branch
    // opcode must have been seen going both ways.
    if (row.flow == flow_kind::branch) {
      EXPECT_GT(branches[op].taken, 0) << std::hex << op;
      EXPECT_GT(branches[op].not_taken, 0) << std::hex << op;
    }
  }
}

TEST(InstructionTable, RowsAgreeWithTheirFlow) {
  for (int op = 0; op < 256; ++op) {
    const instruction_row& row = instruction_info[op];
    const bool transfers = row.flow != flow_kind::none;
    EXPECT_EQ(transfers, row.target != target_source::none) << std::hex << op;
    if (row.target == target_source::relative) {
      // The offset is the last byte of the instruction: index 1 of a two-byte one, index 2 of a
      // three-byte one.
      EXPECT_EQ(row.offset_at, row.length - 1) << std::hex << op;
    }
    EXPECT_EQ(is_movx(static_cast<uint8_t>(op)), std::string_view(row.text).substr(0, 4) == "movx") << std::hex << op;
    EXPECT_EQ(is_djnz(static_cast<uint8_t>(op)), std::string_view(row.text).substr(0, 4) == "djnz") << std::hex << op;
    // Both "acall" and "lcall" have "call" at index 1.
    EXPECT_EQ(is_call(static_cast<uint8_t>(op)), std::string_view(row.text).find("call") == 1) << std::hex << op;
  }
}
