/*
 * Hands out pieces of lines from one block that pos_ and end_ delimit. next_piece() copies from
 * that span and calls fill() only once it is empty, so unread bytes are not overwritten. End of
 * input and a read error both stick until the next attach().
 */
#include "events/event_line_reader.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

void event_line_reader::attach(int fd) {
  fd_ = fd;
  pos_ = 0;
  end_ = 0;
  at_end_ = false;
  read_error_ = 0;
  if (fd >= 0 && !block_) block_ = std::make_unique<char[]>(kBlockSize);
}

// One read(2): a pipe or a terminal gives what it has, as getc would wait
// for no more than that either.
bool event_line_reader::fill() {
  if (fd_ < 0 || at_end_ || read_error_ != 0) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, block_.get(), kBlockSize);
    if (n > 0) {
      pos_ = 0;
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      at_end_ = true;
      return false;
    }
    if (errno == EINTR) continue;
    read_error_ = errno != 0 ? errno : EIO;
    return false;
  }
}

std::size_t event_line_reader::next_piece(char* out, std::size_t room) {
  if (room == 0) return 0;
  std::size_t n = 0;
  while (n + 1 < room) {
    if (pos_ == end_ && !fill()) break;
    const char* from = block_.get() + pos_;
    std::size_t want = room - 1 - n;
    if (want > end_ - pos_) want = end_ - pos_;
    // With room 4 and "ab\ncd" waiting, want is 3, the line feed is found at offset 2 and k is 3.
    const void* line_feed = std::memchr(from, '\n', want);
    const std::size_t k =
        line_feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(line_feed) - from) + 1 : want;
    std::memcpy(out + n, from, k);
    n += k;
    pos_ += k;
    if (line_feed != nullptr) break;
  }
  // A room of 1 goes on to store an empty string.
  if (n == 0 && room > 1) return 0;
  out[n] = '\0';
  return n;
}
