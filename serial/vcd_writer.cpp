#include "serial/vcd_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/iip.h"
#include "chip/peripheral_wiring.h"

using namespace sfr_address;

namespace {

// The state of one step packed in 64 bits (sample): P0..P3 in bytes 0-3, TI
// and RI in bits 32 and 33 (SCON bits 1 and 0), the interrupt in service in
// byte 5.
constexpr unsigned kScon = 32;
constexpr unsigned kIip = 40;

// One identifier character per signal, from '!' on: 32 pin bits, 4 buses,
// TXD, RXD, INT (ARCNET), TI, RI, IIP.
constexpr char kPinId = '!';  // 32 of them: P0.0 .. P3.7
constexpr char kBusId = '!' + 32;  // P0 .. P3
constexpr char kTxdId = '!' + 36;
constexpr char kRxdId = '!' + 37;
constexpr char kIntId = '!' + 38;
constexpr char kTiId = '!' + 39;
constexpr char kRiId = '!' + 40;
constexpr char kIipId = '!' + 41;

// "bXXXXXXXX " for every byte value, made once, without leading zeros (a
// shorter vector value is extended with zeros): the interrupt-in-service
// code, which changes most often, takes 4 or 5 bytes rather than 10.
struct bus_texts {
  char text[256][10];
  uint8_t length[256];
  bus_texts() {
    for (unsigned v = 0; v < 256; ++v) {
      unsigned bits = 1;
      while (bits < 8 && (v >> bits) != 0) ++bits;
      text[v][0] = 'b';
      for (unsigned b = 0; b < bits; ++b) text[v][1 + b] = ((v >> (bits - 1 - b)) & 1) ? '1' : '0';
      for (unsigned b = bits + 1; b < 10; ++b) text[v][b] = ' ';
      length[v] = static_cast<uint8_t>(bits + 2);
    }
  }
};
const bus_texts kBusTexts;

// The eight decimal digits of n < 10^8 as values 0-9, the most significant
// in the lowest byte: a few multiplications on lanes instead of a division
// per digit.
[[gnu::always_inline]] inline uint64_t eight_digits(uint32_t n) {
  uint64_t v = n / 10000 | static_cast<uint64_t>(n % 10000) << 32;
  const uint64_t hundreds = ((v * 10486) >> 20) & 0x0000007F0000007Full;  // x / 100 for x < 10^4
  v = hundreds | (v - hundreds * 100) << 16;
  const uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000Full;  // x / 10 for x < 100
  return tens | (v - tens * 10) << 8;
}

// The same digits plus a step below 100, carried digit to digit, for a sum
// below 10^8: a digit of 10 or more shows as the top bit of its byte once
// 118 is added. Whether a step carries at all is as good as random, so two
// rounds of carrying are done without a test (a branch here would be
// mispredicted at every other mark); longer carries are rare.
[[gnu::always_inline]] inline uint64_t add_to_digits(uint64_t digits, unsigned step) {
  digits += static_cast<uint64_t>(step % 10) << 56 | static_cast<uint64_t>(step / 10) << 48;
  auto carry_round = [&digits] {
    const uint64_t carry = ((digits + 0x7676767676767676ull) & 0x8080808080808080ull) >> 7;
    digits = digits - carry * 10 + (carry >> 8);  // toward the lower byte: the digit before
    return carry;
  };
  carry_round();
  if (carry_round() != 0) [[unlikely]]
    while (carry_round() != 0) {
    }
  return digits;
}

constexpr uint64_t kAsciiZeros = 0x3030303030303030ull;
constexpr uint64_t kLowDigits = 100000000;  // what eight_digits takes

// The digits go out as one 8-byte store, first digit at the lowest address.
static_assert(std::endian::native == std::endian::little);

}  // namespace

vcd_writer::~vcd_writer() { close(); }

