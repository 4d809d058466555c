// The input side of an event file in large blocks: pieces of lines as fgets
// would give them, from a buffer refilled with one read(2) at a time, so that
// an event costs a few copies rather than a locked getc per character.
#pragma once

#include <cstddef>
#include <memory>

class event_line_reader {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Reads from descriptor `fd` from here on (-1: nothing to read); what the
  // buffer still held is dropped.
  void attach(int fd);

  // The next piece: up to room - 1 characters, up to and including a line
  // feed, then a terminator. Returns the characters taken from the file
  // (zero bytes included); 0, with `out` unchanged, when nothing is left.
  std::size_t next_piece(char* out, std::size_t room);

  // The next `length` characters when the block holds them already, without
  // taking them (nullptr otherwise); skip() takes them.
  const char* peek(std::size_t length) const { return end_ - pos_ >= length ? block_.get() + pos_ : nullptr; }
  void skip(std::size_t length) { pos_ += length; }

  // As feof() after the same reads: a read has met the end of the input.
  bool at_end() const { return at_end_; }
  // The errno of a read that failed (0: none); the input then ends there.
  int read_error() const { return read_error_; }

 private:
  bool fill();

  int fd_ = -1;
  std::unique_ptr<char[]> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  int read_error_ = 0;
};
