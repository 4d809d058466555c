// Event managers: an input event file read one event ahead, and an output
// event file (the log) appended one line at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "events/byte_store.h"
#include "events/event_line_reader.h"

class event {
 public:
  static constexpr char kWorking = 0;
  static constexpr char kError = 'e';  // no input, end of file or a bad line
  static constexpr char kOpening = 'i';  // the input file is being opened

  char input_event_file[257] = {};
  char output_event_file[257] = {};
  char line[81] = {};
  std::FILE* file = nullptr;
  char state = kError;
  uint8_t kind = 0;
  uint32_t time = 0;
  uint8_t address = 0;
  uint8_t value = 0;
  uint8_t bit_value = 0;

  // What went wrong, for the batch mode's reports; the simulation itself
  // never looks at these. The line number of the bad line that stopped the
  // input (0: none) and the piece of it that was read.
  uint32_t bad_line_number = 0;
  char bad_line[81] = {};
  // The errno of the first write to the output file that failed (0: none).
  int write_error = 0;
  // The errno of a read of the input file that failed (0: none); the input
  // ends there, as at the end of the file. `read_failed`, when set, is told
  // once, at that read: the screen program says so while the run goes on.
  int read_error = 0;
  std::function<void(const event&)> read_failed;

  // A line longer than this stops the input like a bad line: no real event
  // file has one, and an endless input (a device) ends there.
  static constexpr std::size_t kLineLengthCap = 64 * 1024;
  // So many comment lines in a row stop the input like a bad line: an
  // endless stream of them (a FIFO fed by a heartbeat) would otherwise hold
  // the reader for ever.
  static constexpr uint32_t kCommentRunCap = 1u << 20;

  // Rings the console bell after a short write to the output file; tests
  // replace it to observe the bell.
  static void (*bell)();

  // Whether an event is held: the state is neither "e" nor "i". These and
  // kWorking are the only states, so the step's due test is one compare.
  bool holds_event() const { return state == kWorking; }

  // Construction without names: no files, state "e".
  event() = default;
  event(const event&) = delete;
  event& operator=(const event&) = delete;
  virtual ~event();

  // Kind-2 events read the byte they patch at the moment their line is read;
  // the owner tells where internal data and the SFR space are, and the
  // lowest address of the SFR space.
  void bind_memory(byte_store* internal_data, byte_store* sfr, uint16_t sfr_low = 0x80) {
    internal_data_ = internal_data;
    sfr_ = sfr;
    sfr_low_ = sfr_low;
  }

  virtual void read_next();
  virtual void write_line(const char* text);

  void open();
  void set_input(const char* name);
  void set_output(const char* name);
  void reopen();
  void close();

 protected:
  // Reads up to the next event line into `line`, skipping comments. False
  // (state "e") when there is no line to decode; true with the line in
  // `line` otherwise, which at the end of the file may be a comment.
  bool select_line();
  // The most a piece of a line holds, its line feed included.
  static constexpr std::size_t kPieceLength = sizeof line - 2;
  // The text ahead when the next read starts a line and the read block holds
  // a whole piece of it (nullptr otherwise): a caller may look at it in place
  // and, once it has found a line feed within the piece and decodes the line,
  // take it with take_whole_line, which leaves everything as select_line
  // would have.
  const char* peek_line() const {
    if (state == kError || !file || !at_line_start_) return nullptr;
    return reader_.peek(kPieceLength);
  }
  // `length`: up to and including the first line feed, at least 32 (the
  // shortest line a caller takes whole is longer).
  void take_whole_line(const char* text, std::size_t length) {
    ++line_number_;
    line_length_ = length;
    at_line_start_ = true;
    // Whole 32-byte moves in place of a call, the last one ending at the
    // line's end: nothing past it is written.
    static_assert(kPieceLength <= 96);
    std::memcpy(line, text, 32);
    if (length > 64) std::memcpy(line + 32, text + 32, 32);
    std::memcpy(line + length - 32, text + length - 32, 32);
    line[length] = '\0';
    reader_.skip(length);
  }
  // The current line cannot be decoded: state "e", remembered as bad.
  void reject_line();
  // Last step of every read: a manager in state "e" holds no file.
  void finish_read() {
    if (state == kError) close();
  }

  byte_store* internal_data_ = nullptr;
  byte_store* sfr_ = nullptr;
  uint16_t sfr_low_ = 0x80;

 private:
  // Reads the next piece of a line into `line`, counting lines and their
  // length; false at the end of the file or past the length cap.
  bool read_line_piece();
  uint32_t line_number_ = 0;  // the line the piece in `line` belongs to
  std::size_t line_length_ = 0;  // characters of that line read so far
  bool at_line_start_ = true;
  event_line_reader reader_;

  void decode_line();
  uint8_t current_byte(uint8_t at);
};

// 0..15 for a hex digit of either case, -1 for every other byte.
struct event_digit_table {
  int8_t value[256];
  constexpr event_digit_table() : value() {
    for (int c = 0; c < 256; ++c)
      value[c] = static_cast<int8_t>(c >= '0' && c <= '9'   ? c - '0'
                                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1);
  }
};
inline constexpr event_digit_table kEventDigit{};

// Reads the fields of an event line the way the file format defines them:
// hexadecimal numbers of at most a given number of digits (leading blanks
// skipped), separated by single literal commas. Inline with a digit table:
// it is most of the cost of an event.
class event_field_reader {
 public:
  explicit event_field_reader(const char* text) : p_(text) {}

  // Reads a literal comma (except before the first field) and then a number
  // of 1 to `digits` hex digits. False, with nothing consumed past the
  // failure, when either is missing.
  bool next(int digits, uint32_t& result) {
    if (fields_ > 0) {
      if (*p_ != ',') return false;
      ++p_;
    }
    while (*p_ == ' ' || *p_ == '\t') ++p_;
    uint32_t v = 0;
    int n = 0;
    for (; n < digits; ++n) {
      const int8_t d = kEventDigit.value[static_cast<unsigned char>(p_[n])];
      if (d < 0) break;
      v = v << 4 | static_cast<uint32_t>(d);
    }
    if (n == 0) return false;
    result = v;
    p_ += n;
    ++fields_;
    return true;
  }
  int fields() const { return fields_; }

 private:
  const char* p_;
  int fields_ = 0;
};
