// The peripheral base and the two references through which a peripheral
// reaches the special function registers it is wired to.
//
// A reference resolves its byte through byte_at once, when it is made: a
// space gets its store and its bounds when it is set up and keeps both (a
// reset only sets the same bounds again), so byte_at would answer that same
// byte at every later call. A peripheral thus still sees, at every access,
// what the program, a stimulus event or the user last stored there. The
// space, address and mask fields describe the wiring and are not meant to
// change after construction. The stores are raw: they never go through
// write_direct, so no peripheral write disturbs the IE/IP-written mark.
#pragma once

#include <cstdint>

#include "core/data_mem.h"

// One bit of one byte of the special-function-register space.
class bit_index {
 public:
  SFR_mem* space = nullptr;
  uint16_t address = 0;
  uint8_t mask = 0;  // 1 shifted left by the bit number

  bit_index() = default;
  bit_index(SFR_mem& s, uint16_t a, unsigned bit)
      : space(&s), address(a), mask(static_cast<uint8_t>(1u << (bit & 7u))), at_(&s.byte_at(a)) {}

  void set() const { *at_ |= mask; }
  void clear() const { *at_ &= static_cast<uint8_t>(~mask); }
  // The mask itself when the bit is 1, 0x00 when it is 0.
  uint8_t test() const { return *at_ & mask; }
  // The byte itself, as it is now, and where it lies.
  uint8_t byte() const { return *at_; }
  const uint8_t* where() const { return at_; }
  // Helper for pins and flags driven to a level.
  void assign(bool level) const {
    if (level)
      set();
    else
      clear();
  }

 private:
  uint8_t* at_ = nullptr;  // byte_at(address) of space
};

// One byte of the special-function-register space.
class byte_index {
 public:
  uint16_t address = 0;
  SFR_mem* space = nullptr;

  byte_index() = default;
  byte_index(SFR_mem& s, uint16_t a) : address(a), space(&s), at_(&s.byte_at(a)) {}

  // The byte itself, for an update that reads and then stores it.
  uint8_t& byte() const { return *at_; }
  uint8_t read() const { return *at_; }
  void write(uint8_t v) const { *at_ = v; }
  void add(uint8_t v) const { *at_ = static_cast<uint8_t>(*at_ + v); }
  const uint8_t* where() const { return at_; }

 private:
  uint8_t* at_ = nullptr;  // byte_at(address) of space
};

// A set of bits by byte: each byte once (`Byte`: where it lies, or its
// address), with the mask of the bits taken in it.
template <class Byte>
struct bits_by_byte {
  static constexpr int kMax = 8;
  Byte at[kMax] = {};
  uint8_t mask[kMax] = {};
  int count = 0;
  // False when the set is full.
  constexpr bool add(Byte byte, uint8_t bits) {
    for (int i = 0; i < count; ++i) {
      if (at[i] != byte) continue;
      mask[i] = static_cast<uint8_t>(mask[i] | bits);
      return true;
    }
    if (count == kMax) return false;
    at[count] = byte;
    mask[count++] = bits;
    return true;
  }
};

// The bits a peripheral's update reads while it is idle; a full set means
// the peripheral cannot be taken as quiet.
struct wake_bytes : bits_by_byte<const uint8_t*> {
  using bits_by_byte::add;
  bool add(const bit_index& bit) { return add(bit.where(), bit.mask); }
  bool add(const byte_index& byte) { return add(byte.where(), 0xFF); }
};

// A peripheral: advanced once per executed instruction with its opcode.
class SFR {
 public:
  SFR() = default;
  SFR(const SFR&) = delete;
  SFR& operator=(const SFR&) = delete;
  virtual ~SFR() = default;

  // Timers answer 1 when this call set their overflow flag: the serial
  // port's clock in its overflow mode.
  virtual uint8_t update(uint8_t opcode) { return 0; }

  // Adds the bits update() reads while the peripheral is idle: after an
  // idle update, while none of them changes, the next update changes
  // nothing. False for a peripheral that cannot say (never taken as quiet).
  virtual bool add_wake_bytes(wake_bytes& bytes) const { return false; }
};
