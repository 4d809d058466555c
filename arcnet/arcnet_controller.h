// The register model of an ARCNET controller: register image, packet
// memory, commands, the reset bit and the data register's read-ahead.
#pragma once

#include <cstdint>

#include "arcnet/register_image.h"
#include "core/data_mem.h"

class ArcnetController {
 public:
  static constexpr uint16_t kPageMemorySize = 1024;

  register_image regs = {};
  register_image regs_before = {};  // registers at the end of the previous update
  Page_mem page_memory;  // 1024 bytes, addresses 0 to 0x3FF

  // Allocates the packet memory (exit code 10 when that fails) and resets.
  ArcnetController();
  ArcnetController(const ArcnetController&) = delete;
  ArcnetController& operator=(const ArcnetController&) = delete;
  virtual ~ArcnetController();

  virtual void reset();
  virtual void reset_raised();
  virtual void reset_released();
  virtual void execute_command();
  virtual void process();
  // What process() does, inline for the per-instruction update; the resets
  // and commands it meets are rare and stay calls.
  void process_registers() {
    const bool reset_now = regs[kConfiguration] & kConfigReset;
    const bool reset_before = regs_before[kConfiguration] & kConfigReset;
    if (reset_now != reset_before) reset_now ? reset_raised() : reset_released();
    if (regs[kCommand] != kNoCommand) execute_command();
    if (regs[kAddressPtrHigh] & kRdData) regs[kData] = pointed_byte();
  }

  // The 10-bit packet memory pointer held in Address Ptr high/low.
  uint16_t pointer() const {
    return static_cast<uint16_t>(((regs[kAddressPtrHigh] & 0x03) << 8) | regs[kAddressPtrLow]);
  }
  // The packet memory byte at the pointer. The memory is the controller's
  // own, 0 to 0x3FF, and a 10-bit pointer never leaves it: no bounds test.
  uint8_t pointed_byte() const { return page_memory.data[pointer()]; }
  static_assert(kPageMemorySize == 0x400);
  // Moves the pointer on by one, wrapping at 0x3FF; the mode bits stay.
  void advance_pointer() {
    const auto p = static_cast<uint16_t>((pointer() + 1) & 0x3FF);
    regs[kAddressPtrLow] = static_cast<uint8_t>(p & 0xFF);
    regs[kAddressPtrHigh] = static_cast<uint8_t>((regs[kAddressPtrHigh] & 0xFC) | (p >> 8));
  }
};
