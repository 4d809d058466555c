// An output file's bytes, held and written in blocks: when the buffer fills,
// at flush, and on the fatal signals, Ctrl-C and exit (once
// install_signal_flush has run). A signal writes only what was committed:
// whole records, never one half made.
#pragma once

#include <cstddef>
#include <cstdint>

class flushed_buffer {
 public:
  static constexpr unsigned kSize = 1 << 16;

  flushed_buffer() = default;
  ~flushed_buffer() { detach(); }
  flushed_buffer(const flushed_buffer&) = delete;
  flushed_buffer& operator=(const flushed_buffer&) = delete;

  // Buffers for descriptor `fd` from now on (the caller keeps it open
  // until detach).
  void attach(int fd);
  // Writes what is held and lets go of the descriptor.
  void detach();
  bool attached() const { return fd_ >= 0; }

  // Room for `n` bytes (at most kSize) at the end, flushing first when the
  // buffer has less; advance() then takes what was written there.
  char* reserve(unsigned n) {
    if (used_ + n > kSize) flush();
    return buffer_ + used_;
  }
  void advance(const char* end) { used_ = static_cast<unsigned>(end - buffer_); }
  // What is held so far is whole: a signal may write it.
  void commit() { committed_ = used_; }

  void put(uint8_t byte) {
    *reserve(1) = static_cast<char>(byte);
    ++used_;
    commit();
  }
  void put(const char* text, std::size_t n);

  // Writes what is held; false once any write has failed.
  bool flush();

  // The signals and the exit flush every attached buffer from now on.
  static void install_signal_flush();

 private:
  static void flush_all_from_signal();

  int fd_ = -1;
  bool failed_ = false;
  unsigned used_ = 0;
  volatile unsigned committed_ = 0;  // what a signal handler writes
  char buffer_[kSize];
};
