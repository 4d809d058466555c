/*
 * Collects output bytes in memory and writes them to a descriptor in large blocks. attach enters
 * the buffer in a table that flush_all_from_signal walks, and detach flushes and takes it out
 * again. used_ counts all bytes held, committed_ those that a signal may write.
 */
#include "serial/flushed_buffer.h"

#include <cstring>

#include "serial/signal_flush.h"

namespace {

constexpr unsigned kMaxBuffers = 8;
flushed_buffer* volatile open_buffers[kMaxBuffers] = {};

}  // namespace

void flushed_buffer::attach(int fd) {
  detach();
  fd_ = fd;
  failed_ = false;
  used_ = 0;
  committed_ = 0;
  for (flushed_buffer* volatile& slot : open_buffers) {
    if (slot == nullptr) {
      slot = this;
      break;
    }
  }
}

void flushed_buffer::detach() {
  if (fd_ < 0) return;
  // Must come before fd_ is cleared, since flush does nothing without a descriptor.
  flush();
  for (flushed_buffer* volatile& slot : open_buffers)
    if (slot == this) slot = nullptr;
  fd_ = -1;
}

void flushed_buffer::put(const char* text, std::size_t n) {
  while (n > 0) {
    // Split to fit reserve: 150000 bytes go in as 65536, 65536 and 18928. Nothing is committed
    // here; that is left to the caller.
    const unsigned part = n < kSize ? static_cast<unsigned>(n) : kSize;
    std::memcpy(reserve(part), text, part);
    used_ += part;
    text += part;
    n -= part;
  }
}

bool flushed_buffer::flush() {
  if (fd_ >= 0 && used_ != 0) {
    // A signal in the middle would write the same bytes again: hold the
    // flushing signals off for the write.
    const sigset_t block = signal_flush_blocked();
    sigset_t old;
    sigprocmask(SIG_BLOCK, &block, &old);
    if (!write_all(fd_, buffer_, used_)) failed_ = true;
    used_ = 0;
    committed_ = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  return !failed_;
}

void flushed_buffer::install_signal_flush() { add_signal_flush(&flushed_buffer::flush_all_from_signal); }

void flushed_buffer::flush_all_from_signal() {
  for (flushed_buffer* b : open_buffers) {
    if (b == nullptr || b->fd_ < 0) continue;
    write_all(b->fd_, b->buffer_, b->committed_);
    // Emptied so that the exit flush, if it follows, does not write the same bytes twice.
    b->committed_ = 0;
    b->used_ = 0;
  }
}
