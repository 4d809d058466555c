#include "engine/serial_console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

// Until the line is attached, the chip keeps what the firmware sends, so
// the window shows it all when it opens (sending is only watched, nothing
// of the simulation changes).
serial_console::serial_console(chip_type& chip) : chip_(chip), line_(chip, this) { chip_.log_serial_transmit(true); }

serial_console::~serial_console() {
  detach();
  if (vcd_) vcd_->close();
  if (pty_fd_ >= 0) ::close(pty_fd_);
}

void serial_console::attach() {
  if (attached_) return;
  attached_ = true;
  // What was sent before; from here on the line decodes it.
  chip_.log_serial_transmit(false);
  const std::string sent = std::move(chip_.serial_transmit_log);
  chip_.serial_transmit_log.clear();
  for (char c : sent) serial_byte(static_cast<uint8_t>(c));
  line_.catch_up();
}

void serial_console::detach() {
  if (!attached_) return;
  attached_ = false;
  if (vcd_) vcd_->close();
}

void serial_console::use_overflow_clock() {
  chip_.serial_clock_overflow = true;
  if (serial_port8032* port = chip_.serial_port()) port->overflow_clock = true;
}

bool serial_console::open_vcd(const char* path, uint64_t crystal_hz, std::string& error) {
  vcd_ = std::make_unique<vcd_writer>(chip_);
  if (!vcd_->open(path, crystal_hz, error)) {
    vcd_.reset();
    return false;
  }
  return true;
}

bool serial_console::open_pty(std::string& error) {
  const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) {
    if (fd >= 0) ::close(fd);
    error = "cannot open a pseudo-terminal";
    return false;
  }
  const char* name = ptsname(fd);
  if (name == nullptr) {
    ::close(fd);
    error = "cannot open a pseudo-terminal";
    return false;
  }
  // Raw bytes both ways: the firmware sees what is typed, as typed.
  struct termios t {};
  if (tcgetattr(fd, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
  }
  pty_fd_ = fd;
  pty_path_ = name;
  return true;
}

void serial_console::type(uint8_t byte) { line_.queue(byte); }

void serial_console::poll() {
  if (pty_fd_ < 0) return;
  unsigned char buffer[256];
  for (;;) {
    const ssize_t n = ::read(pty_fd_, buffer, sizeof buffer);
    if (n <= 0) return;  // nothing waiting, or no one on the other side yet
    for (ssize_t i = 0; i < n; ++i) line_.queue(buffer[i]);
  }
}

bool serial_console::take_notice(std::string& text) {
  if (!notice_pending_) return false;
  notice_pending_ = false;
  text = notice_;
  return true;
}

void serial_console::new_line() {
  lines.emplace_back();
  while (lines.size() > kScrollback) lines.pop_front();
  column = 0;
}

void serial_console::put_visible(char c) {
  if (column >= kMaxColumns) new_line();
  std::string& l = lines.back();
  if (column < l.size())
    l[column] = c;
  else
    l.push_back(c);
  ++column;
}

void serial_console::serial_byte(uint8_t byte) {
  if (pty_fd_ >= 0) {
    const ssize_t ignored = ::write(pty_fd_, &byte, 1);  // no reader: the byte is the window's alone
    (void)ignored;
  }
  ++changes_;
  switch (byte) {
    case '\r': column = 0; return;
    case '\n': new_line(); return;
    case '\b':
      if (column > 0) --column;
      return;
    case '\t':
      do put_visible(' ');
      while (column % 8 != 0);
      return;
    default: break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    put_visible('^');
    put_visible(static_cast<char>(byte == 0x7F ? '?' : byte + 0x40));
  } else if (byte >= 0x80) {
    // Not text: shown as its value.
    static const char hex[] = "0123456789ABCDEF";
    put_visible('<');
    put_visible(hex[byte >> 4]);
    put_visible(hex[byte & 0x0F]);
    put_visible('>');
  } else {
    put_visible(static_cast<char>(byte));
  }
}

void serial_console::serial_notice(const char* text) {
  notice_ = text;
  if (!notice_.empty() && notice_[0] >= 'a' && notice_[0] <= 'z')
    notice_[0] = static_cast<char>(notice_[0] - 'a' + 'A');
  notice_pending_ = true;
}
