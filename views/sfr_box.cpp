#include "views/sfr_box.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/sfr_map.h"
#include "views/format_text.h"
#include "views/line_page.h"

namespace {

// Three columns of name and value; the third column is only the ports.
// An empty cell is blanks, as wide as the view has always shown them.
void format_cell(char* out, std::size_t size, const sfr_info* r, int column, uint8_t value) {
  static constexpr int kNameWidth[3] = {8, 8, 7};
  static constexpr int kEmptyWidth[3] = {10, 16, 17};
  if (r == nullptr) {
    std::snprintf(out, size, "%*s", kEmptyWidth[column], "");
  } else {
    std::snprintf(out, size, "%s%-*s%02X", column == 0 ? "" : "      ", kNameWidth[column], r->name, value);
  }
}

// The bit view's registers, in its order.
constexpr uint8_t kBitRegisters[] = {
    sfr_address::P0,   sfr_address::P1,   sfr_address::P2,    sfr_address::P3,    sfr_address::IE,   sfr_address::IP,
    sfr_address::TCON, sfr_address::TMOD, sfr_address::T2CON, sfr_address::T2MOD, sfr_address::SCON, sfr_address::PSW,
};

}  // namespace

void TSfrBox::formatPage(chip_type& chip) {
  const sfr_info* cells[kSfrViewLines][3] = {};
  for (const sfr_info& r : sfr_map) cells[r.line][r.column] = &r;
  for (int k = 0; k < kSfrViewLines; ++k) {
    char text[64] = {};
    std::size_t used = 0;
    for (int column = 0; column < 3; ++column) {
      const sfr_info* r = cells[k][column];
      format_cell(text + used, sizeof text - used, r, column, r == nullptr ? 0 : chip.read_direct(r->address));
      used = std::strlen(text);
    }
    format_text(line_page::row(k), kLinePageColumns, "%s", text);
  }
}

void TSfrBitBox::formatPage(chip_type& chip) {
  int k = 0;
  for (const uint8_t address : kBitRegisters) {
    line_page::format(3 * k, "%s", find_sfr(address)->bit_heading);
    char* bits = line_page::row(3 * k + 1);
    format_text(bits, kLinePageColumns, "        0    0    0    0    0    0    0    0");
    const uint8_t value = chip.read_direct(address);
    for (int bit = 7; bit >= 0; --bit)
      if (value & (1u << bit)) bits[8 + 5 * (7 - bit)] = '1';
    ++k;
  }
}
