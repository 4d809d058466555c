// Event managers: an input event file read one event ahead, and an output
// event file (the log) appended one line at a time.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/data_mem.h"

class event {
 public:
  static constexpr char kWorking = 0;
  static constexpr char kError = 'e';    // no input, end of file or a bad line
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

  // Construction without names: no files, state "e".
  event() = default;
  event(const event&) = delete;
  event& operator=(const event&) = delete;
  virtual ~event();

  // Kind-2 events read the byte they patch at the moment their line is read;
  // the owner tells where internal data and the SFR space are.
  void bind_memory(DATA_MEM* internal_data, DATA_MEM* sfr) {
    internal_data_ = internal_data;
    sfr_ = sfr;
  }

  virtual void read_next();
  virtual void write_line(const char* text);

  void open();
  void set_input(const char* name);
  void set_output(const char* name);
  void reopen();
  void close();

 protected:
  DATA_MEM* internal_data_ = nullptr;
  DATA_MEM* sfr_ = nullptr;
};
