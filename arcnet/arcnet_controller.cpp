/*
 * Carries out the rarer events of the register model: process_registers() runs a reset edge first,
 * then any waiting command, and both change regs in place.
 */
#include "arcnet/arcnet_controller.h"

#include <cstdlib>
#include <cstring>
#include <new>

ArcnetController::ArcnetController() {
  page_memory.data = new (std::nothrow) uint8_t[kPageMemorySize];
  if (!page_memory.data) std::exit(10);
  page_memory.low = 0;
  page_memory.high = kPageMemorySize - 1;
  ArcnetController::reset();
}

ArcnetController::~ArcnetController() { delete[] page_memory.data; }

void ArcnetController::reset() {
  std::memset(page_memory.data, 0x00, kPageMemorySize);
  std::memcpy(regs, kRegisterResetValues, sizeof regs);
  // With equal images the next update sees no reset-bit edge.
  std::memcpy(regs_before, regs, sizeof regs_before);
}

void ArcnetController::reset_raised() {
  regs[kStatus] |= 0xF1;
  regs[kDiagStatus] |= 0xF5;
}

// Bits are only added: Status 0x00 becomes 0xF1 when reset is raised, then 0xF5 here.
void ArcnetController::reset_released() {
  regs[kStatus] |= 0x14;
  regs[kDiagStatus] |= 0x80;
}

void ArcnetController::execute_command() {
  switch (regs[kCommand]) {
    case 0x00: regs[kStatus] |= 0x01; break;
    case 0x0E:
      regs[kStatus] &= 0xEF;
      regs[kDiagStatus] &= 0xF7;
      break;
    case 0x16: regs[kStatus] &= 0xFB; break;
    case 0x1E:
      // Clears bits 4 and 2, as 0x0E and 0x16 do together.
      regs[kStatus] &= 0xEB;
      regs[kDiagStatus] &= 0xF7;
      break;
    default:
      // Transmit, receive and the remaining commands have no register effect.
      break;
  }
  // Unknown codes are consumed too; a code left here would run again at the next update.
  regs[kCommand] = kNoCommand;
}

void ArcnetController::process() { process_registers(); }
