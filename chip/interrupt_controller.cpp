/*
 * Carries out an interrupt entry already granted by check(): jump, flag clearing, optional log
 * line, return address.
 */
#include "chip/interrupt_controller.h"

#include <cstdio>

using namespace sfr_address;

void interrupt_controller::enter(uint8_t c) {
  const uint8_t bit = c & 0x7F;
  // Needs exactly one source bit below the priority bit, else the lookup gives null.
  const interrupt_source& source = *interrupt_source_of(bit);

  const uint16_t return_address = core_.pc;
  core_.pc = source.vector;
  if (source.tcon_keep != 0xFF)
    core_.write_direct(TCON, static_cast<uint8_t>(core_.read_direct(TCON) & source.tcon_keep));
  if (core_.log_selection & bit) {
    char line[64];
    std::snprintf(line, sizeof line, source.log_format, static_cast<unsigned long>(core_.software_clock));
    core_.event_manager.write_line(line);
  }
  // Low byte first, so a return pops the high byte first.
  core_.push(static_cast<uint8_t>(return_address & 0xFF));
  core_.push(static_cast<uint8_t>(return_address >> 8));
}
