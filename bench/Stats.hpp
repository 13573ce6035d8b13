// Median and inter-quartile range of a benchmark's samples.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zelmo::bench {

struct Stat {
  double median, lo, hi;
};

// Linear interpolation between ranks; an empty set gives -1 throughout.
inline Stat Summary(std::vector<double> v) {
  if (v.empty()) return {-1, -1, -1};
  std::sort(v.begin(), v.end());
  auto at = [&](double q) {
    const double rank = q * static_cast<double>(v.size() - 1);
    const auto below = static_cast<std::size_t>(rank);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (v[above] - v[below]) * (rank - static_cast<double>(below));
  };
  return {at(0.5), at(0.25), at(0.75)};
}

// a[i] / b[i] for each round both have.
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] >= 0 && b[i] > 0) r.push_back(a[i] / b[i]);
  return r;
}

}  // namespace zelmo::bench
