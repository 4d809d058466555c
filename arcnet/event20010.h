// The network's event manager: ARCNET event lines set register images of
// the simulated remote nodes at given times.
#pragma once

#include <cstdint>

#include "events/event.h"
#include "arcnet/register_image.h"

class event20010 final : public event {
 public:
  register_image image = {};  // Status, Diag Status and the Reserved bytes keep their reset values
  uint16_t node = 0;

  event20010();

  void read_next() override;
  void write_line(const char* text) override;

 private:
  void decode_arcnet_line();
};
