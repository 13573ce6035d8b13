// Reading the form back: what the program runs at start.
#include "LessonForm.hpp"

#include <cstdint>
#include <stdexcept>

namespace zelmo::lesson {
namespace {

[[noreturn]] void Broken() { throw std::logic_error("the built-in lesson's form is broken"); }

class Reader {
 public:
  explicit Reader(const LessonForm& form) : form_(form) {}
  template <class T>
  void Value(T& x) {
    if constexpr (std::is_same_v<T, std::string>) {
      ReadText(x);
    } else {
      x = static_cast<T>(Next());
    }
  }
  std::size_t Count(std::size_t) {
    // Whatever is counted takes at least one byte of numbers each.
    const int n = Next();
    // Walk makes a vector of this many elements before it reads the first, so the bound also
    // limits the memory a bad count can ask for.
    if (n < 0 || static_cast<std::size_t>(n) > form_.Numbers.size() - number_) Broken();
    return static_cast<std::size_t>(n);
  }
  bool AtEnd() const { return number_ == form_.Numbers.size() && text_ == form_.Text.size(); }

 private:
  void ReadText(std::string& x) {
    const int n = Next();
    if (n < 0 || static_cast<std::size_t>(n) > form_.Text.size() - text_) Broken();
    x.assign(form_.Text.substr(text_, static_cast<std::size_t>(n)));
    text_ += static_cast<std::size_t>(n);
  }
  int Next() {
    std::uint32_t coded = 0;
    for (int shift = 0;; shift += 7) {
      // Five bytes, shifts 0 to 28, are enough for 32 bits; a sixth, or the end of the numbers in
      // mid-number, breaks the form.
      if (number_ == form_.Numbers.size() || shift > 28) Broken();
      const auto byte = static_cast<unsigned char>(form_.Numbers[number_++]);
      coded |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) break;
    }
    // The lowest bit holds the sign. The bytes D8 04 give 0x58 + (4 << 7) = 600, which is even, so
    // 300; a coded 9 is odd with half 4, so -4 - 1 = -5.
    const auto half = static_cast<std::int32_t>(coded >> 1);
    return (coded & 1) ? -half - 1 : half;
  }
  const LessonForm& form_;
  std::size_t number_ = 0;
  std::size_t text_ = 0;
};

}  // namespace

Lesson ReadLessonForm(const LessonForm& form) {
  Lesson lesson;
  Reader reader(form);
  form::WalkAll(reader, lesson);
  // A form made with another order of fields may still read without running out, so both parts
  // must be used up exactly.
  if (!reader.AtEnd()) Broken();
  return lesson;
}

}  // namespace zelmo::lesson
