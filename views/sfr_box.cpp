#include "views/sfr_box.h"

#include <cstdint>

#include "core/sfr_map.h"
#include "views/format_text.h"
#include "views/line_page.h"

namespace {

// Three columns of name and value; the third column is only the ports.
// An empty cell is blanks, as wide as the view has always shown them.
char* put_cell(char* out, const sfr_info* r, int column, uint8_t value) {
  static constexpr int kNameWidth[3] = {8, 8, 7};
  static constexpr int kEmptyWidth[3] = {10, 16, 17};
  if (r == nullptr) return put_blanks(out, kEmptyWidth[column]);
  char* name = put_blanks(out, column == 0 ? 0 : 6);
  char* end = put_text(name, r->name);
  return put_hex(put_blanks(end, kNameWidth[column] - static_cast<int>(end - name)), value, 2);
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
    char* p = line_page::row(k);
    for (int column = 0; column < 3; ++column) {
      const sfr_info* r = cells[k][column];
      p = put_cell(p, r, column, r == nullptr ? 0 : chip.read_direct(r->address));
    }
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
