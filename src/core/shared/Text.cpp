/*
 * Converts typed text to the program's Hungarian letters and measures and cuts UTF-8 by characters
 * instead of bytes. One constant table of key pairs serves both directions: from the typed key to
 * the letter, and from a letter back to its key. The measuring functions count every byte that is
 * not a continuation byte, so they agree with each other on where characters start. Nothing here
 * keeps state between calls.
 */
#include "Text.hpp"

#include <array>

namespace zelmo {
namespace {

constexpr std::array<KeyPair, 18> kPairs{{
    {u'\'', u'á'},
    {u';', u'é'},
    {u'`', u'í'},
    {u'\\', u'ű'},
    {u'[', u'ő'},
    {u'-', u'ü'},
    {u'0', u'ö'},
    {u']', u'ú'},
    {u'=', u'ó'},
    {u'"', u'Á'},
    {u':', u'É'},
    {u'~', u'Í'},
    {u'|', u'Ű'},
    {u'{', u'Ő'},
    {u'_', u'Ü'},
    {u')', u'Ö'},
    {u'}', u'Ú'},
    {u'+', u'Ó'},
}};

}  // namespace

// The leading byte tells the length and each later byte carries six bits. For ő, U+0151, the
// two-byte branch gives C5 (C0 with 5) and 91 (80 with 11 hex).
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::span<const KeyPair> HungarianKeyPairs() { return kPairs; }

std::span<const std::string_view> SmallHungarianLetters() {
  static constexpr std::string_view kLetters[] = {"á", "é", "í", "ó", "ö", "ő", "ú", "ü", "ű"};
  return kLetters;
}

// Letters are compared in UTF-8, so a whole letter must be passed; anything outside the table
// gives a zero character. The typed codes are all ASCII, so the cast to char loses nothing.
char TypedKeyFor(std::string_view letter) {
  for (const KeyPair& pair : kPairs) {
    std::string utf8;
    AppendUtf8(utf8, pair.Letter);
    if (utf8 == letter) return static_cast<char>(pair.Typed);
  }
  return '\0';
}

void MapHungarianKey(char16_t& code) noexcept {
  for (const auto& pair : kPairs) {
    if (code == pair.Typed) {
      code = pair.Letter;
      return;
    }
  }
}

char16_t FoldTypedLetter(char16_t code) noexcept {
  switch (code) {
    case u'õ': return u'ő';
    case u'û': return u'ű';
    case u'Õ': return u'Ő';
    case u'Û': return u'Ű';
    default: return code;
  }
}

std::string FoldTypedText(std::string_view utf8) {
  // õ û Õ Û are the two-byte sequences C3 B5, C3 BB, C3 95, C3 9B.
  std::string out;
  // The folded letters take two bytes like those they replace, so the result is exactly as long as
  // the input.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) == 0xC3 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      // A lead byte without its continuation byte is copied alone, and the byte after it is then
      // examined afresh.
      if ((next & 0xC0) != 0x80) {
        out.push_back(utf8[i]);
        continue;
      }
      // With lead byte C3 the character is C0 plus the low six bits: C3 B5 gives F5, õ, which
      // folds to ő. If nothing folds, the two bytes are copied in two rounds of the loop.
      const char16_t folded = FoldTypedLetter(static_cast<char16_t>(0xC0 + (next & 0x3F)));
      if (folded != 0xC0 + (next & 0x3F)) {
        AppendUtf8(out, folded);
        ++i;
        continue;
      }
    }
    out.push_back(utf8[i]);
  }
  return out;
}

std::string CollapsedSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Compares with what was already written, so a run of any length leaves its first space, at
    // the start of the text too.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  return out;
}

void CollapseSpaces(TextBox& box) noexcept {
  try {
    if (box.Text.find("  ") == std::string::npos) return;
    // The new text is complete before the assignment, so running out of memory can't leave the box
    // half changed.
    box.Text = CollapsedSpaces(box.Text);
  } catch (...) {  // out of memory: the text stays as it was
  }
}

std::size_t Utf8Offset(std::string_view utf8, int index) noexcept {
  // A character starts at every byte that is not a continuation byte.
  int count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // Index 2 in "aőb" gives offset 3, since ő takes bytes 1 and 2. A negative index matches no
    // character and gives the end.
    if (count++ == index) return i;
  }
  return utf8.size();
}

int Utf8Length(std::string_view utf8) noexcept {
  int n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string FirstCharacters(std::string_view utf8, int count) {
  std::size_t end = Utf8Offset(utf8, count);
  // CR and LF count as two characters here. Three characters of "ab\r\nc" would end between them,
  // so the cut moves back and leaves "ab".
  if (end > 0 && end < utf8.size() && utf8[end - 1] == '\r' && utf8[end] == '\n') --end;
  return std::string(utf8.substr(0, end));
}

std::string_view TrimSpaces(std::string_view text) noexcept {
  const auto first = text.find_first_not_of(' ');
  // Text of spaces only has no first character to keep and gives an empty view. Otherwise the
  // result points into the caller's text and must not outlive it.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace zelmo
