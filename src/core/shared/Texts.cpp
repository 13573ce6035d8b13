/*
 * Looks texts up by using the id as an index into a table built at compile time, and fills
 * numbered places in them with arguments. An id beyond the table throws.
 */
#include "Texts.hpp"

#include <array>
#include <stdexcept>

namespace zelmo {
namespace {

// In the order of the ids (both lists are written from the same catalogue).
constexpr std::array kTexts{
#define ZELMO_TEXT(id, text) std::string_view(text),
#include "TextCatalogue.inc"
#undef ZELMO_TEXT
};
constexpr std::size_t kIds = 0
#define ZELMO_TEXT_ID(id) +1
#include "TextIds.inc"
#undef ZELMO_TEXT_ID
    ;
// Catches a missing or extra entry in either list, but not two entries in a different order.
static_assert(kTexts.size() == kIds);

}  // namespace

std::string UiText(TextId id) { return std::string(kTexts.at(static_cast<std::size_t>(id))); }

std::string UiText(TextId id, std::initializer_list<std::string_view> arguments) {
  const std::string_view pattern = kTexts.at(static_cast<std::size_t>(id));
  std::string text;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c == '{' && at + 2 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9' &&
        pattern[at + 2] == '}') {
      const auto n = static_cast<std::size_t>(pattern[at + 1] - '1');
      if (n >= arguments.size()) throw std::out_of_range("no argument for " + std::string(pattern));
      text += *(arguments.begin() + n);
      // Together with the loop's own step this passes "{2}" whole. Inserted arguments are not
      // searched for places, and "{0}" or "{12}" stays as written.
      at += 2;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace zelmo
