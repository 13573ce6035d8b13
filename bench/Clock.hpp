// Clocks of the display benchmarks, in milliseconds.
#pragma once

#include <time.h>

namespace zelmo::bench {

inline double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double NowMs() { return ClockMs(CLOCK_MONOTONIC); }

}  // namespace zelmo::bench
