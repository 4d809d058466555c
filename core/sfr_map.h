// clang-format off
// The one map of the special function registers: address, name, reset
// value, bit names and where the register views show each one. The name
// tables, the reset, the peripherals' wiring, the register views and the
// register dialog are all read from it.
#pragma once

#include <array>
#include <cstdint>

namespace sfr_address {
constexpr uint8_t P0 = 0x80, SP = 0x81, DPL = 0x82, DPH = 0x83, PCON = 0x87;
constexpr uint8_t TCON = 0x88, TMOD = 0x89, TL0 = 0x8A, TL1 = 0x8B, TH0 = 0x8C, TH1 = 0x8D;
constexpr uint8_t P1 = 0x90, SCON = 0x98, SBUF = 0x99, P2 = 0xA0, IE = 0xA8, P3 = 0xB0;
constexpr uint8_t IP = 0xB8, T2CON = 0xC8, T2MOD = 0xC9, RCAP2L = 0xCA, RCAP2H = 0xCB, TL2 = 0xCC;
constexpr uint8_t TH2 = 0xCD, PSW = 0xD0, ACC = 0xE0, B = 0xF0;
}  // namespace sfr_address

struct sfr_info {
  uint8_t address;
  const char* name;
  uint8_t reset_value;
  // Place among the reset's writes (1 first); 0 for a register the reset
  // leaves at the 0x00 of the cleared store.
  uint8_t reset_step;
  // Named in disassembly and logpoint lines; the others show as two digits.
  bool named_in_code;
  // Bit 0 to bit 7 as disassembly names them after "NAME."; none: the
  // bit's number.
  std::array<const char*, 8> bits;
  // The bit view's heading line, bit 7 first; none for a register it leaves out.
  const char* bit_heading;
  // Column and line in the register view and the register dialog.
  uint8_t column, line;
};

namespace sfr_rows {
using namespace sfr_address;
constexpr std::array<const char*, 8> kNumbers = {};

// In the register dialog's order: down the first column, then the second,
// then the third.
inline constexpr sfr_info map[] = {
    {ACC, "ACC", 0x00, 1, true, kNumbers, nullptr, 0, 0},
    {B, "B", 0x00, 2, true, kNumbers, nullptr, 0, 1},
    {SP, "SP", 0x07, 17, true, kNumbers, nullptr, 0, 2},
    {PSW, "PSW", 0x00, 3, true, {"P", nullptr, "OV", "RS0", "RS1", "F0", "AC", "CY"},
     "PSW:    CY   AC   F0  RS1  RS0   OV   --   P", 0, 3},
    {PCON, "PCON", 0x00, 15, true, kNumbers, nullptr, 0, 4},
    {IP, "IP", 0x00, 6, true, {"PX0", "PT0", "PX1", "PT1", "PS", "PT2", nullptr, nullptr},
     "IP:     --  PPC  PT2   PS  PT1  PX1  PT0  PX0 ", 0, 5},
    {IE, "IE", 0x00, 7, true, {"EX0", "ET0", "EX1", "ET1", "ES", "ET2", "0AE", "EA"},
     "IE:     EA   EC  ET2   ES  ET1  EX1  ET0  EX0", 0, 6},
    {DPL, "DPL", 0x00, 5, true, kNumbers, nullptr, 0, 7},
    {DPH, "DPH", 0x00, 4, true, kNumbers, nullptr, 0, 8},
    {SCON, "SCON", 0x00, 14, true, {"RI", "TI", "RB8", "TB8", "REN", "SM2", "SM1", "SM0"},
     "SCON:  SM0  SM1  SM2  REN  TB8  RB8   TI   RI", 0, 10},
    {SBUF, "SBUF", 0x00, 0, true, kNumbers, nullptr, 0, 11},
    {TL0, "TL0", 0x00, 11, true, kNumbers, nullptr, 1, 0},
    {TH0, "TH0", 0x00, 10, true, kNumbers, nullptr, 1, 1},
    {TL1, "TL1", 0x00, 13, true, kNumbers, nullptr, 1, 2},
    {TH1, "TH1", 0x00, 12, true, kNumbers, nullptr, 1, 3},
    {TL2, "TL2", 0x00, 0, false, kNumbers, nullptr, 1, 4},
    {TH2, "TH2", 0x00, 0, false, kNumbers, nullptr, 1, 5},
    {RCAP2L, "RCAP2L", 0x00, 0, false, kNumbers, nullptr, 1, 6},
    {RCAP2H, "RCAP2H", 0x00, 0, false, kNumbers, nullptr, 1, 7},
    {TCON, "TCON", 0x00, 9, true, {"IT0", "IE0", "IT1", "IE1", "TR0", "TF0", "TR1", "TF1"},
     "TCON:  TF1  TR1  TF0  TR0  IE1  IT1  IE0  IT0 ", 1, 8},
    {TMOD, "TMOD", 0x00, 8, true, kNumbers, "TMOD:  GATE C/T   M1   M0  GATE C/T   M1   M0  ", 1, 9},
    {T2CON, "T2CON", 0x00, 0, false, kNumbers, "T2CON: TF2  EXF2 RCLK TCLK EXEN TR2  C/T2 CP/RL", 1, 10},
    {T2MOD, "T2MOD", 0x00, 0, false, kNumbers, "T2MOD:  --   --   --   --   --   --  T2OE DCEN", 1, 11},
    {P0, "P0", 0xFF, 16, true, kNumbers, "P0:    AD7  AD6  AD5  AD4  AD3  AD2  AD1  AD0", 2, 0},
    {P1, "P1", 0xFF, 18, true, kNumbers, "P1:    CEX7 CEX6 CEX5 CEX4 CEX3 ECI  T2EX  T2", 2, 1},
    {P2, "P2", 0xFF, 19, true, kNumbers, "P2:    A15  A14  A13  A12  A11  A10   A9   A8", 2, 2},
    {P3, "P3", 0xFF, 20, true, kNumbers, "P3:     RD   WR   T1   T0  INT1 INT0 TXD  RXD", 2, 3},
};
}  // namespace sfr_rows

inline constexpr const auto& sfr_map = sfr_rows::map;
inline constexpr int kSfrCount = static_cast<int>(std::size(sfr_rows::map));
inline constexpr int kSfrViewLines = 12;

// The map's row of a register, or none.
constexpr const sfr_info* find_sfr(uint8_t address) {
  for (const sfr_info& r : sfr_map)
    if (r.address == address) return &r;
  return nullptr;
}

// The registers the reset writes, in its order.
inline constexpr auto sfr_reset_writes = [] {
  constexpr int n = [] {
    int k = 0;
    for (const sfr_info& r : sfr_map) k += r.reset_step != 0 ? 1 : 0;
    return k;
  }();
  std::array<const sfr_info*, n> order{};
  for (const sfr_info& r : sfr_map)
    if (r.reset_step != 0) order[r.reset_step - 1] = &r;
  return order;
}();
// clang-format on
