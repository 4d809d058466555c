// The interrupt check that ends every step: pins into flags, requests,
// the priority gate, the blocking rules, selection and entry.
#include <cstdio>

#include "periph/peripheral_wiring.h"
#include "periph/proc20051.h"

using namespace sfr_address;

namespace {

constexpr uint8_t kReti = 0x32;

struct interrupt_source {
  uint16_t vector;
  uint8_t tcon_keep;  // AND mask that clears the flag on entry (0xFF: none)
  const char* log_format;
};

// Indexed by the source's bit number in IE.
constexpr interrupt_source kSources[6] = {
    {0x0003, 0xFD, "%08lX   External Interrupt 0 handler started\n"},
    {0x000B, 0xDF, "%08lX   Timer 0 Interrupt handler started\n"},
    {0x0013, 0xF7, "%08lX   External Interrupt 1 handler started\n"},
    {0x001B, 0x7F, "%08lX   Timer 1 Interrupt handler started\n"},
    {0x0023, 0xFF, "%08lX   Serial Interrupt handler started\n"},
    {0x002B, 0xFF, "%08lX   Timer 2 Interrupt handler started\n"},
};

// Timer 2 before serial port before timer 1 ... before external interrupt 0.
uint8_t highest_source(uint8_t sources) {
  for (uint8_t bit = 0x20; bit != 0; bit >>= 1)
    if (sources & bit) return bit;
  return 0;
}

int source_number(uint8_t bit) {
  int n = 0;
  while (bit > 1) {
    bit >>= 1;
    ++n;
  }
  return n;
}

}  // namespace

void proc20051::check_interrupts(uint16_t executed_address) {
  // A high pin sets the external flag; each write clears the IE/IP mark.
  const uint8_t p3 = read_direct(P3);
  if (p3 & 0x04) write_direct(TCON, static_cast<uint8_t>(read_direct(TCON) | 0x02));
  if (p3 & 0x08) write_direct(TCON, static_cast<uint8_t>(read_direct(TCON) | 0x08));

  const uint8_t ie = read_direct(IE);
  const uint8_t ip = read_direct(IP);
  if (ie <= 0x80) return;

  const uint8_t tcon = read_direct(TCON);
  if ((tcon & 0x03) == 0x03) iip.request(ie & 0x01);
  if ((tcon & 0x03) == 0x02 && (p3_before & 0x04) == 0) iip.request(ie & 0x01);
  if (tcon & 0x20) iip.request(ie & 0x02);
  if ((tcon & 0x0C) == 0x0C) iip.request(ie & 0x04);
  if ((tcon & 0x0C) == 0x08 && (p3_before & 0x08) == 0) iip.request(ie & 0x04);
  if (tcon & 0x80) iip.request(ie & 0x08);
  if (read_direct(SCON) & 0x03) iip.request(ie & 0x10);
  if (read_direct(T2CON) & 0x80) iip.request(ie & 0x20);

  const uint8_t n = iip.open_requests() & ie;
  if (n == 0x00) return;

  // Only a request above the running code gets through; against a running
  // high-priority code only the high-priority requests count.
  const uint8_t r = iip.in_service;
  if (r & ip) {
    if (!(r < (ip & n))) return;
  } else if (!(r < n)) {
    return;
  }

  if (code.byte_at(executed_address) == kReti) return;
  if (sfr.ie_ip_written != 0) return;

  uint8_t c = highest_source(n);
  if (ip & n) c = static_cast<uint8_t>(0x80 | highest_source(ip & n));
  if (iip.start(c) != 0x00) return;
  enter_interrupt(c);
}

void proc20051::enter_interrupt(uint8_t c) {
  const uint8_t bit = c & 0x7F;
  const interrupt_source& source = kSources[source_number(bit)];

  const uint16_t return_address = pc;
  pc = source.vector;
  if (source.tcon_keep != 0xFF) write_direct(TCON, static_cast<uint8_t>(read_direct(TCON) & source.tcon_keep));
  if (log_selection & bit) {
    char line[64];
    std::snprintf(line, sizeof line, source.log_format, static_cast<unsigned long>(software_clock));
    event_manager.write_line(line);
  }
  add_direct(SP, 1);
  write_indirect(read_direct(SP), static_cast<uint8_t>(return_address & 0xFF));
  add_direct(SP, 1);
  write_indirect(read_direct(SP), static_cast<uint8_t>(return_address >> 8));
}
