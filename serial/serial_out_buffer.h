// The bytes the firmware sends, held for a regular file and written in
// blocks: when the buffer fills, at flush (the end of the run, the
// --until-serial stop), on the fatal signals and Ctrl-C, and at exit. Only
// for a file that nobody reads byte by byte as it grows; a pipe, a FIFO or a
// terminal gets each byte as it is sent, elsewhere.
#pragma once

#include <cstdint>

class serial_out_buffer {
 public:
  serial_out_buffer() = default;
  ~serial_out_buffer() { detach(); }
  serial_out_buffer(const serial_out_buffer&) = delete;
  serial_out_buffer& operator=(const serial_out_buffer&) = delete;

  // Buffers for descriptor `fd` from now on (the caller keeps it open
  // until detach).
  void attach(int fd);
  // Writes what is held and lets go of the descriptor.
  void detach();
  bool attached() const { return fd_ >= 0; }

  void put(uint8_t byte) {
    if (used_ == kSize) flush();
    buffer_[used_++] = static_cast<char>(byte);
    committed_ = used_;
  }
  // Writes what is held; false once any write has failed.
  bool flush();

  static void flush_all_from_signal();

 private:
  static constexpr unsigned kSize = 1 << 16;
  int fd_ = -1;
  bool failed_ = false;
  unsigned used_ = 0;
  volatile unsigned committed_ = 0;  // what a signal handler writes
  char buffer_[kSize];
};
