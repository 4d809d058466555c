#include "chip/peripheral_wiring.h"

using namespace sfr_address;

std::unique_ptr<Timer> make_timer0(SFR_mem& s) {
  return std::make_unique<Timer>(byte_index(s, TH0), byte_index(s, TL0), bit_index(s, TCON, 5), bit_index(s, TCON, 4),
                                 bit_index(s, TMOD, 3), bit_index(s, TMOD, 2), bit_index(s, TMOD, 0),
                                 bit_index(s, TMOD, 1), bit_index(s, P3, 2), bit_index(s, P3, 4));
}

std::unique_ptr<Timer> make_timer1(SFR_mem& s) {
  return std::make_unique<Timer>(byte_index(s, TH1), byte_index(s, TL1), bit_index(s, TCON, 7), bit_index(s, TCON, 6),
                                 bit_index(s, TMOD, 7), bit_index(s, TMOD, 6), bit_index(s, TMOD, 4),
                                 bit_index(s, TMOD, 5), bit_index(s, P3, 3), bit_index(s, P3, 5));
}

std::unique_ptr<Timer8032> make_timer2(SFR_mem& s) {
  return std::make_unique<Timer8032>(byte_index(s, TH2), byte_index(s, TL2), byte_index(s, RCAP2H),
                                     byte_index(s, RCAP2L), bit_index(s, T2CON, 7), bit_index(s, T2CON, 6),
                                     bit_index(s, T2CON, 3), bit_index(s, T2CON, 2), bit_index(s, T2CON, 1),
                                     bit_index(s, T2CON, 0), bit_index(s, P1, 1), bit_index(s, P1, 0));
}

std::unique_ptr<serial_port8032> make_serial_port(SFR_mem& s) {
  return std::make_unique<serial_port8032>(
      byte_index(s, SBUF), bit_index(s, SCON, 7), bit_index(s, SCON, 6), bit_index(s, SCON, 5), bit_index(s, SCON, 4),
      bit_index(s, SCON, 3), bit_index(s, SCON, 2), bit_index(s, SCON, 1), bit_index(s, SCON, 0), bit_index(s, PCON, 6),
      bit_index(s, PCON, 7), bit_index(s, P3, 0), bit_index(s, P3, 1), bit_index(s, TCON, 7), bit_index(s, T2CON, 7),
      bit_index(s, T2CON, 4), bit_index(s, T2CON, 5));
}
