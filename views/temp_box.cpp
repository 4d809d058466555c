/*
 * Formats the serial port's state as fourteen rows of the shared line page, which the base class
 * clears before calling here and writes to the view afterwards. SCON and SBUF are read through the
 * chip by direct address, the other values from the port object. Each draw formats all the rows
 * again, so the box keeps no copy of the port's state.
 */
#include "views/temp_box.h"

#include "views/line_page.h"

void TTEMPBox::formatPage(chip_type& chip) {
  // Until the first reset builds the port its fields read as zeros.
  const serial_port8032* port = chip.serial_port();
  const auto field = [port](uint8_t serial_port8032::*member) -> int { return port != nullptr ? port->*member : 0; };
  const uint8_t scon = chip.read_direct(0x98);
  line_page::format(0, "Serial information to test serial port");
  line_page::format(1, "       SBUF input     %02X hex", field(&serial_port8032::rx_shift));
  line_page::format(2, " SBUF                 %02X hex", chip.read_direct(0x99));
  line_page::format(3, "       SBUF output    %02X hex", field(&serial_port8032::tx_shift));
  line_page::format(4, " old SBUF             %02X hex", field(&serial_port8032::sbuf_before));
  line_page::format(5, " SCON                 %02X hex", scon);
  line_page::format(6, " SM0 SM1 SM2 REN TB8 RB8 TI  RI");
  char* bits = line_page::row(7);
  line_page::format(7, "  0   0   0   0   0   0   0   0");
  // The zeros stand four columns apart from column 2, bit 7 first, and have to be formatted before
  // this loop. SCON 50 hex has bits 6 and 4 set, which puts a 1 in columns 6 and 14, under SM1 and
  // REN.
  for (int bit = 7; bit >= 0; --bit)
    if (scon & (1u << bit)) bits[2 + 4 * (7 - bit)] = '1';
  line_page::format(8, "output bit teller    %03d", field(&serial_port8032::tx_bits));
  line_page::format(9, "output mod 16 teller %03d", field(&serial_port8032::tx_phase));
  line_page::format(10, "input bit teller     %03d", field(&serial_port8032::rx_bits));
  line_page::format(11, "input mod 16 teller  %03d", field(&serial_port8032::rx_phase));
  // The two history rows read indexes 0 to 9, so kHistory must be at least 10.
  static const uint8_t none[serial_port8032::kHistory] = {};
  const uint8_t* in = port != nullptr ? port->rx_history : none;
  const uint8_t* out = port != nullptr ? port->tx_history : none;
  line_page::format(12, "input buffer   : %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X", in[0], in[1], in[2],
                    in[3], in[4], in[5], in[6], in[7], in[8], in[9]);
  line_page::format(13, "output buffer  : %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X", out[0], out[1], out[2],
                    out[3], out[4], out[5], out[6], out[7], out[8], out[9]);
}
