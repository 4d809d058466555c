/*
 * Holds the bytes sent by the firmware and writes them to a descriptor in blocks. Each attached
 * buffer sits in a table, through which a signal or the exit can reach it without an object
 * pointer.
 */
#include "serial/serial_out_buffer.h"

#include "serial/signal_flush.h"

namespace {

constexpr unsigned kMaxBuffers = 4;
serial_out_buffer* volatile open_buffers[kMaxBuffers] = {};

}  // namespace

void serial_out_buffer::attach(int fd) {
  detach();
  fd_ = fd;
  failed_ = false;
  used_ = 0;
  committed_ = 0;
  for (serial_out_buffer* volatile& slot : open_buffers) {
    if (slot == nullptr) {
      slot = this;
      break;
    }
  }
  // Repeated on every attach, which does no harm: add_signal_flush ignores a function it already
  // has.
  add_signal_flush(&serial_out_buffer::flush_all_from_signal);
}

void serial_out_buffer::detach() {
  if (fd_ < 0) return;
  flush();
  for (serial_out_buffer* volatile& slot : open_buffers)
    if (slot == this) slot = nullptr;
  fd_ = -1;
}

bool serial_out_buffer::flush() {
  if (fd_ >= 0 && used_ != 0) {
    const sigset_t block = signal_flush_blocked();
    sigset_t old;
    sigprocmask(SIG_BLOCK, &block, &old);
    // A failure is remembered until the next attach, and the bytes are dropped either way, so a
    // full buffer always has room again.
    if (!write_all(fd_, buffer_, used_)) failed_ = true;
    used_ = 0;
    committed_ = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  return !failed_;
}

void serial_out_buffer::flush_all_from_signal() {
  for (serial_out_buffer* b : open_buffers) {
    if (b == nullptr || b->fd_ < 0) continue;
    write_all(b->fd_, b->buffer_, b->committed_);
    b->committed_ = 0;
    b->used_ = 0;
  }
}
