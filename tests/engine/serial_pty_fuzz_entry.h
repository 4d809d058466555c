// What the fuzzing of the --serial-pty line runs on each input, the
// libFuzzer target and the tests' mutation loop alike: the bytes arrive on
// the pseudo-terminal as a program on its other side writes them, in
// pieces the input's 0xFF bytes mark, and the echo firmware sends them
// back to the console and the terminal. The console must stay within its
// scroll-back and line width, whatever comes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/serial_console.h"
#include "tests/fuzz/echo_firmware.h"

namespace korvan_fuzz {

inline void drain(int fd) {
  unsigned char buffer[512];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

inline int fuzz_serial_pty(const uint8_t* data, std::size_t size) {
  if (size > 1024) return 0;
  static auto* chip = new proc20051();
  chip->reset();
  load_fast_echo(*chip);
  serial_console console(*chip);
  std::string error;
  if (!console.open_pty(error)) std::abort();
  const int other_side = ::open(console.pty_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (other_side < 0) std::abort();
  console.attach();
  std::size_t at = 0;
  while (at < size) {
    std::size_t end = at;
    while (end < size && data[end] != 0xFF) ++end;
    if (end > at && ::write(other_side, data + at, end - at) < 0) std::abort();
    for (int step = 0; step < 100 + 150 * static_cast<int>(end - at); ++step) {
      if (step % 32 == 0) console.poll();
      chip->step();
    }
    drain(other_side);
    at = end + 1;
  }
  console.detach();
  ::close(other_side);
  if (console.lines.empty() || console.lines.size() > serial_console::kScrollback) std::abort();
  if (console.column > serial_console::kMaxColumns) std::abort();
  for (const std::string& l : console.lines)
    if (l.size() > serial_console::kMaxColumns) std::abort();
  return 0;
}

}  // namespace korvan_fuzz
