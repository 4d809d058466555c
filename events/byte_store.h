// What an event manager needs of a memory space: its bytes by address. The
// processor's memory spaces are byte stores; the event layer knows no more.
#pragma once

#include <cstdint>

class byte_store {
 public:
  byte_store() = default;
  byte_store(const byte_store&) = delete;
  byte_store& operator=(const byte_store&) = delete;
  virtual ~byte_store() = default;

  virtual uint8_t& byte_at(uint16_t address) = 0;
};
