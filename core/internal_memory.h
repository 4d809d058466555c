// Direct, indirect and bit access over internal data memory and the special
// function registers. Instructions, the interrupt entry and the point
// records go through these operations; peripherals and stimulus events store
// raw bytes through the spaces themselves.
#pragma once

#include <cstdint>

#include "core/data_mem.h"
#include "core/sfr_map.h"

// Told of the first indirect access (@Ri, the stack) to an address past the
// internal data space, the one that lands on address 0x00.
class indirect_alias_listener {
 public:
  virtual void indirect_alias(uint16_t address) = 0;

 protected:
  ~indirect_alias_listener() = default;
};

class internal_memory {
 public:
  internal_memory(IData_mem& internal_data, SFR_mem& sfr) : idata_(&internal_data), sfr_(&sfr) {}
  internal_memory(const internal_memory&) = delete;
  internal_memory& operator=(const internal_memory&) = delete;

  // Direct addresses below the SFR space's low bound are internal RAM, the
  // rest are special function registers. The processor gives its spaces
  // fixed bounds (SFR 0x80..0xFF, internal data 0x00 up to at least 0x80),
  // so every direct address of an instruction is its store's own byte; only
  // a wider one lands on the SFR space's low byte, as byte_at would.
  uint8_t& direct_byte(uint16_t a) {
    if (a < kSfrLow) return idata_->data[a];
    return sfr_->data[a <= kSfrHigh ? a : kSfrLow];
  }
  static constexpr uint16_t kSfrLow = 0x80, kSfrHigh = 0xFF;

  uint8_t read_direct(uint16_t a) { return direct_byte(a); }

  void write_direct(uint16_t a, uint8_t v) {
    sfr_->ie_ip_written = ie_ip_mark(a);
    direct_byte(a) = v;
  }

  void add_direct(uint16_t a, uint8_t v) { write_direct(a, static_cast<uint8_t>(v + read_direct(a))); }
  void subtract_direct(uint16_t a, uint8_t v) { write_direct(a, static_cast<uint8_t>(read_direct(a) - v)); }

  // Indirect addresses always reach internal RAM, whatever their value: one
  // past the space's bounds lands on the byte of its low bound, as byte_at
  // does it.
  uint8_t& indirect_byte(uint16_t a) {
    if (a < idata_->low || a > idata_->high) [[unlikely]]
      return folded_indirect(a);
    return idata_->data[a];
  }
  uint8_t read_indirect(uint16_t a) { return indirect_byte(a); }
  void write_indirect(uint16_t a, uint8_t v) { indirect_byte(a) = v; }
  void add_indirect(uint16_t a, uint8_t v) { write_indirect(a, static_cast<uint8_t>(v + read_indirect(a))); }
  void subtract_indirect(uint16_t a, uint8_t v) { write_indirect(a, static_cast<uint8_t>(read_indirect(a) - v)); }

  // The stack: SP counted up before a push and down after a pop, as direct
  // writes (so each clears the IE/IP mark); the bytes by indirect access.
  // SP is held in a local, so the store and the address need no reload.
  void push(uint8_t v) {
    const auto sp = static_cast<uint8_t>(sfr_->data[sfr_address::SP] + 1);
    sfr_->ie_ip_written = 0x00;
    sfr_->data[sfr_address::SP] = sp;
    write_indirect(sp, v);
  }
  uint8_t pop() {
    const uint8_t sp = sfr_->data[sfr_address::SP];
    const uint8_t v = read_indirect(sp);
    sfr_->ie_ip_written = 0x00;
    sfr_->data[sfr_address::SP] = static_cast<uint8_t>(sp - 1);
    return v;
  }

  // Bit addresses below 0x80 live in RAM bytes 0x20..0x2F; from 0x80 on in
  // the SFR whose address is the bit address with its low three bits cleared.
  void set_bit(uint8_t b) {
    uint8_t& byte = bit_byte(b);
    const auto v = static_cast<uint8_t>(byte | bit_mask(b));
    if (b >= kSfrLow) sfr_->ie_ip_written = ie_ip_mark(b & 0xF8);
    byte = v;
  }

  void clear_bit(uint8_t b) {
    uint8_t& byte = bit_byte(b);
    const auto v = static_cast<uint8_t>(byte & ~bit_mask(b));
    if (b >= kSfrLow) sfr_->ie_ip_written = ie_ip_mark(b & 0xF8);
    byte = v;
  }

  // The mask itself when the bit is set (0x20 for bit 5), 0 otherwise.
  uint8_t test_bit(uint8_t b) { return static_cast<uint8_t>(bit_byte(b) & bit_mask(b)); }

  // Told once, at the first folded indirect access, then dropped: the fold
  // is the branch that was there anyway, so the watch costs the step nothing.
  indirect_alias_listener* alias_listener = nullptr;

 private:
  static uint8_t ie_ip_mark(uint16_t a) { return (a == sfr_address::IE || a == sfr_address::IP) ? 0xFF : 0x00; }
  static uint8_t bit_mask(uint8_t b) { return static_cast<uint8_t>(1u << (b & 7)); }
  uint8_t& bit_byte(uint8_t b) { return b < kSfrLow ? idata_->data[0x20 + b / 8] : sfr_->data[b & 0xF8]; }

  [[gnu::cold, gnu::noinline]] uint8_t& folded_indirect(uint16_t a) {
    if (indirect_alias_listener* listener = alias_listener) {
      alias_listener = nullptr;
      listener->indirect_alias(a);
    }
    return idata_->data[idata_->low];
  }

  IData_mem* idata_;
  SFR_mem* sfr_;
};
