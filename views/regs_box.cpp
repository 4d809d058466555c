#include "views/regs_box.h"

#include "views/line_page.h"

void TRegsBox::formatPage(chip_type& chip) {
  IData_mem& m = chip.internal_data;
  line_page::format(0, "     Register Bank");
  line_page::format(1, "    0    1    2    3");
  for (uint16_t n = 0; n < 8; ++n)
    line_page::format(2 + n, "R%d  %02X   %02X   %02X   %02X", n, m.byte_at(n), m.byte_at(static_cast<uint16_t>(n + 8)),
                      m.byte_at(static_cast<uint16_t>(n + 16)), m.byte_at(static_cast<uint16_t>(n + 24)));
}
