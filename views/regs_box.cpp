#include "views/regs_box.h"

#include "views/format_text.h"
#include "views/line_page.h"

void TRegsBox::formatPage(chip_type& chip) {
  IData_mem& m = chip.internal_data;
  line_page::format(0, "     Register Bank");
  line_page::format(1, "    0    1    2    3");
  // "Rn  B0   B1   B2   B3", the register in each of the four banks.
  for (uint16_t n = 0; n < 8; ++n) {
    char* p = line_page::row(2 + n);
    *p++ = 'R';
    *p++ = static_cast<char>('0' + n);
    for (uint16_t bank = 0; bank < 4; ++bank)
      p = put_hex(put_blanks(p, bank == 0 ? 2 : 3), m.byte_at(static_cast<uint16_t>(n + 8 * bank)), 2);
  }
}
