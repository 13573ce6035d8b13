#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zelmo {

// The program's own texts, by id: one per entry of the text catalogue
// (src/core/texts/en.json, or the translation the build was given).
enum class TextId {
#define ZELMO_TEXT_ID(id) id,
#include "TextIds.inc"
#undef ZELMO_TEXT_ID
};

// The text of `id` as the catalogue has it.
std::string UiText(TextId id);

// The text of `id` with {1}, {2}, ... replaced by the arguments in turn.
std::string UiText(TextId id, std::initializer_list<std::string_view> arguments);

}  // namespace zelmo
