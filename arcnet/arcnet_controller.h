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

  // The 10-bit packet memory pointer held in Address Ptr high/low.
  uint16_t pointer() const {
    return static_cast<uint16_t>(((regs[kAddressPtrHigh] & 0x03) << 8) | regs[kAddressPtrLow]);
  }
  // The packet memory byte at the pointer. The memory is the controller's
  // own, 0 to 0x3FF, and a 10-bit pointer never leaves it: no bounds test.
  uint8_t pointed_byte() const { return page_memory.data[pointer()]; }
  static_assert(kPageMemorySize == 0x400);
  // Moves the pointer on by one, wrapping at 0x3FF; the mode bits stay.
  void advance_pointer();
};
