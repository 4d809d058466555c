/*
 * Reads a text file of timed events one ahead and appends log lines to another file. open resets
 * the reading state and reads the first event; read_next then skips comments, decodes one line
 * into the public fields and closes the input once the state is kError. End of file, a failed read
 * and a bad line all lead there, told apart by read_error and bad_line_number. write_line works
 * independently of that state.
 */
#include "events/event.h"

#include <cerrno>
#include <cstring>

#include "events/text_fields.h"

namespace {

void console_bell() {
  std::fputc('\a', stdout);
  std::fflush(stdout);
}

bool is_event_start(char c) { return c == '1' || c == '2' || c == '3'; }

}  // namespace

void (*event::bell)() = console_bell;

event::~event() { close(); }

// A long line arrives over several calls, so the line number and length restart only when the
// previous piece ended in a line feed.
bool event::read_line_piece() {
  if (at_line_start_) {
    ++line_number_;
    line_length_ = 0;
  }
  const std::size_t taken = reader_.next_piece(line, 80);
  if (taken == 0) {
    if (reader_.read_error() != 0 && read_error == 0) {
      read_error = reader_.read_error();
      if (read_failed) read_failed(*this);
    }
    return false;
  }
  line_length_ += taken;
  at_line_start_ = line[taken - 1] == '\n';
  if (line_length_ > kLineLengthCap) {
    reject_line();
    return false;
  }
  return true;
}

void event::reject_line() {
  state = kError;
  bad_line_number = line_number_;
  copy_name_line(bad_line, sizeof bad_line, line);
}

bool event::select_line() {
  if (state == kError || !file || reader_.at_end() || !read_line_piece()) {
    state = kError;
    return false;
  }
  // Anything that does not start like an event is a comment. The rest of a
  // line longer than 79 characters comes as a piece of its own.
  uint32_t comment_lines = 0;
  while (!is_event_start(line[0]) && !reader_.at_end()) {
    // Only a piece that ends its line counts, so a comment split over several pieces adds one to
    // the run.
    if (at_line_start_ && ++comment_lines > kCommentRunCap) {
      reject_line();
      return false;
    }
    if (!read_line_piece()) {
      // Nothing more to read: the file ended after a comment.
      state = kError;
      return false;
    }
  }
  return true;
}

// With the default sfr_low_ of 80 hex, address 7F is read from internal data and 80 from the SFR
// space.
uint8_t event::current_byte(uint8_t at) {
  byte_store* space = at < sfr_low_ ? internal_data_ : sfr_;
  return space ? space->byte_at(at) : 0x00;
}

void event::decode_line() {
  event_field_reader in(line);
  uint32_t v = 0;
  switch (line[0]) {
    case '1':
      if (in.next(1, v)) kind = static_cast<uint8_t>(v);
      if (in.next(8, v)) time = v;
      if (in.next(2, v)) address = static_cast<uint8_t>(v);
      if (in.next(2, v)) value = static_cast<uint8_t>(v);
      // A failed field does not stop the later calls, but each call adds at most one to the count,
      // so fewer than four means something was missing.
      if (in.fields() < 4) reject_line();
      break;
    case '2': {
      if (in.next(1, v)) kind = static_cast<uint8_t>(v);
      if (in.next(8, v)) time = v;
      if (in.next(2, v)) address = static_cast<uint8_t>(v);
      if (in.fields() < 3) {
        reject_line();
        break;
      }
      value = current_byte(address);
      // Columns 14..21 hold bit 7..0; a short line has no pattern there.
      size_t length = std::strlen(line);
      // The columns are fixed, so time and address must fill eight and two places. An x keeps the
      // current bit: 25 hex under 1xxxxxx0 gains bit 7 and loses bit 0, giving A4. A missing
      // column rejects the line.
      for (int bit = 0; bit < 8; ++bit) {
        size_t column = static_cast<size_t>(21 - bit);
        char c = column < length ? line[column] : '\0';
        uint8_t mask = static_cast<uint8_t>(1u << bit);
        if (c == '0') {
          value = static_cast<uint8_t>(value & ~mask);
        } else if (c == '1') {
          value = static_cast<uint8_t>(value | mask);
        } else if (c != 'x' && c != 'X') {
          reject_line();
          break;
        }
      }
      break;
    }
    case '3': {
      uint32_t bit = 0;
      uint32_t level = 0;
      if (in.next(1, v)) kind = static_cast<uint8_t>(v);
      if (in.next(8, v)) time = v;
      if (in.next(2, v)) address = static_cast<uint8_t>(v);
      in.next(1, bit);
      if (in.next(1, level)) bit_value = static_cast<uint8_t>(level);
      if (in.fields() < 5 || bit > 7 || level > 1) {
        reject_line();
        break;
      }
      // The event carries a mask and a level: bit 5 at level 1 gives value 20 hex and bit_value 1.
      value = static_cast<uint8_t>(1u << bit);
      break;
    }
    default:
      // A comment that ended the file: an event without effect.
      kind = 0;
      break;
  }
}

void event::read_next() {
  if (select_line()) decode_line();
  finish_read();
}

void event::write_line(const char* text) {
  if (output_event_file[0] == '\0' || !text) return;
  std::FILE* out = std::fopen(output_event_file, "a");
  if (!out) {
    if (write_error == 0) write_error = errno != 0 ? errno : EIO;
    return;
  }
  // Unbuffered, so a write the device refuses shows in the count.
  std::setvbuf(out, nullptr, _IONBF, 0);
  size_t length = std::strlen(text);
  // Cleared so that a short write that sets no errno is recorded as EIO, not as some older error.
  errno = 0;
  size_t written = std::fwrite(text, 1, length, out);
  if (written != length) {
    if (write_error == 0) write_error = errno != 0 ? errno : EIO;
    bell();
  }
  if (std::fclose(out) != 0 && write_error == 0) write_error = errno != 0 ? errno : EIO;
}

void event::open() {
  close();
  state = kOpening;
  line_number_ = 0;
  line_length_ = 0;
  at_line_start_ = true;
  bad_line_number = 0;
  bad_line[0] = '\0';
  read_error = 0;
  time = 0;
  address = 0;
  value = 0;
  if (input_event_file[0] != '\0') file = std::fopen(input_event_file, "r");
  reader_.attach(file ? fileno(file) : -1);
  state = file ? kWorking : kError;
  read_next();
}

void event::set_input(const char* name) {
  close();
  std::snprintf(input_event_file, sizeof input_event_file, "%s", name ? name : "");
  open();
}

void event::set_output(const char* name) {
  write_error = 0;
  std::snprintf(output_event_file, sizeof output_event_file, "%s", name ? name : "");
}

void event::reopen() {
  close();
  open();
}

// Detaches the reader before its descriptor closes; state stays as it was, and a repeated call
// does nothing.
void event::close() {
  if (file) {
    reader_.attach(-1);
    std::fclose(file);
    file = nullptr;
  }
}
