#include "views/sfr_box.h"

#include <cstdint>

#include "views/format_text.h"
#include "views/line_page.h"

namespace {

// A row's format and the addresses of its values (a row with fewer than
// three fields ignores the rest).
struct sfr_row {
  const char* format;
  uint8_t a, b, c;
};

const sfr_row kSfrRows[] = {
    {"ACC     %02X      TL0     %02X      P0     %02X", 0xE0, 0x8A, 0x80},
    {"B       %02X      TH0     %02X      P1     %02X", 0xF0, 0x8C, 0x90},
    {"SP      %02X      TL1     %02X      P2     %02X", 0x81, 0x8B, 0xA0},
    {"PSW     %02X      TH1     %02X      P3     %02X", 0xD0, 0x8D, 0xB0},
    {"PCON    %02X      TL2     %02X                 ", 0x87, 0xCC, 0},
    {"IP      %02X      TH2     %02X                 ", 0xB8, 0xCD, 0},
    {"IE      %02X      RCAP2L  %02X                 ", 0xA8, 0xCA, 0},
    {"DPL     %02X      RCAP2H  %02X                 ", 0x82, 0xCB, 0},
    {"DPH     %02X      TCON    %02X                 ", 0x83, 0x88, 0},
    {"                TMOD    %02X                 ", 0x89, 0, 0},
    {"SCON    %02X      T2CON   %02X                 ", 0x98, 0xC8, 0},
    {"SBUF    %02X      T2MOD   %02X                 ", 0x99, 0xC9, 0},
};

// The headings name the bits from bit 7 down to bit 0.
struct bit_register {
  const char* heading;
  uint8_t address;
};

const bit_register kBitRegisters[] = {
    {"P0:    AD7  AD6  AD5  AD4  AD3  AD2  AD1  AD0", 0x80},
    {"P1:    CEX7 CEX6 CEX5 CEX4 CEX3 ECI  T2EX  T2", 0x90},
    {"P2:    A15  A14  A13  A12  A11  A10   A9   A8", 0xA0},
    {"P3:     RD   WR   T1   T0  INT1 INT0 TXD  RXD", 0xB0},
    {"IE:     EA   EC  ET2   ES  ET1  EX1  ET0  EX0", 0xA8},
    {"IP:     --  PPC  PT2   PS  PT1  PX1  PT0  PX0 ", 0xB8},
    {"TCON:  TF1  TR1  TF0  TR0  IE1  IT1  IE0  IT0 ", 0x88},
    {"TMOD:  GATE C/T   M1   M0  GATE C/T   M1   M0  ", 0x89},
    {"T2CON: TF2  EXF2 RCLK TCLK EXEN TR2  C/T2 CP/RL", 0xC8},
    {"T2MOD:  --   --   --   --   --   --  T2OE DCEN", 0xC9},
    {"SCON:  SM0  SM1  SM2  REN  TB8  RB8   TI   RI", 0x98},
    {"PSW:    CY   AC   F0  RS1  RS0   OV   --   P", 0xD0},
};

}  // namespace

void TSfrBox::formatPage(chip_type& chip) {
  int k = 0;
  for (const sfr_row& row : kSfrRows) {
    char* out = line_page::row(k++);
    format_text(out, kLinePageColumns, row.format, chip.read_direct(row.a), chip.read_direct(row.b),
                  chip.read_direct(row.c));
  }
}

void TSfrBitBox::formatPage(chip_type& chip) {
  int k = 0;
  for (const bit_register& reg : kBitRegisters) {
    line_page::format(3 * k, "%s", reg.heading);
    char* bits = line_page::row(3 * k + 1);
    format_text(bits, kLinePageColumns, "        0    0    0    0    0    0    0    0");
    const uint8_t value = chip.read_direct(reg.address);
    for (int bit = 7; bit >= 0; --bit)
      if (value & (1u << bit)) bits[8 + 5 * (7 - bit)] = '1';
    ++k;
  }
}
