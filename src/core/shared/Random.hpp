#pragma once

#include <cstdint>
#include <random>

namespace zelmo {

// A source of uniform values u with 0 <= u < 1.
class UniformSource {
 public:
  virtual ~UniformSource() = default;
  virtual double Next() = 0;
};

// The production source: one generator, seeded once from the clock.
class ClockSeededSource final : public UniformSource {
 public:
  ClockSeededSource();
  explicit ClockSeededSource(std::uint64_t seed) : engine_(seed) {}
  double Next() override;

 private:
  std::mt19937_64 engine_;
};

// floor((high - low + 1) * u + low), always within [low, high].
int DrawUniform(UniformSource& source, int low, int high);

}  // namespace zelmo