std::string vcd_writer::timescale_for(uint64_t crystal_hz, uint64_t& units_per_cycle, bool& exact) {
  // One machine cycle is twelve crystal periods: the coarsest power of ten
  // that divides it evenly, else picoseconds rounded.
  static const char* const names[] = {"1 s",   "100 ms", "10 ms",  "1 ms",  "100 us", "10 us",  "1 us",  "100 ns",
                                      "10 ns", "1 ns",   "100 ps", "10 ps", "1 ps",   "100 fs", "10 fs", "1 fs"};
  uint64_t scale = 1;
  for (unsigned k = 0; k <= 15; ++k, scale *= 10) {
    if ((12 * scale) % crystal_hz == 0) {
      units_per_cycle = 12 * scale / crystal_hz;
      exact = true;
      return names[k];
    }
  }
  units_per_cycle = 0;
  exact = false;
  return "1 ps";
}

bool vcd_writer::open(const char* path, uint64_t crystal_hz, std::string& error) {
  close();
  failed_ = false;
  crystal_ = crystal_hz == 0 ? kDefaultCrystal : crystal_hz;
  fd_ = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error = std::string("cannot write waveform file '") + path + "'";
    return false;
  }
  out_.attach(fd_);
  const std::string scale = timescale_for(crystal_, units_per_cycle_, exact_);
  put("$version korvan $end\n$timescale ");
  put(scale.c_str());
  put(" $end\n$scope module chip $end\n");
  char line[256];
  for (unsigned port = 0; port < 4; ++port)
    for (unsigned bit = 0; bit < 8; ++bit) {
      std::snprintf(line, sizeof line, "$var wire 1 %c P%u_%u $end\n", kPinId + port * 8 + bit, port, bit);
      put(line);
    }
  for (unsigned port = 0; port < 4; ++port) {
    std::snprintf(line, sizeof line, "$var wire 8 %c P%u [7:0] $end\n", kBusId + port, port);
    put(line);
  }
  std::snprintf(line, sizeof line,
                "$var wire 1 %c TXD $end\n$var wire 1 %c RXD $end\n$var wire 1 %c ARCNET_INT $end\n"
                "$var wire 1 %c TI $end\n$var wire 1 %c RI $end\n",
                kTxdId, kRxdId, kIntId, kTiId, kRiId);
  put(line);
  std::snprintf(line, sizeof line, "$var wire 8 %c IN_SERVICE [7:0] $end\n", kIipId);
  put(line);
  put("$upscope $end\n$enddefinitions $end\n");

  last_clock_ = chip_.software_clock;
  clock_base_ = 0;
  last_time_ = time_now();
  last_state_ = sample();
  put_time(last_time_);
  put("$dumpvars\n");
  // Every signal once: changes from the complement of the state.
  put_changes(~last_state_, last_state_);
  put("$end\n");
  out_.commit();
  if (!out_.flush()) {
    error = std::string("cannot write waveform file '") + path + "'";
    return false;
  }
  return true;
}

