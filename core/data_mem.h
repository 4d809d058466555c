// The memory spaces of the simulated chip: one family, one rule.
// An address outside [low, high] lands on the byte of `low`; that rule is
// what the whole simulator relies on instead of range errors.
#pragma once

#include <cstdint>

#include "events/byte_store.h"

class DATA_MEM : public byte_store {
 public:
  uint8_t* data = nullptr;  // indexed by the address itself; holds at least high + 1 bytes
  uint16_t high = 0;  // highest valid address, inclusive
  uint16_t low = 0;  // lowest valid address

  // Final: every space answers by this one rule, so a call through any
  // DATA_MEM pointer (a watch record's space, a peripheral's) binds
  // statically.
  uint8_t& byte_at(uint16_t address) final { return (address < low || address > high) ? data[low] : data[address]; }
};

// The concrete spaces add no behaviour; being final lets calls on the
// processor's own members bind statically on the per-instruction path.
class IData_mem final : public DATA_MEM {};

class SFR_mem final : public DATA_MEM {
 public:
  uint8_t ie_ip_written = 0x00;  // 0xFF when the last write_direct went to IE or IP
};

class EXTERNAL_DATA final : public DATA_MEM {};
class CODE_MEM final : public DATA_MEM {};
class Page_mem final : public DATA_MEM {};
