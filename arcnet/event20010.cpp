#include "arcnet/event20010.h"

#include <cstdio>
#include <cstring>

event20010::event20010() { std::memcpy(image, kRegisterResetValues, sizeof image); }

namespace {

// The eleven register values of an event line, in the order they are
// written; the other four bytes of the image are never set by a line.
constexpr register_index kLineOrder[11] = {
    kInterruptMask, kCommand, kAddressPtrHigh, kAddressPtrLow, kData, kConfiguration,
    kTentativeId,   kNodeId,  kSetup,          kNextId,        kIrr};

}  // namespace

void event20010::format_line(char (&text)[kLineSize], uint32_t time, uint16_t node, const register_image& image) {
  int n = std::snprintf(text, sizeof text, "1,%08lX,%02X", static_cast<unsigned long>(time), node & 0xFFu);
  for (register_index r : kLineOrder)
    n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ",%02X", image[r]);
  std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
}

void event20010::decode_arcnet_line() {
  switch (line[0]) {
    case '1': {
      event_field_reader in(line);
      uint32_t v = 0;
      if (in.next(1, v)) kind = static_cast<uint8_t>(v);
      if (in.next(8, v)) time = v;
      if (in.next(2, v)) node = static_cast<uint16_t>(v);
      uint8_t values[11] = {};
      for (uint8_t& r : values) {
        if (!in.next(2, v)) break;
        r = static_cast<uint8_t>(v);
      }
      if (in.fields() < 14) {
        reject_line();
        break;
      }
      for (int i = 0; i < 11; ++i) image[kLineOrder[i]] = values[i];
      break;
    }
    case '2':
      // The pending event stays as it is: the network delivers it again.
      break;
    default: kind = 0; break;
  }
}

void event20010::read_next() {
  if (select_line()) decode_arcnet_line();
  finish_read();
}
