#include "arcnet/event.h"

#include <cstring>

// Placeholder bodies until the event file reader lands; construction,
// the names and close are final.
event::~event() { close(); }

void event::read_next() { state = kError; close(); }

void event::write_line(const char*) {}

void event::open() {
  state = kOpening;
  time = 0;
  address = 0;
  value = 0;
  file = nullptr;
  state = kError;
  read_next();
}

void event::set_input(const char* name) {
  close();
  std::snprintf(input_event_file, sizeof input_event_file, "%s", name ? name : "");
  open();
}

void event::set_output(const char* name) {
  std::snprintf(output_event_file, sizeof output_event_file, "%s", name ? name : "");
}

void event::reopen() {
  close();
  open();
}

void event::close() {
  if (file) {
    std::fclose(file);
    // The null pointer lets close be called repeatedly, as reopen, open and the destructor do.
    file = nullptr;
  }
}