bool vcd_writer::close() {
  if (fd_ < 0) return !failed_;
  put_time(time_now());
  out_.commit();
  if (!out_.flush()) failed_ = true;
  out_.detach();
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

[[gnu::always_inline]] inline uint64_t vcd_writer::time_now() {
  const uint32_t clock = chip_.software_clock;
  if (clock < last_clock_) {
    // Past the top of the 32-bit clock, or a reset back to 0: either way the
    // file's time goes on from where it was.
    const bool wrapped = last_clock_ >= 0xF0000000u && clock < 0x10000000u;
    clock_base_ += wrapped ? 0x100000000ull : last_clock_;
  }
  last_clock_ = clock;
  const uint64_t cycles = clock_base_ + clock;
  if (exact_) return cycles * units_per_cycle_;
  return static_cast<uint64_t>((static_cast<unsigned __int128>(cycles) * 12000000000000ull + crystal_ / 2) / crystal_);
}

void vcd_writer::put(const char* text) { out_.put(text, std::strlen(text)); }

void vcd_writer::put_time(uint64_t t) { out_.advance(time_text(out_.reserve(kRecordRoom), t)); }

void vcd_writer::put_changes(uint64_t before, uint64_t now) {
  out_.advance(change_text(out_.reserve(kRecordRoom), before, now));
}

// A record takes far less than kRecordRoom, so the writers below store
// whole words past what they count without looking.
[[gnu::always_inline]] inline char* vcd_writer::time_text(char* out, uint64_t t) {
  // The last eight digits: the last mark's plus a short step, within the
  // same 10^8 units, else made anew along with the digits above them.
  const uint64_t step = t - mark_time_;
  if (t >= mark_time_ && step < 100 && mark_low_ + step < kLowDigits) {
    mark_low_ += step;
    mark_digits_ = add_to_digits(mark_digits_, static_cast<unsigned>(step));
  } else {
    mark_low_ = t % kLowDigits;
    mark_digits_ = eight_digits(static_cast<uint32_t>(mark_low_));
    const uint64_t high = t / kLowDigits;
    if (high != high_) {
      high_ = high;
      char digits[24];
      unsigned k = sizeof digits;
      for (uint64_t h = high; h != 0; h /= 10) digits[--k] = static_cast<char>('0' + h % 10);
      high_digits_ = static_cast<unsigned>(sizeof digits) - k;
      std::memcpy(high_text_, digits + k, high_digits_);
    }
  }
  mark_time_ = t;
  *out++ = '#';
  if (high_ != 0) {
    std::memcpy(out, high_text_, sizeof high_text_);
    out += high_digits_;
    const uint64_t low = mark_digits_ + kAsciiZeros;
    std::memcpy(out, &low, 8);
    out += 8;
  } else if (mark_digits_ == 0) {
    *out++ = '0';
  } else {
    const unsigned leading = static_cast<unsigned>(__builtin_ctzll(mark_digits_)) / 8;  // zero digits in front
    const uint64_t text = (mark_digits_ + kAsciiZeros) >> (8 * leading);
    std::memcpy(out, &text, 8);
    out += 8 - leading;
  }
  *out++ = '\n';
  return out;
}

[[gnu::always_inline]] inline char* vcd_writer::change_text(char* out, uint64_t before, uint64_t now) {
  const uint64_t diff = before ^ now;
  auto bit_line = [&out](bool level, char id) {
    out[0] = level ? '1' : '0';
    out[1] = id;
    out[2] = '\n';
    out += 3;
  };
  auto bus_line = [&out](uint8_t v, char id) {
    std::memcpy(out, kBusTexts.text[v], 10);
    out += kBusTexts.length[v];
    out[0] = id;
    out[1] = '\n';
    out += 2;
  };
  // Only the ports that changed: most steps' records are of the interrupt
  // code alone.
  for (uint32_t pins = static_cast<uint32_t>(diff); pins != 0;) {
    const unsigned port = static_cast<unsigned>(__builtin_ctz(pins)) / 8;
    pins &= ~(0xFFu << (8 * port));
    const uint8_t changed = static_cast<uint8_t>(diff >> (8 * port));
    const uint8_t v = static_cast<uint8_t>(now >> (8 * port));
    for (unsigned left = changed; left != 0; left &= left - 1) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(left));
      bit_line((v >> bit) & 1, static_cast<char>(kPinId + port * 8 + bit));
    }
    bus_line(v, static_cast<char>(kBusId + port));
    if (port == 3) {
      if (changed & 0x02) bit_line(v & 0x02, kTxdId);
      if (changed & 0x01) bit_line(v & 0x01, kRxdId);
      if (changed & 0x04) bit_line(v & 0x04, kIntId);
    }
  }
  if ((diff >> kScon) & 0x02) bit_line((now >> kScon) & 0x02, kTiId);
  if ((diff >> kScon) & 0x01) bit_line((now >> kScon) & 0x01, kRiId);
  if ((diff >> kIip) & 0xFF) bus_line(static_cast<uint8_t>(now >> kIip), kIipId);
  return out;
}

void vcd_writer::write_step(uint64_t now) {
  if (fd_ < 0) return;
  char* out = out_.reserve(kRecordRoom);
  const uint64_t t = time_now();
  // Changes within one time unit fold into the one mark already written.
  if (t != last_time_) out = time_text(out, t);
  last_time_ = t;
  out = change_text(out, last_state_, now);
  last_state_ = now;
  out_.advance(out);
  out_.commit();
}
