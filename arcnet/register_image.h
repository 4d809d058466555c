// The register image of an ARCNET controller: 15 bytes in a fixed order,
// shared by the controllers, the network's event manager and the views.
#pragma once

#include <cstdint>

constexpr int kRegisterCount = 15;
using register_image = uint8_t[kRegisterCount];

// Positions in the image.
enum register_index : uint8_t {
  kStatus = 0,
  kInterruptMask = 1,
  kDiagStatus = 2,
  kCommand = 3,
  kAddressPtrHigh = 4,
  kAddressPtrLow = 5,
  kData = 6,
  kReserved = 7,
  kConfiguration = 8,
  kTentativeId = 9,
  kNodeId = 10,
  kSetup = 11,
  kNextId = 12,
  kReserved2 = 13,
  kIrr = 14,
};

// Values after a controller reset, in image order.
inline constexpr register_image kRegisterResetValues = {0xF1, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x00, 0xFF,
                                                        0x18, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00};

constexpr uint8_t kNoCommand = 0xFF;  // Command value when nothing waits
constexpr uint8_t kRdData = 0x80;  // Address Ptr high: data register reads
constexpr uint8_t kAutoInc = 0x40;  // Address Ptr high: pointer advances
constexpr uint8_t kConfigReset = 0x80;  // Configuration: the reset bit
constexpr uint8_t kConfigIdSelect = 0x03;  // Configuration: which ID register is at offset 7

// The ID register that Configuration bits 1..0 put at offset 7 of the page.
constexpr register_index selected_id_register(uint8_t configuration) {
  return static_cast<register_index>(kTentativeId + (configuration & kConfigIdSelect));
}
