// The network's event manager: ARCNET event lines set register images of
// the simulated remote nodes at given times.
#pragma once

#include <cstddef>
#include <cstdint>

#include "events/event.h"
#include "arcnet/register_image.h"

class event20010 final : public event {
 public:
  register_image image = {};  // Status, Diag Status and the Reserved bytes keep their reset values
  uint16_t node = 0;

  event20010();

  // The event line that sets `image` for `node` at `time`, in the format
  // read_next reads, line end included.
  static constexpr int kLineSize = 64;
  static void format_line(char (&text)[kLineSize], uint32_t time, uint16_t node, const register_image& image);

  void read_next() override;
  // Off: every line goes through the general reader (the reference the
  // whole-line reading is tested against).
  bool take_whole_lines = true;

  // The fields of an event line, in two readers that agree on every line the
  // first accepts.
  struct line_fields {
    int count = 0;  // fields read
    uint8_t read = 0;  // which of kind, time and node (bits 0, 1, 2)
    uint32_t kind = 0;
    uint32_t time = 0;
    uint32_t node = 0;
    uint8_t values[11] = {};
  };
  // The layout format_line writes (every digit, no blanks), at fixed
  // columns; false for any other line. Reads the first kFixedColumnsRead
  // bytes of the text whatever the length of the line in it.
  using line_buffer = decltype(line);
  static constexpr std::size_t kFixedColumns = 46;
  static constexpr std::size_t kFixedColumnsRead = 48;
  static bool read_fixed_columns(const char* text, line_fields& fields);
  // Any line, field by field.
  static void read_fields(const char* text, line_fields& fields);

 private:
  void decode_arcnet_line();
  void store_values(const uint8_t (&values)[11]);
};
