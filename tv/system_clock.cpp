/*
 * Reads the time from the system; CLOCK_MONOTONIC does not jump when the wall clock is set, so
 * differences hold.
 */
#include "tv/system_clock.h"

#include <time.h>

namespace tv {

uint64_t TSystemClock::monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
}

std::tm TSystemClock::localTime() {
  const time_t now = time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

}  // namespace tv
