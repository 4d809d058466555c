// The interrupt-in-progress record: at most two levels in progress (the
// running one and the one it preempted) and the set of requests not yet
// started. Codes are interrupt codes: the source's IE bit, with bit 7 set for
// a source taken at high priority.
#pragma once

#include <cstdint>

#include "core/internal_memory.h"

class IIP {
 public:
  uint8_t stacked = 0x00;  // code of the preempted interrupt, 0 when none
  uint8_t in_service = 0x00;  // code of the running interrupt, 0 when none
  uint8_t pending = 0x00;  // requested sources (IE bit layout) not yet started

  // finish() clears the TCON request flag of the source it ends, as an
  // instruction would, so it needs the direct-write route.
  explicit IIP(internal_memory& memory) : memory_(memory) {}
  IIP(const IIP&) = delete;
  IIP& operator=(const IIP&) = delete;
  virtual ~IIP() = default;

  virtual void reset();
  // Ignored while the same source is running or stacked.
  virtual void request(uint8_t sources);
  // Nothing can start while two levels are already in progress.
  virtual uint8_t open_requests();
  // 0x00 when started, 0xFF when refused (nothing changes then).
  virtual uint8_t start(uint8_t code);
  // 0x00 when the running level ended, 0xFE when none was running.
  virtual uint8_t finish();

 private:
  internal_memory& memory_;
};
