// The notice that firmware reached internal RAM past 0x80 indirectly, which
// the chip lands on address 0x00 and a standard 8032 does not: given once per
// session, at the first such access, and only while the chip's own internal
// data space is simulated. It changes nothing of the simulated state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/chip.h"

class indirect_alias_hint final : public indirect_alias_listener {
 public:
  using sink = std::function<void(const std::string& text)>;

  // Listens on `chip` from now on, when its profile folds the upper half.
  // Like the chip's step watcher, it must outlive every step of the chip.
  indirect_alias_hint(chip_type& chip, sink tell);
  indirect_alias_hint(const indirect_alias_hint&) = delete;
  indirect_alias_hint& operator=(const indirect_alias_hint&) = delete;

  // Called from inside the instruction, so the chip's pc is the address of
  // the one making the access (the vector, for an interrupt entry's push).
  void indirect_alias(uint16_t address) override;

  static std::string text(uint16_t address, uint16_t pc);

 private:
  chip_type& chip_;
  sink tell_;
};
