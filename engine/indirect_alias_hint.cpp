/*
 * Hooks into the chip as its alias listener and hands the sink a formatted notice for each access
 * the chip reports.
 */
#include "engine/indirect_alias_hint.h"

#include <cstdio>
#include <utility>

indirect_alias_hint::indirect_alias_hint(chip_type& chip, sink tell) : chip_(chip), tell_(std::move(tell)) {
  // Compared with a default-constructed profile: a chip with any other iram_high gets no listener,
  // so the sink stays silent.
  if (chip.profile.iram_high == chip_profile{}.iram_high) chip.alias_listener = this;
}

void indirect_alias_hint::indirect_alias(uint16_t address) { tell_(text(address, chip_.pc)); }

std::string indirect_alias_hint::text(uint16_t address, uint16_t pc) {
  char line[200];
  std::snprintf(line, sizeof line,
                "korvan: notice: indirect access to internal address %02X at PC %04X lands on 0x00 (the chip has "
                "internal RAM 0x00-0x80); --iram=256 or --standard-8032 simulates a standard 8032",
                address, pc);
  return line;
}
