// The peripheral base and the two references through which a peripheral
// reaches the special function registers it is wired to.
//
// Every access resolves the byte through byte_at at the moment of the call,
// so a peripheral always sees what the program, a stimulus event or the user
// last stored there. The stores are raw: they never go through write_direct,
// so no peripheral write disturbs the IE/IP-written mark.
#pragma once

#include <cstdint>

#include "core/data_mem.h"

// One bit of one byte of the special-function-register space.
class bit_index {
 public:
  // SFR_mem is final, so byte_at binds statically on the per-step path.
  SFR_mem* space = nullptr;
  uint16_t address = 0;
  uint8_t mask = 0;  // 1 shifted left by the bit number

  bit_index() = default;
  bit_index(SFR_mem& s, uint16_t a, unsigned bit)
      : space(&s), address(a), mask(static_cast<uint8_t>(1u << (bit & 7u))) {}

  void set() const { space->byte_at(address) |= mask; }
  void clear() const { space->byte_at(address) &= static_cast<uint8_t>(~mask); }
  // The mask itself when the bit is 1, 0x00 when it is 0.
  uint8_t test() const { return space->byte_at(address) & mask; }
  // The byte itself, resolved now.
  uint8_t byte() const { return space->byte_at(address); }
  bool same_byte(const bit_index& other) const {
    return space == other.space && address == other.address;
  }
  // Helper for pins and flags driven to a level.
  void assign(bool level) const {
    if (level)
      set();
    else
      clear();
  }
};

// One byte of the special-function-register space.
class byte_index {
 public:
  uint16_t address = 0;
  SFR_mem* space = nullptr;

  byte_index() = default;
  byte_index(SFR_mem& s, uint16_t a) : address(a), space(&s) {}

  // The byte itself, resolved now, for an update that reads and then
  // stores it.
  uint8_t& byte() const { return space->byte_at(address); }
  uint8_t read() const { return space->byte_at(address); }
  void write(uint8_t v) const { space->byte_at(address) = v; }
  void add(uint8_t v) const {
    uint8_t& b = space->byte_at(address);
    b = static_cast<uint8_t>(b + v);
  }
};

// A peripheral: advanced once per executed instruction with its opcode.
class SFR {
 public:
  SFR() = default;
  SFR(const SFR&) = delete;
  SFR& operator=(const SFR&) = delete;
  virtual ~SFR() = default;

  // Timers answer 1 when this call set their overflow flag; no caller needs it.
  virtual uint8_t update(uint8_t opcode) { return 0; }
};
