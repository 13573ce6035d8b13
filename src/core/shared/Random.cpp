#include "Random.hpp"

#include <chrono>
#include <cmath>

namespace zelmo {

ClockSeededSource::ClockSeededSource()
    : engine_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

double ClockSeededSource::Next() {
  // 53 random bits: exactly representable, strictly below 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int DrawUniform(UniformSource& source, int low, int high) {
  double u = source.Next();
  if (!(u >= 0.0)) u = 0.0;  // also catches NaN
  if (u >= 1.0) u = std::nextafter(1.0, 0.0);
  const double value = std::floor((high - low + 1) * u + low);
  if (value > high) return high;  // rounding at u just below 1
  if (value < low) return low;
  return static_cast<int>(value);
}

}  // namespace zelmo
