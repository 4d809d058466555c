#include "core/iip.h"

void IIP::reset() {
  stacked = 0x00;
  in_service = 0x00;
  pending = 0x00;
}

void IIP::request(uint8_t sources) {
  if ((sources & in_service) != 0 || (sources & stacked) != 0) return;
  pending = static_cast<uint8_t>(pending | sources);
}

uint8_t IIP::open_requests() { return stacked != 0 ? 0x00 : pending; }

uint8_t IIP::start(uint8_t code) {
  if ((in_service & 0x7F) == (code & 0x7F)) return 0xFF;
  if (in_service >= code) return 0xFF;
  if (in_service != 0 && stacked != 0) return 0xFF;
  if (in_service != 0) stacked = in_service;
  in_service = code;
  pending = static_cast<uint8_t>(pending & ~code);
  return 0x00;
}

uint8_t IIP::finish() {
  if (in_service == 0x00) return 0xFE;
  // Only the external and timer 0/1 sources have a TCON flag that the
  // hardware clears on entry; the low-priority code names the source.
  uint8_t tcon_flag = 0;
  switch (in_service) {
    case 0x01: tcon_flag = 0x02; break;  // IE0
    case 0x02: tcon_flag = 0x20; break;  // TF0
    case 0x04: tcon_flag = 0x08; break;  // IE1
    case 0x08: tcon_flag = 0x80; break;  // TF1
    default: break;
  }
  if (tcon_flag != 0) memory_.write_direct(0x88, static_cast<uint8_t>(memory_.read_direct(0x88) & ~tcon_flag));
  in_service = stacked;
  stacked = 0x00;
  return 0x00;
}
