// The chip's interrupt system: after each step, the external flags from the
// pins, the request scan, the priority gate, the blocking rules, the choice
// of source and the entry. It works on the processor's registers and its
// interrupt-in-progress record.
#pragma once

#include <array>
#include <cstdint>

#include "chip/interrupt_sources.h"
#include "core/processor.h"

class interrupt_controller {
 public:
  explicit interrupt_controller(processor& core) : core_(core) {}

  // After the instruction that ran at `executed_address`; true when it
  // entered an interrupt. Inline, so the chip's step takes the usual case,
  // no request at all, into its body.
  bool check(uint16_t executed_address);

 private:
  static constexpr uint8_t kReti = 0x32;
  // The requests of the four TCON sources, by TCON and the INT0/INT1 pins
  // (P3 bits 2 and 3) before the instruction, as TCON | pins << 6: TF0 and
  // TF1 always; IE0 with IT0 set or with its pin low before the
  // instruction, IE1 alike.
  static constexpr auto kTconRequests = [] {
    std::array<uint8_t, 1024> t{};
    for (unsigned i = 0; i < t.size(); ++i) {
      const unsigned tcon = i & 0xFF, pins = i >> 6 & 0x0C;
      unsigned r = (tcon & 0x20) >> 4 | (tcon & 0x80) >> 4;
      if ((tcon & 0x02) && ((tcon & 0x01) || (pins & 0x04) == 0)) r |= 0x01;
      if ((tcon & 0x08) && ((tcon & 0x04) || (pins & 0x08) == 0)) r |= 0x04;
      t[i] = static_cast<uint8_t>(r);
    }
    return t;
  }();
  // Timer 2 before serial port before timer 1 ... before external interrupt 0.
  static uint8_t highest_source(uint8_t sources) {
    for (uint8_t bit = 0x20; bit != 0; bit >>= 1)
      if (sources & bit) return bit;
    return 0;
  }
  void enter(uint8_t code);

  processor& core_;
};

inline bool interrupt_controller::check(uint16_t executed_address) {
  using namespace sfr_address;
  // The SFR space is 0x80..0xFF from construction on (a reset sets the same
  // bounds again) and its store never moves, so for the fixed register
  // addresses read here byte_at is the store's own byte; and for an SFR
  // address write_direct is that store plus clearing the IE/IP mark.
  SFR_mem& sfr = core_.sfr;
  uint8_t* const store = sfr.data;
  IIP& iip = core_.iip;

  // A high pin sets the external flag; each write clears the IE/IP mark.
  // Nothing is stored that is already so: the usual step writes nothing.
  const uint8_t p3 = store[P3];
  if (p3 & 0x0C) {
    const auto tcon = static_cast<uint8_t>(store[TCON] | (p3 & 0x04 ? 0x02 : 0x00) | (p3 & 0x08));
    if (tcon != store[TCON]) store[TCON] = tcon;
    if (sfr.ie_ip_written != 0x00) sfr.ie_ip_written = 0x00;
  }

  const uint8_t ie = store[IE];
  if (ie <= 0x80) return false;

  // A source counts only while its IE bit is set; request(0) would do nothing.
  uint8_t requests = kTconRequests[static_cast<unsigned>(store[TCON] | (core_.p3_before & 0x0C) << 6)];
  if (store[SCON] & 0x03) requests |= 0x10;
  if (store[T2CON] & 0x80) requests |= 0x20;
  requests &= ie;
  // Nothing new and nothing pending: the usual step ends here.
  if ((requests | iip.pending) == 0x00) return false;
  // One request per source, lowest first, as the sources are listed.
  for (uint8_t bit = 0x01; requests != 0; bit = static_cast<uint8_t>(bit << 1)) {
    if (requests & bit) {
      iip.request(bit);
      requests &= static_cast<uint8_t>(~bit);
    }
  }

  // Nothing pending means open_requests() could only answer 0x00.
  if (iip.pending == 0x00) return false;
  const uint8_t n = iip.open_requests() & ie;
  if (n == 0x00) return false;

  // Only a request above the running code gets through; against a running
  // high-priority code only the high-priority requests count.
  const uint8_t ip = store[IP];
  const uint8_t r = iip.in_service;
  if (r & ip) {
    if (!(r < (ip & n))) return false;
  } else if (!(r < n)) {
    return false;
  }

  if (core_.code.data[executed_address] == kReti) return false;
  if (sfr.ie_ip_written != 0) return false;

  // Only the six sources have a vector; a stray bit set in `pending` by
  // some other caller must not start an entry.
  const uint8_t sources = n & 0x3F;
  if (sources == 0x00) return false;
  uint8_t c = highest_source(sources);
  if (ip & sources) c = static_cast<uint8_t>(0x80 | highest_source(ip & sources));
  if (iip.start(c) != 0x00) return false;
  enter(c);
  return true;
}
