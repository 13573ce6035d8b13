#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Controls.hpp"

namespace zelmo {

// One pair of the answer boxes' key mapping: the typed character code and the
// Hungarian letter it becomes (both Unicode code points).
struct KeyPair {
  char16_t Typed;
  char16_t Letter;
};

// The eighteen pairs, in the order they are tried.
std::span<const KeyPair> HungarianKeyPairs();

// The nine small accented letters in alphabetical order (á é í ó ö ő ú ü ű),
// as UTF-8, and the key that types each of them.
std::span<const std::string_view> SmallHungarianLetters();
char TypedKeyFor(std::string_view letter);

// Replaces a typed character code by its Hungarian letter; every other code
// stays as it is.
void MapHungarianKey(char16_t& code) noexcept;

// Text typed or pasted arrives in the program's letters: õ û Õ Û, which the
// program's code page had at the places of ő ű Ő Ű, become ő ű Ő Ű. Nothing
// else changes. (Unicode normalisation to NFC is done by the view.)
char16_t FoldTypedLetter(char16_t code) noexcept;
std::string FoldTypedText(std::string_view utf8);

// Every run of two or more spaces becomes one space; nothing else changes.
std::string CollapsedSpaces(std::string_view text);
// The same on a text box, in place. Never fails.
void CollapseSpaces(TextBox& box) noexcept;

// Appends one character (a code point below 0x110000) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Byte offset of character `index` in UTF-8 text (the end if it is beyond).
std::size_t Utf8Offset(std::string_view utf8, int index) noexcept;
// Number of characters in UTF-8 text.
int Utf8Length(std::string_view utf8) noexcept;
// The first `count` characters of UTF-8 text; a CR LF line break is not split.
std::string FirstCharacters(std::string_view utf8, int count);

// The text without spaces at either end (only the space character).
std::string_view TrimSpaces(std::string_view text) noexcept;

}  // namespace zelmo
