#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "shared/Random.hpp"

namespace zelmo::test {

// Gives the scripted values in turn, then falls back to a seeded generator.
class ScriptedSource : public UniformSource {
 public:
  explicit ScriptedSource(std::vector<double> values = {}, std::uint64_t seed = 7)
      : values_(std::move(values)), fallback_(seed) {}

  double Next() override {
    ++draws;
    if (next_ < values_.size()) return values_[next_++];
    return fallback_.Next();
  }
  void Push(double u) { values_.push_back(u); }
  // The u that makes DrawUniform(low, high) give `value`.
  static double For(int value, int low, int high) { return (value - low + 0.5) / (high - low + 1); }

  int draws = 0;

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
  ClockSeededSource fallback_;
};

}  // namespace zelmo::test
