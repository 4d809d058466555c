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

  // The event line that sets `image` for `node` at `time`, in the format
  // read_next reads, line end included.
  static constexpr int kLineSize = 64;
  static void format_line(char (&text)[kLineSize], uint32_t time, uint16_t node, const register_image& image);

  void read_next() override;

 private:
  void decode_arcnet_line();
};
