#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelmo {

// Told of every error the trap ends. The program itself watches none; the
// stress drivers and the tests count what was caught.
class TrapObserver {
 public:
  virtual ~TrapObserver() = default;
  virtual void Caught(const char* what) noexcept = 0;
};

namespace detail {
inline TrapObserver* trapObserver = nullptr;

inline void TellObserver(const char* what) noexcept {
  if (trapObserver) trapObserver->Caught(what);
}
}  // namespace detail

// Runs a handler body; a run-time error ends it quietly, keeping whatever it
// had already done. This is the one error trap of the program's handlers.
template <class Body>
void EndsQuietly(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& e) {
    detail::TellObserver(e.what());
  } catch (...) {
    detail::TellObserver("an error that is no std::exception");
  }
}

// Counts what the trap catches while it lives, and keeps the first few
// messages; the observer that was set before hears of every catch too, and
// comes back afterwards.
class CaughtErrors final : public TrapObserver {
 public:
  CaughtErrors() : previous_(detail::trapObserver) { detail::trapObserver = this; }
  ~CaughtErrors() override { detail::trapObserver = previous_; }
  CaughtErrors(const CaughtErrors&) = delete;
  CaughtErrors& operator=(const CaughtErrors&) = delete;

  void Caught(const char* what) noexcept override {
    if (previous_) previous_->Caught(what);
    ++count_;
    try {
      if (first_.size() < 10) first_.emplace_back(what);
    } catch (...) {  // out of memory: counted all the same
    }
  }
  long Count() const { return count_; }
  const std::vector<std::string>& First() const { return first_; }
  std::string Summary() const {
    std::string all;
    for (const std::string& what : first_) all += "\n  caught: " + what;
    return all;
  }

 private:
  TrapObserver* previous_;
  long count_ = 0;
  std::vector<std::string> first_;
};

// Bounds-checked table access by a signed index, as the handlers use it.
template <class Table>
auto& At(Table& table, long long index) {
  if (index < 0 || static_cast<unsigned long long>(index) >= std::size(table))
    throw std::out_of_range("table index " + std::to_string(index) + " out of range");
  return table[static_cast<std::size_t>(index)];
}

}  // namespace zelmo
