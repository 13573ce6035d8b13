#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace zelmo {

// Runs a handler body; a run-time error ends it quietly, keeping whatever it
// had already done. This is the one error trap of the program's handlers.
template <class Body>
void EndsQuietly(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {  // NOLINT(bugprone-empty-catch): quiet by design
  }
}

// Bounds-checked table access by a signed index, as the handlers use it.
template <class Table>
auto& At(Table& table, long long index) {
  if (index < 0 || static_cast<unsigned long long>(index) >= std::size(table))
    throw std::out_of_range("table index " + std::to_string(index) + " out of range");
  return table[static_cast<std::size_t>(index)];
}

}  // namespace zelmo
