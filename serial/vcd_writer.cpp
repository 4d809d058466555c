#include "serial/vcd_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/iip.h"
#include "periph/peripheral_wiring.h"

using namespace sfr_address;

namespace {

// The state of one step packed in 64 bits (sample): P0..P3 in bytes 0-3, TI
// and RI in bits 32 and 33 (SCON bits 1 and 0), the interrupt in service in
// byte 5.
constexpr unsigned kScon = 32;
constexpr unsigned kIip = 40;

// One identifier character per signal, from '!' on: 32 pin bits, 4 buses,
// TXD, RXD, INT (ARCNET), TI, RI, IIP.
constexpr char kPinId = '!';           // 32 of them: P0.0 .. P3.7
constexpr char kBusId = '!' + 32;      // P0 .. P3
constexpr char kTxdId = '!' + 36;
constexpr char kRxdId = '!' + 37;
constexpr char kIntId = '!' + 38;
constexpr char kTiId = '!' + 39;
constexpr char kRiId = '!' + 40;
constexpr char kIipId = '!' + 41;

constexpr unsigned kMaxWriters = 4;
vcd_writer* volatile open_writers[kMaxWriters] = {};
struct sigaction saved_actions[NSIG];
volatile std::sig_atomic_t handlers_installed = 0;

constexpr int kFlushSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void on_fatal_signal(int sig) {
  vcd_writer::flush_all_from_signal();
  // Whoever had the signal before (the default, the terminal's restorer)
  // gets it now.
  sigaction(sig, &saved_actions[sig], nullptr);
  raise(sig);
}

void at_exit_flush() { vcd_writer::flush_all_from_signal(); }

// "bXXXXXXXX " for every byte value, made once.
struct bus_texts {
  char text[256][10];
  bus_texts() {
    for (unsigned v = 0; v < 256; ++v) {
      text[v][0] = 'b';
      for (unsigned b = 0; b < 8; ++b) text[v][1 + b] = ((v >> (7 - b)) & 1) ? '1' : '0';
      text[v][9] = ' ';
    }
  }
};
const bus_texts kBusTexts;

void append_bits(char* out, unsigned& n, uint8_t v) {
  std::memcpy(out + n, kBusTexts.text[v], 10);
  n += 10;
}

// "00" .. "99", for the time marks.
struct digit_pairs {
  char text[200];
  digit_pairs() {
    for (unsigned i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
const digit_pairs kDigitPairs;

}  // namespace

vcd_writer::~vcd_writer() { close(); }

std::string vcd_writer::timescale_for(uint64_t crystal_hz, uint64_t& units_per_cycle, bool& exact) {
  // One machine cycle is twelve crystal periods: the coarsest power of ten
  // that divides it evenly, else picoseconds rounded.
  static const char* const names[] = {"1 s",   "100 ms", "10 ms", "1 ms",  "100 us", "10 us",
                                      "1 us",  "100 ns", "10 ns", "1 ns",  "100 ps", "10 ps",
                                      "1 ps",  "100 fs", "10 fs", "1 fs"};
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
  for (vcd_writer* volatile& slot : open_writers)
    if (slot == nullptr) {
      slot = this;
      break;
    }
  const std::string scale = timescale_for(crystal_, units_per_cycle_, exact_);
  used_ = 0;
  committed_ = 0;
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
  committed_ = used_;
  flush();
  if (failed_) {
    error = std::string("cannot write waveform file '") + path + "'";
    return false;
  }
  return true;
}

bool vcd_writer::close() {
  if (fd_ < 0) return !failed_;
  put_time(time_now());
  committed_ = used_;
  flush();
  for (vcd_writer* volatile& slot : open_writers)
    if (slot == this) slot = nullptr;
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

void vcd_writer::flush_all_from_signal() {
  for (vcd_writer* w : open_writers) {
    if (w == nullptr || w->fd_ < 0) continue;
    unsigned n = w->committed_;
    const char* p = w->buffer_;
    while (n > 0) {
      const ssize_t k = ::write(w->fd_, p, n);
      if (k <= 0) break;
      p += k;
      n -= static_cast<unsigned>(k);
    }
    w->committed_ = 0;
    w->used_ = 0;
  }
}

void vcd_writer::install_signal_flush() {
  if (handlers_installed) return;
  handlers_installed = 1;
  for (int sig : kFlushSignals) {
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &saved_actions[sig]);
  }
  std::atexit(at_exit_flush);
}

uint64_t vcd_writer::time_now() {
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
  return static_cast<uint64_t>((static_cast<unsigned __int128>(cycles) * 12000000000000ull + crystal_ / 2) /
                               crystal_);
}

void vcd_writer::put(const char* text) {
  const size_t n = std::strlen(text);
  if (used_ + n > kBufferSize) flush();
  if (n > kBufferSize) return;
  std::memcpy(buffer_ + used_, text, n);
  used_ += static_cast<unsigned>(n);
}

void vcd_writer::set_mark(uint64_t t) {
  char digits[20];
  unsigned k = sizeof digits;
  while (t >= 100) {
    const unsigned pair = static_cast<unsigned>(t % 100);
    t /= 100;
    k -= 2;
    std::memcpy(digits + k, kDigitPairs.text + 2 * pair, 2);
  }
  if (t >= 10) {
    k -= 2;
    std::memcpy(digits + k, kDigitPairs.text + 2 * t, 2);
  } else {
    digits[--k] = static_cast<char>('0' + t);
  }
  mark_digits_ = static_cast<unsigned>(sizeof digits) - k;
  std::memcpy(mark_, digits + k, mark_digits_);
  mark_[mark_digits_] = '\n';
}

void vcd_writer::put_time(uint64_t t) {
  if (used_ + 32 > kBufferSize) flush();
  if (t < mark_time_ || t - mark_time_ >= 1000) {
    set_mark(t);
  } else {
    // Add the step to the digits, from the last one up.
    unsigned carry = static_cast<unsigned>(t - mark_time_);
    unsigned i = mark_digits_;
    while (carry != 0) {
      if (i == 0) {  // one digit more
        std::memmove(mark_ + 1, mark_, mark_digits_ + 1);
        mark_[0] = '0';
        ++mark_digits_;
        i = 1;
      }
      --i;
      const unsigned v = static_cast<unsigned>(mark_[i] - '0') + carry;
      mark_[i] = static_cast<char>('0' + v % 10);
      carry = v / 10;
    }
  }
  mark_time_ = t;
  char* out = buffer_ + used_;
  *out = '#';
  std::memcpy(out + 1, mark_, sizeof mark_);  // the whole array: the buffer has the room
  used_ += mark_digits_ + 2;
}

// Straight into the buffer: one step's changes never take kRecordRoom.
void vcd_writer::put_changes(uint64_t before, uint64_t now) {
  if (used_ + kRecordRoom > kBufferSize) flush();
  char* const out = buffer_ + used_;
  unsigned n = 0;
  const uint64_t diff = before ^ now;
  for (unsigned port = 0; port < 4; ++port) {
    const uint8_t changed = static_cast<uint8_t>(diff >> (8 * port));
    if (changed == 0) continue;
    const uint8_t v = static_cast<uint8_t>(now >> (8 * port));
    for (unsigned left = changed; left != 0; left &= left - 1) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(left));
      out[n++] = ((v >> bit) & 1) ? '1' : '0';
      out[n++] = static_cast<char>(kPinId + port * 8 + bit);
      out[n++] = '\n';
    }
    append_bits(out, n, v);
    out[n++] = static_cast<char>(kBusId + port);
    out[n++] = '\n';
    if (port == 3) {
      auto one = [&](unsigned bit, char id) {
        if (!((changed >> bit) & 1)) return;
        out[n++] = ((v >> bit) & 1) ? '1' : '0';
        out[n++] = id;
        out[n++] = '\n';
      };
      one(1, kTxdId);
      one(0, kRxdId);
      one(2, kIntId);
    }
  }
  if ((diff >> kScon) & 0x02) {
    out[n++] = ((now >> kScon) & 0x02) ? '1' : '0';
    out[n++] = kTiId;
    out[n++] = '\n';
  }
  if ((diff >> kScon) & 0x01) {
    out[n++] = ((now >> kScon) & 0x01) ? '1' : '0';
    out[n++] = kRiId;
    out[n++] = '\n';
  }
  if ((diff >> kIip) & 0xFF) {
    append_bits(out, n, static_cast<uint8_t>(now >> kIip));
    out[n++] = kIipId;
    out[n++] = '\n';
  }
  used_ += n;
}

void vcd_writer::write_step(uint64_t now) {
  if (fd_ < 0) return;
  const uint64_t t = time_now();
  // Changes within one time unit fold into the one mark already written.
  if (t != last_time_) put_time(t);
  last_time_ = t;
  put_changes(last_state_, now);
  last_state_ = now;
  committed_ = used_;
}

void vcd_writer::flush() {
  if (fd_ < 0) return;
  // A signal in the middle would write the same bytes again: hold the
  // flushing signals off for the write.
  sigset_t block;
  sigset_t old;
  sigemptyset(&block);
  for (int sig : kFlushSignals)
    if (sig != SIGSEGV && sig != SIGBUS && sig != SIGFPE && sig != SIGILL) sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &old);
  const char* p = buffer_;
  unsigned n = used_;
  while (n > 0) {
    const ssize_t k = ::write(fd_, p, n);
    if (k <= 0) {
      failed_ = true;
      break;
    }
    p += k;
    n -= static_cast<unsigned>(k);
  }
  used_ = 0;
  committed_ = 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}
