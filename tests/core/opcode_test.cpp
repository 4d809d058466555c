// clang-format off
// Every opcode, one or more cases each: set-up, the instruction, and the
// complete expected state of internal data, the SFRs and external data
// afterwards (no instruction writes code memory), pc, clock and
// ie_ip_written. 0x55 is planted in ie_ip_written so "left alone" shows.
#include <gtest/gtest.h>

#include <bitset>
#include <cstring>
#include <string>
#include <vector>

#include "core_fixture.h"

namespace {

enum class Space { I, S, X, K };
// One byte at one address, used both to prepare a machine and to state what a case must leave
// behind.
struct Cell {
  Space space;
  uint16_t address;
  uint8_t value;
};
Cell I(uint16_t a, uint8_t v) { return {Space::I, a, v}; }
Cell S(uint16_t a, uint8_t v) { return {Space::S, a, v}; }
Cell X(uint16_t a, uint8_t v) { return {Space::X, a, v}; }
Cell K(uint16_t a, uint8_t v) { return {Space::K, a, v}; }

// Values a case can expect in ie_ip_written. U means the planted 0x55 survived. F appears in the
// cases that write IE or IP, and Z in those that write some other way that still touches the
// field, including a direct write to RAM such as "MOV direct,# RAM".
constexpr uint8_t U = 0x55;  // ie_ip_written untouched
constexpr uint8_t Z = 0x00;
constexpr uint8_t F = 0xFF;

// A case starts from the reset state plus its setup cells. The first of bytes is the opcode, at is
// where it is placed, and pc, cycles and ie_ip are the state after one instruction. A byte missing
// from expect must keep its value.
struct OpCase {
  std::string name;
  uint16_t at;
  std::vector<uint8_t> bytes;
  std::vector<Cell> setup;
  std::vector<Cell> expect;  // every byte that changes
  uint16_t pc;
  uint32_t cycles;
  uint8_t ie_ip;
};

// Returns the start of the space, so the caller indexes it with the cell's address; K takes the
// default branch.
uint8_t* store_of(processor& p, Space s) {
  switch (s) {
    case Space::I: return p.internal_data.data;
    case Space::S: return p.sfr.data;
    case Space::X: return p.external_data.data;
    default: return p.code.data;
  }
}

// Many cases lean on reset values instead of setting them up: SP is 0x07, so the first push lands
// at 0x08, and the ports read 0xFF. A change to the reset state would therefore show up here as
// well.
std::vector<OpCase> build_cases() {
  std::vector<OpCase> c;
  auto add = [&](OpCase k) { c.push_back(std::move(k)); };

  // --- No-ops.
  add({"NOP", 0x0100, {0x00}, {}, {}, 0x0101, 1, U});
  add({"A5 reserved", 0x0100, {0xA5}, {}, {}, 0x0101, 1, U});

  // --- AJMP / ACALL: page from pc + 2.
  for (int page = 0; page < 8; ++page) {
    // The page number sits in the top three opcode bits: page 3 gives opcode 0x61 and, with
    // operand 0x10, the target 0x0310.
    const uint8_t op = static_cast<uint8_t>(page << 5 | 0x01);
    add({"AJMP page " + std::to_string(page), 0x0100, {op, 0x10}, {}, {}, static_cast<uint16_t>(page << 8 | 0x10), 2, U});
    const uint8_t call = static_cast<uint8_t>(page << 5 | 0x11);
    // The return address 0x0102 is pushed low byte first, to 0x08 and then 0x09.
    add({"ACALL page " + std::to_string(page), 0x0100, {call, 0x20}, {},
         {I(0x08, 0x02), I(0x09, 0x01), S(kSP, 0x09)}, static_cast<uint16_t>(page << 8 | 0x20), 2, Z});
  }
  // pc + 2 is 0x0801, already in the next 2K block, so page 1 with 0x34 gives 0x0934. Taking the
  // block from the opcode's own address would give 0x0134.
  add({"AJMP page from pc+2", 0x07FF, {0x21, 0x34}, {}, {}, 0x0934, 2, U});
  add({"ACALL page from pc+2", 0x07FF, {0x31, 0x34}, {}, {I(0x08, 0x01), I(0x09, 0x08), S(kSP, 0x09)}, 0x0934, 2, Z});

  // --- Long jumps, calls, returns.
  add({"LJMP", 0x0100, {0x02, 0x12, 0x34}, {}, {}, 0x1234, 2, U});
  add({"LCALL", 0x1000, {0x12, 0x20, 0x00}, {}, {I(0x08, 0x03), I(0x09, 0x10), S(kSP, 0x09)}, 0x2000, 2, Z});
  add({"RET", 0x0100, {0x22}, {S(kSP, 0x09), I(0x09, 0x12), I(0x08, 0x34)}, {S(kSP, 0x07)}, 0x1234, 2, Z});
  // TCON is filled with 0xAA to show that RETI leaves it alone when no interrupt is being served;
  // otherwise it acts like RET here.
  add({"RETI nothing in service", 0x0100, {0x32}, {S(kSP, 0x09), I(0x09, 0x12), I(0x08, 0x34), S(kTCON, 0xAA)},
       {S(kSP, 0x07)}, 0x1234, 2, Z});
  // 0x10F8 + 0x10 = 0x1108: the sum must carry into the high byte.
  add({"JMP @A+DPTR", 0x0100, {0x73}, {S(kDPH, 0x10), S(kDPL, 0xF8), S(kA, 0x10)}, {}, 0x1108, 2, U});
  add({"JMP @A+DPTR wraps", 0x0100, {0x73}, {S(kDPH, 0xFF), S(kDPL, 0xFF), S(kA, 0x02)}, {}, 0x0001, 2, U});

  // --- Relative jumps, both ways.
  add({"SJMP to itself", 0x0200, {0x80, 0xFE}, {}, {}, 0x0200, 2, U});
  add({"SJMP +127", 0x0200, {0x80, 0x7F}, {}, {}, 0x0281, 2, U});
  add({"SJMP -128", 0x0200, {0x80, 0x80}, {}, {}, 0x0182, 2, U});
  // Offsets count from the following instruction: 0x0002 - 0x10 wraps to 0xFFF2.
  add({"SJMP wraps below 0", 0x0000, {0x80, 0xF0}, {}, {}, 0xFFF2, 2, U});
  add({"JC taken", 0x0100, {0x40, 0x10}, {S(kPSW, 0x80)}, {}, 0x0112, 2, U});
  add({"JC not taken", 0x0100, {0x40, 0x10}, {}, {}, 0x0102, 2, U});
  add({"JNC taken back", 0x0100, {0x50, 0xF0}, {}, {}, 0x00F2, 2, U});
  add({"JNC not taken", 0x0100, {0x50, 0xF0}, {S(kPSW, 0x80)}, {}, 0x0102, 2, U});
  add({"JZ taken", 0x0100, {0x60, 0x05}, {}, {}, 0x0107, 2, U});
  add({"JZ not taken", 0x0100, {0x60, 0x05}, {S(kA, 0x01)}, {}, 0x0102, 2, U});
  add({"JNZ taken", 0x0100, {0x70, 0xFE}, {S(kA, 0x01)}, {}, 0x0100, 2, U});
  add({"JNZ not taken", 0x0100, {0x70, 0xFE}, {}, {}, 0x0102, 2, U});
  // Bit addresses below 0x80 map to bytes from 0x20 up: 0x21 is byte 0x20 + 4, bit 1. The offset
  // 0xFB is -5, so 0x0103 becomes 0x00FE.
  add({"JB RAM bit set, backward", 0x0100, {0x20, 0x21, 0xFB}, {I(0x24, 0x02)}, {}, 0x00FE, 2, U});
  // Every bit but the tested one is set, so a wrong mask would jump.
  add({"JB not set", 0x0100, {0x20, 0x21, 0xFB}, {I(0x24, 0xFD)}, {}, 0x0103, 2, U});
  // From 0x80 up, the low three bits of a bit address pick the bit and the rest is the SFR
  // address: 0xE7 is bit 7 of 0xE0, the accumulator.
  add({"JB SFR bit", 0x0100, {0x20, 0xE7, 0x10}, {S(kA, 0x80)}, {}, 0x0113, 2, U});
  add({"JNB clear, forward", 0x0100, {0x30, 0x90, 0x10}, {S(kP1, 0xFE)}, {}, 0x0113, 2, U});
  // No set-up is needed, as P1 is 0xFF after reset and its bit 0 is therefore set.
  add({"JNB set", 0x0100, {0x30, 0x90, 0x10}, {}, {}, 0x0103, 2, U});
  add({"JBC RAM bit set", 0x0100, {0x10, 0x20, 0x05}, {I(0x24, 0x81)}, {I(0x24, 0x80)}, 0x0108, 2, U});
  add({"JBC not set", 0x0100, {0x10, 0x20, 0x05}, {I(0x24, 0x80)}, {}, 0x0103, 2, U});
  // 0x8D is bit 5 of TCON at 0x88, so 0x30 becomes 0x10. Clearing an SFR bit touches
  // ie_ip_written, while the RAM bit above leaves it alone.
  add({"JBC SFR bit clears TF0", 0x0100, {0x10, 0x8D, 0xFD}, {S(kTCON, 0x30)}, {S(kTCON, 0x10)}, 0x0100, 2, Z});

  // --- CJNE: jump on difference, CY on less-than, written either way.
  add({"CJNE A,# less", 0x0100, {0xB4, 0x10, 0x05}, {S(kA, 0x05)}, {S(kPSW, 0x80)}, 0x0108, 2, Z});
  add({"CJNE A,# equal clears CY", 0x0100, {0xB4, 0x10, 0x05}, {S(kA, 0x10), S(kPSW, 0x80)}, {S(kPSW, 0x00)}, 0x0103, 2, Z});
  // CY was clear and stays clear, yet Z is expected, because the flag is written whatever the
  // comparison gives.
  add({"CJNE A,# greater", 0x0100, {0xB4, 0x10, 0xFD}, {S(kA, 0x11)}, {}, 0x0100, 2, Z});
  add({"CJNE A,direct", 0x0100, {0xB5, 0x30, 0x02}, {S(kA, 0x01), I(0x30, 0x02)}, {S(kPSW, 0x80)}, 0x0105, 2, Z});
  add({"CJNE A,direct SFR", 0x0100, {0xB5, 0x90, 0x02}, {S(kA, 0xFF)}, {}, 0x0103, 2, Z});
  add({"CJNE @R0,#", 0x0100, {0xB6, 0x40, 0x02}, {I(0x00, 0x30), I(0x30, 0x41)}, {}, 0x0105, 2, Z});
  // An indirect address above 0x80 is served by internal byte 0, so R1 = 0x90 reads the 0x40
  // planted there and the comparison is equal. Address 0x80 itself is a byte of its own, as the
  // MOV cases at 0x80 show.
  add({"CJNE @R1,# above 0x80", 0x0100, {0xB7, 0x40, 0x02}, {I(0x01, 0x90), I(0x00, 0x40)}, {}, 0x0103, 2, Z});
  for (int n = 0; n < 8; ++n) {
    // PSW 0x08 selects bank 1, so Rn is at 0x08 + n. Each n is less than 0x20, so CY joins the
    // bank bit and PSW ends as 0x88.
    add({"CJNE R" + std::to_string(n) + ",#", 0x0100, {static_cast<uint8_t>(0xB8 + n), 0x20, 0x10},
         {S(kPSW, 0x08), I(static_cast<uint16_t>(0x08 + n), static_cast<uint8_t>(n))}, {S(kPSW, 0x88)}, 0x0113, 2, Z});
  }

  // --- DJNZ.
  add({"DJNZ direct loops", 0x0100, {0xD5, 0x30, 0xFE}, {I(0x30, 0x02)}, {I(0x30, 0x01)}, 0x0101, 2, Z});
  add({"DJNZ direct falls through", 0x0100, {0xD5, 0x30, 0xFE}, {I(0x30, 0x01)}, {I(0x30, 0x00)}, 0x0103, 2, Z});
  // B starts at 0, and the decrement wraps to 0xFF; that is not zero, so the jump is taken to
  // 0x0103 + 0x10.
  add({"DJNZ direct SFR", 0x0100, {0xD5, kB, 0x10}, {}, {S(kB, 0xFF)}, 0x0113, 2, Z});
  for (int n = 0; n < 8; ++n) {
    const uint16_t r = static_cast<uint16_t>(0x10 + n);  // bank 2
    // The register form leaves ie_ip_written untouched, unlike the direct form above, which writes
    // it even when the operand is RAM.
    add({"DJNZ R" + std::to_string(n) + " from 0 jumps", 0x0100, {static_cast<uint8_t>(0xD8 + n), 0xFE},
         {S(kPSW, 0x10)}, {I(r, 0xFF)}, 0x0100, 2, U});
  }
  add({"DJNZ R2 from 1 falls through", 0x0100, {0xDA, 0xFE}, {I(0x02, 0x01)}, {I(0x02, 0x00)}, 0x0102, 2, U});

  // --- Bit operations.
  add({"CLR C", 0x0100, {0xC3}, {S(kPSW, 0x81)}, {S(kPSW, 0x01)}, 0x0101, 1, Z});
  add({"CLR bit RAM", 0x0100, {0xC2, 0x7F}, {I(0x2F, 0xFF)}, {I(0x2F, 0x7F)}, 0x0102, 1, U});
  add({"CLR bit IE", 0x0100, {0xC2, 0xAF}, {S(kIE, 0x81)}, {S(kIE, 0x01)}, 0x0102, 1, F});
  add({"SETB C", 0x0100, {0xD3}, {}, {S(kPSW, 0x80)}, 0x0101, 1, Z});
  add({"SETB EA", 0x0100, {0xD2, 0xAF}, {}, {S(kIE, 0x80)}, 0x0102, 1, F});
  add({"SETB bit RAM", 0x0100, {0xD2, 0x00}, {}, {I(0x20, 0x01)}, 0x0102, 1, U});
  // 0xBC is bit 4 of IP at 0xB8, giving 0x10; bit writes to IP are marked just like those to IE.
  add({"SETB bit IP", 0x0100, {0xD2, 0xBC}, {}, {S(kIP, 0x10)}, 0x0102, 1, F});
  add({"CPL C sets", 0x0100, {0xB3}, {}, {S(kPSW, 0x80)}, 0x0101, 1, Z});
  add({"CPL C clears", 0x0100, {0xB3}, {S(kPSW, 0x80)}, {S(kPSW, 0x00)}, 0x0101, 1, Z});
  add({"CPL bit", 0x0100, {0xB2, 0x93}, {}, {S(kP1, 0xF7)}, 0x0102, 1, Z});
  add({"CPL bit RAM", 0x0100, {0xB2, 0x09}, {}, {I(0x21, 0x02)}, 0x0102, 1, U});
  add({"ANL C,bit clear", 0x0100, {0x82, 0x00}, {S(kPSW, 0x80)}, {S(kPSW, 0x00)}, 0x0102, 2, Z});
  // With the bit set the result is the old CY, and PSW is not written at all, which only
  // ie_ip_written can reveal.
  add({"ANL C,bit set: no write", 0x0100, {0x82, 0x00}, {S(kPSW, 0x80), I(0x20, 0x01)}, {}, 0x0102, 2, U});
  add({"ANL C,/bit set", 0x0100, {0xB0, 0x00}, {S(kPSW, 0x80), I(0x20, 0x01)}, {S(kPSW, 0x00)}, 0x0102, 2, Z});
  // Here CY also keeps its value, but PSW is written again, so Z is expected although no byte
  // changes. The plain ANL above skips that write.
  add({"ANL C,/bit clear rewrites CY", 0x0100, {0xB0, 0x00}, {S(kPSW, 0x80)}, {}, 0x0102, 2, Z});
  add({"ORL C,bit set", 0x0100, {0x72, 0x00}, {I(0x20, 0x01)}, {S(kPSW, 0x80)}, 0x0102, 2, Z});
  add({"ORL C,bit clear: no write", 0x0100, {0x72, 0x00}, {}, {}, 0x0102, 2, U});
  add({"ORL C,/bit clear", 0x0100, {0xA0, 0x00}, {}, {S(kPSW, 0x80)}, 0x0102, 2, Z});
  add({"ORL C,/bit set: no write", 0x0100, {0xA0, 0x00}, {I(0x20, 0x01)}, {}, 0x0102, 2, U});
  add({"MOV C,bit set", 0x0100, {0xA2, 0x97}, {}, {S(kPSW, 0x80)}, 0x0102, 1, Z});
  add({"MOV C,bit clear", 0x0100, {0xA2, 0x00}, {S(kPSW, 0x80)}, {S(kPSW, 0x00)}, 0x0102, 1, Z});
  add({"MOV bit,C RAM", 0x0100, {0x92, 0x03}, {S(kPSW, 0x80)}, {I(0x20, 0x08)}, 0x0102, 2, U});
  add({"MOV bit,C SFR", 0x0100, {0x92, 0x90}, {}, {S(kP1, 0xFE)}, 0x0102, 2, Z});

  // --- MOV.
  add({"MOV A,#", 0x0100, {0x74, 0x5A}, {}, {S(kA, 0x5A)}, 0x0102, 1, Z});
  add({"MOV direct,# IE", 0x0100, {0x75, kIE, 0x81}, {}, {S(kIE, 0x81)}, 0x0103, 2, F});
  add({"MOV direct,# RAM", 0x0100, {0x75, 0x30, 0x81}, {}, {I(0x30, 0x81)}, 0x0103, 2, Z});
  add({"MOV @R0,#", 0x0100, {0x76, 0x99}, {I(0x00, 0x30)}, {I(0x30, 0x99)}, 0x0102, 1, U});
  add({"MOV @R1,# at 0x80", 0x0100, {0x77, 0x99}, {I(0x01, 0x80)}, {I(0x80, 0x99)}, 0x0102, 1, U});
  for (int n = 0; n < 8; ++n) {
    add({"MOV R" + std::to_string(n) + ",# bank 3", 0x0100, {static_cast<uint8_t>(0x78 + n), static_cast<uint8_t>(0xA0 + n)},
         {S(kPSW, 0x18)}, {I(static_cast<uint16_t>(0x18 + n), static_cast<uint8_t>(0xA0 + n))}, 0x0102, 1, U});
  }
  // The source address comes first in the encoding: 0x30 is read and 0x20 is written.
  add({"MOV direct,direct", 0x0100, {0x85, 0x30, 0x20}, {I(0x30, 0x42)}, {I(0x20, 0x42)}, 0x0103, 2, Z});
  add({"MOV direct,direct to IP", 0x0100, {0x85, 0x30, kIP}, {I(0x30, 0x02)}, {S(kIP, 0x02)}, 0x0103, 2, F});
  add({"MOV direct,@R0", 0x0100, {0x86, 0x40}, {I(0x00, 0x30), I(0x30, 0x11)}, {I(0x40, 0x11)}, 0x0102, 2, Z});
  // R1 = 0xC0 is above 0x80, so the value comes from internal byte 0.
  add({"MOV direct,@R1 above 0x80", 0x0100, {0x87, kP1}, {I(0x01, 0xC0), I(0x00, 0x22)}, {S(kP1, 0x22)}, 0x0102, 2, Z});
  for (int n = 0; n < 8; ++n) {
    add({"MOV direct,R" + std::to_string(n), 0x0100, {static_cast<uint8_t>(0x88 + n), 0x40},
         {S(kPSW, 0x08), I(static_cast<uint16_t>(0x08 + n), static_cast<uint8_t>(0x30 + n))},
         {I(0x40, static_cast<uint8_t>(0x30 + n))}, 0x0102, 2, Z});
  }
  add({"MOV DPTR,#", 0x0100, {0x90, 0x12, 0x34}, {}, {S(kDPH, 0x12), S(kDPL, 0x34)}, 0x0103, 2, Z});
  add({"MOV @R0,direct", 0x0100, {0xA6, kP1}, {I(0x00, 0x30)}, {I(0x30, 0xFF)}, 0x0102, 2, U});
  add({"MOV @R1,direct at 0x80", 0x0100, {0xA7, 0x30}, {I(0x01, 0x80), I(0x30, 0x66)}, {I(0x80, 0x66)}, 0x0102, 2, U});
  for (int n = 0; n < 8; ++n) {
    add({"MOV R" + std::to_string(n) + ",direct", 0x0100, {static_cast<uint8_t>(0xA8 + n), 0x40},
         {S(kPSW, 0x08), I(0x40, static_cast<uint8_t>(0x70 + n))},
         {I(static_cast<uint16_t>(0x08 + n), static_cast<uint8_t>(0x70 + n))}, 0x0102, 2, U});
  }
  add({"MOV A,direct RAM 7F", 0x0100, {0xE5, 0x7F}, {I(0x7F, 0x12)}, {S(kA, 0x12)}, 0x0102, 1, Z});
  // A direct address of 0x80 means P0, not internal byte 0x80; the 0x12 planted there would expose
  // a mix-up.
  add({"MOV A,direct P0", 0x0100, {0xE5, 0x80}, {I(0x80, 0x12)}, {S(kA, 0xFF)}, 0x0102, 1, Z});
  add({"MOV A,@R0 at 0x80", 0x0100, {0xE6}, {I(0x00, 0x80), I(0x80, 0x34)}, {S(kA, 0x34)}, 0x0101, 1, Z});
  add({"MOV A,@R1 above 0x80", 0x0100, {0xE7}, {I(0x01, 0x81), I(0x00, 0x35)}, {S(kA, 0x35)}, 0x0101, 1, Z});
  for (int n = 0; n < 8; ++n) {
    add({"MOV A,R" + std::to_string(n), 0x0100, {static_cast<uint8_t>(0xE8 + n)},
         {S(kPSW, 0x10), I(static_cast<uint16_t>(0x10 + n), static_cast<uint8_t>(0x50 + n))},
         {S(kA, static_cast<uint8_t>(0x50 + n))}, 0x0101, 1, Z});
  }
  add({"MOV direct,A", 0x0100, {0xF5, 0x30}, {S(kA, 0x77)}, {I(0x30, 0x77)}, 0x0102, 1, Z});
  add({"MOV IE,A", 0x0100, {0xF5, kIE}, {S(kA, 0x77)}, {S(kIE, 0x77)}, 0x0102, 1, F});
  // Bank 1 keeps R0 at 0x08, away from internal byte 0, where an address above 0x80 would land.
  add({"MOV @R0,A at 0x80", 0x0100, {0xF6}, {S(kPSW, 0x08), I(0x08, 0x80), S(kA, 0x21)}, {I(0x80, 0x21)}, 0x0101, 1, U});
  add({"MOV @R1,A above 0x80", 0x0100, {0xF7}, {S(kPSW, 0x08), I(0x09, 0xC0), S(kA, 0x21)}, {I(0x00, 0x21)}, 0x0101, 1, U});
  for (int n = 0; n < 8; ++n) {
    add({"MOV R" + std::to_string(n) + ",A", 0x0100, {static_cast<uint8_t>(0xF8 + n)}, {S(kPSW, 0x08), S(kA, 0x3C)},
         {I(static_cast<uint16_t>(0x08 + n), 0x3C)}, 0x0101, 1, U});
  }

  // --- MOVC / MOVX with their port side effects.
  add({"MOVC A,@A+PC", 0x0100, {0x83}, {S(kA, 0x10), K(0x0111, 0xC3)}, {S(kA, 0xC3)}, 0x0101, 2, Z});
  // The byte is fetched from DPTR + A = 0x1235, but the ports receive DPTR itself, 0x12 and 0x34,
  // without A added.
  add({"MOVC A,@A+DPTR sets P2 P1", 0x0100, {0x93}, {S(kDPH, 0x12), S(kDPL, 0x34), S(kA, 0x01), K(0x1235, 0x9C)},
       {S(kA, 0x9C), S(kP2, 0x12), S(kP1, 0x34)}, 0x0101, 2, Z});
  add({"MOVX A,@DPTR sets P2 P1", 0x0100, {0xE0}, {S(kDPH, 0x12), S(kDPL, 0x34), X(0x1234, 0x5A)},
       {S(kA, 0x5A), S(kP2, 0x12), S(kP1, 0x34)}, 0x0101, 2, Z});
  // The same two port bytes change as in the read, but ie_ip_written stays as planted.
  add({"MOVX @DPTR,A sets P2 P1 raw", 0x0100, {0xF0}, {S(kDPH, 0x12), S(kDPL, 0x34), S(kA, 0x99)},
       {X(0x1234, 0x99), S(kP2, 0x12), S(kP1, 0x34)}, 0x0101, 2, U});
  // P2 supplies the high address byte and R0 the low one: 0x40 and 0x05 make 0x4005.
  add({"MOVX A,@R0", 0x0100, {0xE2}, {S(kP2, 0x40), I(0x00, 0x05), X(0x4005, 0x77)}, {S(kA, 0x77)}, 0x0101, 2, Z});
  add({"MOVX A,@R1", 0x0100, {0xE3}, {S(kP2, 0x40), I(0x01, 0x05), X(0x4005, 0x77)}, {S(kA, 0x77)}, 0x0101, 2, Z});
  add({"MOVX @R0,A", 0x0100, {0xF2}, {S(kP2, 0x41), I(0x00, 0x06), S(kA, 0x88)}, {X(0x4106, 0x88)}, 0x0101, 2, U});
  // P2 is not set up, so its reset value 0xFF becomes the high address byte.
  add({"MOVX @R1,A", 0x0100, {0xF3}, {I(0x01, 0x06), S(kA, 0x88)}, {X(0xFF06, 0x88)}, 0x0101, 2, U});

  // --- Stack.
  add({"PUSH ACC", 0x0100, {0xC0, kA}, {S(kA, 0x12)}, {S(kSP, 0x08), I(0x08, 0x12)}, 0x0102, 2, Z});
  // SP is incremented before the operand is read, so the byte stored at 0x08 is 0x08 and not the
  // old 0x07.
  add({"PUSH SP pushes incremented", 0x0100, {0xC0, kSP}, {}, {S(kSP, 0x08), I(0x08, 0x08)}, 0x0102, 2, Z});
  // SP goes on to 0x81 while the byte lands at internal address 0, the same rule as for indirect
  // addresses above 0x80.
  add({"PUSH past 0x80 lands on 0", 0x0100, {0xC0, 0x30}, {S(kSP, 0x80), I(0x30, 0x44)}, {S(kSP, 0x81), I(0x00, 0x44)}, 0x0102, 2, Z});
  add({"POP direct", 0x0100, {0xD0, 0x30}, {S(kSP, 0x08), I(0x08, 0x20)}, {S(kSP, 0x07), I(0x30, 0x20)}, 0x0102, 2, Z});
  // The popped 0x20 replaces SP first and the decrement follows, leaving 0x1F. Swapping the two
  // steps would leave 0x20.
  add({"POP SP", 0x0100, {0xD0, kSP}, {S(kSP, 0x08), I(0x08, 0x20)}, {S(kSP, 0x1F)}, 0x0102, 2, Z});

  // --- Exchange.
  add({"XCH A,direct", 0x0100, {0xC5, 0x30}, {S(kA, 0x12), I(0x30, 0x34)}, {S(kA, 0x34), I(0x30, 0x12)}, 0x0102, 1, Z});
  add({"XCH A,IE", 0x0100, {0xC5, kIE}, {S(kA, 0x12)}, {S(kA, 0x00), S(kIE, 0x12)}, 0x0102, 1, F});
  add({"XCH A,@R0", 0x0100, {0xC6}, {I(0x00, 0x30), S(kA, 0x12), I(0x30, 0x34)}, {S(kA, 0x34), I(0x30, 0x12)}, 0x0101, 1, Z});
  add({"XCH A,@R1", 0x0100, {0xC7}, {I(0x01, 0x30), S(kA, 0x12), I(0x30, 0x34)}, {S(kA, 0x34), I(0x30, 0x12)}, 0x0101, 1, Z});
  for (int n = 0; n < 8; ++n) {
    add({"XCH A,R" + std::to_string(n), 0x0100, {static_cast<uint8_t>(0xC8 + n)},
         {S(kPSW, 0x18), S(kA, 0x12), I(static_cast<uint16_t>(0x18 + n), 0x34)},
         {S(kA, 0x34), I(static_cast<uint16_t>(0x18 + n), 0x12)}, 0x0101, 1, Z});
  }
  // Only the low nibbles trade places: 0x36 and 0x75 become 0x35 and 0x76.
  add({"XCHD A,@R0", 0x0100, {0xD6}, {I(0x00, 0x30), S(kA, 0x36), I(0x30, 0x75)}, {S(kA, 0x35), I(0x30, 0x76)}, 0x0101, 1, Z});
  add({"XCHD A,@R1", 0x0100, {0xD7}, {I(0x01, 0x30), S(kA, 0xAF), I(0x30, 0x51)}, {S(kA, 0xA1), I(0x30, 0x5F)}, 0x0101, 1, Z});

  // --- ADD / ADDC / SUBB flag cases (all operand routes below).
  add({"ADD FF+01", 0x0100, {0x24, 0x01}, {S(kA, 0xFF)}, {S(kA, 0x00), S(kPSW, 0xC0)}, 0x0102, 1, Z});
  // 0x44 is AC plus OV: the low nibble carries and the signed result overflows, but there is no
  // carry out of bit 7.
  add({"ADD 7F+01", 0x0100, {0x24, 0x01}, {S(kA, 0x7F)}, {S(kA, 0x80), S(kPSW, 0x44)}, 0x0102, 1, Z});
  add({"ADD 80+80", 0x0100, {0x24, 0x80}, {S(kA, 0x80)}, {S(kA, 0x00), S(kPSW, 0x84)}, 0x0102, 1, Z});
  // 0xC5 has CY, AC, OV and bit 0 set; the addition clears the first three and leaves bit 0, as P
  // is not recomputed here.
  add({"ADD clears flags, keeps P", 0x0100, {0x24, 0x01}, {S(kA, 0x01), S(kPSW, 0xC5)}, {S(kA, 0x02), S(kPSW, 0x01)}, 0x0102, 1, Z});
  add({"ADDC 10+FF+1", 0x0100, {0x34, 0xFF}, {S(kA, 0x10), S(kPSW, 0x80)}, {S(kA, 0x10), S(kPSW, 0xC0)}, 0x0102, 1, Z});
  add({"ADDC 7F+00+1", 0x0100, {0x34, 0x00}, {S(kA, 0x7F), S(kPSW, 0x80)}, {S(kA, 0x80), S(kPSW, 0x44)}, 0x0102, 1, Z});
  add({"SUBB 00-01", 0x0100, {0x94, 0x01}, {}, {S(kA, 0xFF), S(kPSW, 0xC0)}, 0x0102, 1, Z});
  add({"SUBB 80-01", 0x0100, {0x94, 0x01}, {S(kA, 0x80)}, {S(kA, 0x7F), S(kPSW, 0x44)}, 0x0102, 1, Z});
  // 0x05 - 0xFF - 1 is -251, which is 0x05 again modulo 256, so only CY and AC show that a borrow
  // took place.
  add({"SUBB 05-FF-1", 0x0100, {0x94, 0xFF}, {S(kA, 0x05), S(kPSW, 0x80)}, {S(kA, 0x05), S(kPSW, 0xC0)}, 0x0102, 1, Z});
  {
    // These rows run one calculation through each operand form. The opcode is base + 4 for
    // immediate, + 5 for direct, + 6 and + 7 for indirect and + 8 onward for R0 to R7. The values
    // produce AC without CY or OV: 0x0E + 0x03 = 0x11.
    struct Family {
      uint8_t base;
      const char* name;
      uint8_t a, v, carry, result, psw;
    } families[] = {{0x20, "ADD", 0x0E, 0x03, 0, 0x11, 0x40}, {0x30, "ADDC", 0x0E, 0x03, 1, 0x12, 0x40},
                    {0x90, "SUBB", 0x10, 0x01, 1, 0x0E, 0x40}};
    for (const Family& f : families) {
      // Where the row has a carry in, CY is set beforehand and must be gone afterwards: 0x10 -
      // 0x01 - 1 = 0x0E borrows only from the high nibble.
      const uint8_t psw0 = f.carry ? 0x80 : 0x00;
      add({std::string(f.name) + " A,#", 0x0100, {static_cast<uint8_t>(f.base + 4), f.v}, {S(kA, f.a), S(kPSW, psw0)},
           {S(kA, f.result), S(kPSW, f.psw)}, 0x0102, 1, Z});
      add({std::string(f.name) + " A,direct", 0x0100, {static_cast<uint8_t>(f.base + 5), 0x30},
           {S(kA, f.a), S(kPSW, psw0), I(0x30, f.v)}, {S(kA, f.result), S(kPSW, f.psw)}, 0x0102, 1, Z});
      for (int i = 0; i < 2; ++i) {
        // Bank 1 is selected here and bank 2 in the register loop below, so the bank bits are
        // merged into both the initial and the expected PSW.
        add({std::string(f.name) + " A,@R" + std::to_string(i), 0x0100, {static_cast<uint8_t>(f.base + 6 + i)},
             {S(kA, f.a), S(kPSW, static_cast<uint8_t>(psw0 | 0x08)), I(static_cast<uint16_t>(0x08 + i), 0x30), I(0x30, f.v)},
             {S(kA, f.result), S(kPSW, static_cast<uint8_t>(f.psw | 0x08))}, 0x0101, 1, Z});
      }
      for (int n = 0; n < 8; ++n) {
        add({std::string(f.name) + " A,R" + std::to_string(n), 0x0100, {static_cast<uint8_t>(f.base + 8 + n)},
             {S(kA, f.a), S(kPSW, static_cast<uint8_t>(psw0 | 0x10)), I(static_cast<uint16_t>(0x10 + n), f.v)},
             {S(kA, f.result), S(kPSW, static_cast<uint8_t>(f.psw | 0x10))}, 0x0101, 1, Z});
      }
    }
  }

  // --- INC / DEC: no flags.
  add({"INC A wraps, no flag", 0x0100, {0x04}, {S(kA, 0xFF)}, {S(kA, 0x00)}, 0x0101, 1, Z});
  add({"DEC A wraps", 0x0100, {0x14}, {}, {S(kA, 0xFF)}, 0x0101, 1, Z});
  add({"INC direct", 0x0100, {0x05, 0x30}, {I(0x30, 0x7F)}, {I(0x30, 0x80)}, 0x0102, 1, Z});
  add({"INC IE", 0x0100, {0x05, kIE}, {}, {S(kIE, 0x01)}, 0x0102, 1, F});
  add({"DEC direct", 0x0100, {0x15, 0x30}, {}, {I(0x30, 0xFF)}, 0x0102, 1, Z});
  add({"INC @R0 changes the byte, not R0", 0x0100, {0x06}, {I(0x00, 0x30), I(0x30, 0x05)}, {I(0x30, 0x06)}, 0x0101, 1, U});
  add({"INC @R1", 0x0100, {0x07}, {I(0x01, 0x80)}, {I(0x80, 0x01)}, 0x0101, 1, U});
  add({"DEC @R0", 0x0100, {0x16}, {I(0x00, 0x30)}, {I(0x30, 0xFF)}, 0x0101, 1, U});
  add({"DEC @R1", 0x0100, {0x17}, {I(0x01, 0x30), I(0x30, 0x10)}, {I(0x30, 0x0F)}, 0x0101, 1, U});
  for (int n = 0; n < 8; ++n) {
    // Internal address of Rn in bank 1. It equals the INC opcode only by coincidence.
    const uint16_t r = static_cast<uint16_t>(0x08 + n);
    add({"INC R" + std::to_string(n), 0x0100, {static_cast<uint8_t>(0x08 + n)}, {S(kPSW, 0x08), I(r, 0xFF)}, {I(r, 0x00)}, 0x0101, 1, U});
    add({"DEC R" + std::to_string(n), 0x0100, {static_cast<uint8_t>(0x18 + n)}, {S(kPSW, 0x08), I(r, 0x10)}, {I(r, 0x0F)}, 0x0101, 1, U});
  }
  add({"INC DPTR carries", 0x0100, {0xA3}, {S(kDPH, 0x12), S(kDPL, 0xFF)}, {S(kDPH, 0x13), S(kDPL, 0x00)}, 0x0101, 2, Z});
  add({"INC DPTR wraps", 0x0100, {0xA3}, {S(kDPH, 0xFF), S(kDPL, 0xFF)}, {S(kDPH, 0x00), S(kDPL, 0x00)}, 0x0101, 2, Z});

  // --- Logic on bytes.
  {
    struct Family {
      uint8_t base;
      const char* name;
      uint8_t result;  // of 0x3C OP 0x0F
    } families[] = {{0x40, "ORL", 0x3F}, {0x50, "ANL", 0x0C}, {0x60, "XRL", 0x33}};
    for (const Family& f : families) {
      const std::string n = f.name;
      // When memory is the destination the operands are swapped, 0x3C in RAM and 0x0F in A, so a
      // result written to the wrong side is noticed.
      add({n + " direct,A", 0x0100, {static_cast<uint8_t>(f.base + 2), 0x30}, {S(kA, 0x0F), I(0x30, 0x3C)}, {I(0x30, f.result)}, 0x0102, 1, Z});
      add({n + " direct,#", 0x0100, {static_cast<uint8_t>(f.base + 3), 0x30, 0x0F}, {I(0x30, 0x3C)}, {I(0x30, f.result)}, 0x0103, 2, Z});
      add({n + " A,#", 0x0100, {static_cast<uint8_t>(f.base + 4), 0x0F}, {S(kA, 0x3C)}, {S(kA, f.result)}, 0x0102, 1, Z});
      add({n + " A,direct", 0x0100, {static_cast<uint8_t>(f.base + 5), 0x30}, {S(kA, 0x3C), I(0x30, 0x0F)}, {S(kA, f.result)}, 0x0102, 1, Z});
      for (int i = 0; i < 2; ++i) {
        add({n + " A,@R" + std::to_string(i), 0x0100, {static_cast<uint8_t>(f.base + 6 + i)},
             {S(kA, 0x3C), I(static_cast<uint16_t>(i), 0x30), I(0x30, 0x0F)}, {S(kA, f.result)}, 0x0101, 1, Z});
      }
      for (int r = 0; r < 8; ++r) {
        add({n + " A,R" + std::to_string(r), 0x0100, {static_cast<uint8_t>(f.base + 8 + r)},
             {S(kPSW, 0x18), S(kA, 0x3C), I(static_cast<uint16_t>(0x18 + r), 0x0F)}, {S(kA, f.result)}, 0x0101, 1, Z});
      }
    }
  }
  add({"ORL IE,#", 0x0100, {0x43, kIE, 0x80}, {}, {S(kIE, 0x80)}, 0x0103, 2, F});
  // P1 starts at its reset value 0xFF, so the AND leaves exactly A's 0x0F.
  add({"ANL P1,A", 0x0100, {0x52, kP1}, {S(kA, 0x0F)}, {S(kP1, 0x0F)}, 0x0102, 1, Z});

  // --- Accumulator operations.
  add({"CLR A", 0x0100, {0xE4}, {S(kA, 0x12)}, {S(kA, 0x00)}, 0x0101, 1, Z});
  add({"CPL A", 0x0100, {0xF4}, {S(kA, 0x0F)}, {S(kA, 0xF0)}, 0x0101, 1, Z});
  add({"RL A", 0x0100, {0x23}, {S(kA, 0x81)}, {S(kA, 0x03)}, 0x0101, 1, Z});
  add({"RR A", 0x0100, {0x03}, {S(kA, 0x81)}, {S(kA, 0xC0)}, 0x0101, 1, Z});
  add({"RLC A sets CY", 0x0100, {0x33}, {S(kA, 0x80)}, {S(kA, 0x00), S(kPSW, 0x80)}, 0x0101, 1, Z});
  add({"RLC A old CY in", 0x0100, {0x33}, {S(kA, 0x01), S(kPSW, 0x80)}, {S(kA, 0x03), S(kPSW, 0x00)}, 0x0101, 1, Z});
  add({"RRC A sets CY", 0x0100, {0x13}, {S(kA, 0x01)}, {S(kA, 0x00), S(kPSW, 0x80)}, 0x0101, 1, Z});
  add({"RRC A old CY in", 0x0100, {0x13}, {S(kA, 0x02), S(kPSW, 0x80)}, {S(kA, 0x81), S(kPSW, 0x00)}, 0x0101, 1, Z});
  add({"SWAP A", 0x0100, {0xC4}, {S(kA, 0x36)}, {S(kA, 0x63)}, 0x0101, 1, Z});
  add({"MUL AB overflow", 0x0100, {0xA4}, {S(kA, 0x80), S(kB, 0x02), S(kPSW, 0x80)}, {S(kA, 0x00), S(kB, 0x01), S(kPSW, 0x04)}, 0x0101, 4, Z});
  // 0x10 * 0x0F = 0xF0 fits in A, so B becomes 0 and OV is cleared. CY is cleared too, while AC
  // and bit 0 remain: 0xC5 becomes 0x41.
  add({"MUL AB no overflow clears OV", 0x0100, {0xA4}, {S(kA, 0x10), S(kB, 0x0F), S(kPSW, 0xC5)}, {S(kA, 0xF0), S(kB, 0x00), S(kPSW, 0x41)}, 0x0101, 4, Z});
  add({"DIV AB", 0x0100, {0x84}, {S(kA, 0x17), S(kB, 0x05), S(kPSW, 0x84)}, {S(kA, 0x04), S(kB, 0x03), S(kPSW, 0x00)}, 0x0101, 4, Z});
  // A and B keep their values on a zero divisor; only the flags change, with CY cleared and OV
  // set.
  add({"DIV AB by zero", 0x0100, {0x84}, {S(kA, 0x17), S(kPSW, 0x80)}, {S(kPSW, 0x04)}, 0x0101, 4, Z});
  // The low digit A is over 9, so adding 6 gives 0xA0; now the high digit is over 9, and adding
  // 0x60 gives 0x00 with CY set.
  add({"DA A 9A", 0x0100, {0xD4}, {S(kA, 0x9A)}, {S(kA, 0x00), S(kPSW, 0x80)}, 0x0101, 1, Z});
  add({"DA A with AC", 0x0100, {0xD4}, {S(kA, 0x15), S(kPSW, 0x40)}, {S(kA, 0x1B)}, 0x0101, 1, Z});
  add({"DA A keeps CY", 0x0100, {0xD4}, {S(kA, 0x12), S(kPSW, 0x80)}, {S(kA, 0x72)}, 0x0101, 1, Z});
  // Adding 6 to 0xFA already wraps to 0x00 and sets CY. That CY makes the second step add 0x60,
  // and it must survive that step although 0x00 + 0x60 does not carry.
  add({"DA A FA sets CY in step 1", 0x0100, {0xD4}, {S(kA, 0xFA)}, {S(kA, 0x60), S(kPSW, 0x80)}, 0x0101, 1, Z});
  // With nothing to adjust, neither A nor PSW is written, hence U and not Z.
  add({"DA A no adjust", 0x0100, {0xD4}, {S(kA, 0x45)}, {}, 0x0101, 1, U});
  return c;
}

class OpcodeTable : public ::testing::TestWithParam<OpCase> {};

TEST_P(OpcodeTable, EndsInExpectedState) {
  const OpCase& k = GetParam();
  processor p;
  p.reset();
  uint16_t at = k.at;
  // The instruction is stored before the set-up cells, so a K cell aimed at the same address would
  // replace one of its bytes.
  for (uint8_t b : k.bytes) p.code.data[at++] = b;
  for (const Cell& cell : k.setup) store_of(p, cell.space)[cell.address] = cell.value;

  // The whole expected machine: the state after set-up with the changes applied.
  processor want;
  want.reset();
  for (Space s : {Space::I, Space::S, Space::X, Space::K}) {
    const std::size_t size = (s == Space::I || s == Space::S) ? 256 : 65536;
    // Only the byte arrays are copied, and before p runs, so want holds the prepared state and
    // none of the instruction's effects.
    std::memcpy(store_of(want, s), store_of(p, s), size);
  }
  for (const Cell& cell : k.expect) store_of(want, cell.space)[cell.address] = cell.value;

  p.pc = k.at;
  p.software_clock = 1000;
  // Planted after set-up and just before the run, so whatever the field holds afterwards comes
  // from this one instruction.
  p.sfr.ie_ip_written = 0x55;
  const uint8_t executed = p.instruction_cycle();

  EXPECT_EQ(executed, k.bytes[0]);
  EXPECT_EQ(p.pc, k.pc);
  EXPECT_EQ(p.software_clock, 1000u + k.cycles);
  EXPECT_EQ(p.sfr.ie_ip_written, k.ie_ip);
  // The last history entry must be the address the instruction started at, not the pc it moved to.
  EXPECT_EQ(p.pc_history[kPcHistorySize - 1], k.at);
  for (int a = 0; a < 256; ++a) {
    EXPECT_EQ(p.internal_data.data[a], want.internal_data.data[a]) << "internal " << std::hex << a;
    EXPECT_EQ(p.sfr.data[a], want.sfr.data[a]) << "sfr " << std::hex << a;
  }
  // One comparison covers the whole 64K instead of 65536 separate checks for each case; a failure
  // therefore doesn't tell which address differs.
  EXPECT_EQ(0, std::memcmp(p.external_data.data, want.external_data.data, 65536)) << "external data";
}

// GoogleTest needs unique names of letters, digits and underscores. Replacing punctuation could
// make two names equal, so the index goes in front: "A5 reserved" becomes "1_A5_reserved".
std::string case_name(const ::testing::TestParamInfo<OpCase>& info) {
  std::string name = std::to_string(info.index) + "_";
  // The cast matters because isalnum is undefined for negative char values.
  for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllOpcodes, OpcodeTable, ::testing::ValuesIn(build_cases()), case_name);

// Rebuilds the list and marks each case's first byte, so an opcode whose case is removed fails
// here instead of silently going untested.
TEST(OpcodeTableCoverage, EveryOpcodeHasACase) {
  std::bitset<256> seen;
  for (const OpCase& k : build_cases()) seen.set(k.bytes[0]);
  for (std::size_t op = 0; op < 256; ++op) EXPECT_TRUE(seen.test(op)) << "no case for opcode " << std::hex << op;
}

}  // namespace
// clang-format on
