// The real clock: monotonic milliseconds for delays and rates, local time
// for the clock field.
#pragma once

#include "tv/platform.h"

namespace tv {

class TSystemClock final : public TClock {
 public:
  uint64_t monotonicMs() override;
  std::tm localTime() override;
};

}  // namespace tv
