/*
 * Turns raw text into the program's text and counts positions in it. InputReader's Feed decodes
 * UTF-16 or UTF-8 into code points, Take filters them, settles line breaks and keeps count of the
 * room, and Finish composes, folds letters and encodes the result as UTF-8. State such as a half
 * surrogate pair or a CR awaiting its LF lives in the reader between calls. The functions at the
 * end map between stored text, where a line break is CR LF, and text as shown, where it is one
 * character.
 */
#include "Input.hpp"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

#include "Text.hpp"

namespace zelmo {
namespace {

struct CodeRange {
  char32_t First, Last;
};
// The table must stay sorted by Code, because ClassOf searches it by halves; the same holds for
// Decomposition.
struct CombiningClass {
  char32_t Code;
  unsigned char Class;
};
// Second is 0 when the character decomposes to a single other one.
struct Decomposition {
  char32_t Code, First, Second;
};
// Sorted by First, then Second, the order in which Compose searches.
struct Composition {
  char32_t First, Second, Composed;
};

#include "UnicodeTables.inc"

constexpr char32_t kReplacement = 0xFFFD;
// Hangul syllables are composed by arithmetic, not by table.
constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
// That makes 588 syllables for each leading consonant and 11172 in all.
constexpr int kLCount = 19, kVCount = 21, kTCount = 28, kNCount = kVCount * kTCount,
              kSCount = kLCount * kNCount;
// The most combining marks read past a full box, for the last letter kept to
// take (a stream-safe text has no longer run).
constexpr int kMarksPastFull = 30;

// A code point that is not in the table has class 0, which the composing code treats as a starter.
int ClassOf(char32_t cp) {
  if (cp < 0x300) return 0;
  const auto* end = std::end(kCombiningClasses);
  const auto* it = std::lower_bound(std::begin(kCombiningClasses), end, cp,
                                    [](const CombiningClass& c, char32_t v) { return c.Code < v; });
  return it != end && it->Code == cp ? it->Class : 0;
}

// U+AC01 has s = 1, so it yields U+1100, U+1161 and U+11A8. A remainder of 0 means no trailing
// consonant, and none is written.
void Decompose(char32_t cp, std::u32string& out) {
  if (cp >= kSBase && cp < kSBase + kSCount) {
    const char32_t s = cp - kSBase;
    out.push_back(kLBase + s / kNCount);
    out.push_back(kVBase + (s % kNCount) / kTCount);
    if (s % kTCount) out.push_back(kTBase + s % kTCount);
    return;
  }
  if (cp >= 0xC0) {
    const auto* end = std::end(kDecompositions);
    const auto* it =
        std::lower_bound(std::begin(kDecompositions), end, cp,
                         [](const Decomposition& d, char32_t v) { return d.Code < v; });
    if (it != end && it->Code == cp) {
      // The parts may themselves decompose, so both are taken down to the end.
      Decompose(it->First, out);
      if (it->Second) Decompose(it->Second, out);
      return;
    }
  }
  out.push_back(cp);
}

// Returns 0 when the pair has no composed form.
char32_t Compose(char32_t first, char32_t second) {
  if (first >= kLBase && first < kLBase + kLCount && second >= kVBase && second < kVBase + kVCount)
    return kSBase + ((first - kLBase) * kVCount + (second - kVBase)) * kTCount;
  // Only a syllable without a trailing consonant, one at a multiple of 28, can take one. kTBase
  // itself stands for "none", hence the strict comparison.
  if (first >= kSBase && first < kSBase + kSCount && (first - kSBase) % kTCount == 0 &&
      second > kTBase && second < kTBase + kTCount)
    return first + (second - kTBase);
  const auto* end = std::end(kCompositions);
  const auto* it = std::lower_bound(std::begin(kCompositions), end, std::pair{first, second},
                                    [](const Composition& c, std::pair<char32_t, char32_t> v) {
                                      return std::pair{c.First, c.Second} < v;
                                    });
  return it != end && it->First == first && it->Second == second ? it->Composed : 0;
}

std::u32string NfcOf(const std::u32string& text) {
  // Nothing below U+0300 combines, so such text is already NFC and skips the work.
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x300; })) return text;
  std::u32string d;
  d.reserve(text.size());
  for (char32_t c : text) Decompose(c, d);
  // Canonical order: every run of combining marks sorted by class, stably.
  for (std::size_t i = 0; i < d.size();) {
    if (ClassOf(d[i]) == 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < d.size() && ClassOf(d[end]) != 0) ++end;
    // Stable, because marks of equal class must keep their order to mean the same.
    std::stable_sort(d.begin() + static_cast<std::ptrdiff_t>(i),
                     d.begin() + static_cast<std::ptrdiff_t>(end),
                     [](char32_t a, char32_t b) { return ClassOf(a) < ClassOf(b); });
    i = end;
  }
  std::u32string out;
  out.reserve(d.size());
  std::ptrdiff_t starter = -1;
  int lastClass = 0;
  for (char32_t c : d) {
    const int cc = ClassOf(c);
    if (starter >= 0) {
      const bool adjacent = static_cast<std::ptrdiff_t>(out.size()) - 1 == starter;
      // A character may join the starter if it directly follows it, or if the mark kept last has a
      // lower class than its own. An equal or higher class in between blocks it. After a join
      // lastClass stays, since nothing was added to out.
      if (adjacent || (lastClass != 0 && lastClass < cc)) {
        if (const char32_t composed = Compose(out[static_cast<std::size_t>(starter)], c)) {
          out[static_cast<std::size_t>(starter)] = composed;
          continue;
        }
      }
    }
    if (cc == 0) starter = static_cast<std::ptrdiff_t>(out.size());
    lastClass = cc;
    out.push_back(c);
  }
  return out;
}

// Decodes UTF-8; each invalid or cut sequence is one U+FFFD.
template <class Sink>
void DecodeUtf8(std::string_view s, Sink&& sink) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int length = 0;
    char32_t cp = 0, min = 0;
    if (b < 0x80) {
      length = 1, cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      length = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4, cp = b & 0x07, min = 0x10000;
    }
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = cp << 6 | (c & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values
    // past U+10FFFF fail too.
    ok = ok && cp >= min && cp < 0x110000 && (cp < 0xD800 || cp > 0xDFFF);
    if (!ok) {
      if (!sink(kReplacement)) return;
      // Skips the rest of the broken sequence, so E2 82 41 gives one U+FFFD and then "A".
      ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
      continue;
    }
    if (!sink(cp)) return;
    i += static_cast<std::size_t>(length);
  }
}

char32_t Folded(char32_t cp) {
  return cp < 0x10000 ? FoldTypedLetter(static_cast<char16_t>(cp)) : cp;
}

}  // namespace

bool IsFormatCharacter(char32_t cp) noexcept {
  if (cp < 0xAD) return false;
  const auto* end = std::end(kFormatCharacters);
  const auto* it = std::lower_bound(std::begin(kFormatCharacters), end, cp,
                                    [](const CodeRange& r, char32_t v) { return r.Last < v; });
  return it != end && it->First <= cp;
}

// Returns false only when a character is refused for want of room; a dropped one still returns
// true.
bool InputReader::Take(char32_t cp) {
  // Tested before pendingCr_ is cleared, so a format character between CR and LF does not split
  // the line break in two.
  if (IsFormatCharacter(cp)) return true;
  const bool afterCr = std::exchange(pendingCr_, false);
  int cost = 1;
  if (cp == u'\n' && afterCr) return true;  // the LF of a CR LF already taken
  if (cp == u'\r' || cp == u'\n' || cp == 0x2029) {
    pendingCr_ = cp == u'\r';
    cp = u'\r';
    cost = 2;
  }
  // full_ is set only when something fails to fit, so a text that exactly fills the room is not
  // cut. A line break with one place left is refused whole, and no later letter slips in after it.
  if (full_ || kept_ + cost > room_) {
    full_ = true;
    // A combining mark may still join the last letter kept.
    if (cost == 1 && ClassOf(cp) != 0 && marksAfterFull_ < kMarksPastFull) {
      ++marksAfterFull_;
      raw_.push_back(cp);
      return true;
    }
    cut_ = true;
    return false;
  }
  kept_ += cost;
  raw_.push_back(cp);
  if (cost == 2) raw_.push_back(u'\n');
  return true;
}

bool InputReader::Feed(std::u16string_view units) {
  if (cut_) return false;
  for (char16_t u : units) {
    char32_t cp = u;
    if (high_) {
      // The high half may come from an earlier call. D83D then DE00 gives 0x10000 + 0xF400 + 0x200
      // = 0x1F600.
      const char16_t high = std::exchange(high_, 0);
      if (u >= 0xDC00 && u <= 0xDFFF) {
        cp = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (u - 0xDC00);
        if (!Take(cp)) return false;
        continue;
      }
      // The lone high half becomes U+FFFD; the present unit is then handled on its own and may
      // start a new pair.
      if (!Take(kReplacement)) return false;
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      high_ = u;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) cp = kReplacement;
    if (!Take(cp)) return false;
  }
  return true;
}

bool InputReader::Feed(std::string_view utf8) {
  if (cut_) return false;
  bool more = true;
  DecodeUtf8(utf8, [&](char32_t cp) { return more = Take(cp); });
  return more;
}

// Ends the reading: raw_ is emptied, but the counts and flags stay, so use a new reader for
// another text.
std::string InputReader::Finish() {
  if (high_) {
    high_ = 0;
    Take(kReplacement);
  }
  std::string out;
  out.reserve(raw_.size());
  // Composed first, folded after: an o with a separate tilde must become õ before it can turn into
  // ő.
  for (char32_t c : NfcOf(raw_)) AppendUtf8(out, Folded(c));
  raw_.clear();
  // Composing never lengthens a text, but a decomposition may.
  if (Utf8Length(out) > room_) {
    out = FirstCharacters(out, room_);
    cut_ = true;
  }
  return out;
}

std::string ProgramText(std::string_view utf8) {
  InputReader reader(INT_MAX);
  reader.Feed(utf8);
  return reader.Finish();
}

// Unlike ProgramText, keeps format characters, line breaks and letters such as õ as they are.
std::string Nfc(std::string_view utf8) {
  std::u32string text;
  DecodeUtf8(utf8, [&](char32_t cp) {
    text.push_back(cp);
    return true;
  });
  std::string out;
  for (char32_t c : NfcOf(text)) AppendUtf8(out, c);
  return out;
}

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  // Only a CR right before an LF is dropped; a lone CR stays.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) shown += text[i];
  return shown;
}

std::string SpokenName(std::string_view text) {
  std::string name = ShownText(text);
  for (char& c : name)
    if (c == '\n') c = ' ';
  return name;
}

int ShownLength(std::string_view text) noexcept {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Continuation bytes are not counted, so a letter of several bytes counts once.
    if ((c & 0xC0) == 0x80) continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++n;
  }
  return n;
}

// In "a\r\nb" position 1 gives byte 1, before the CR, and position 2 gives byte 3. A negative
// position never matches and gives the end.
std::size_t ShownOffset(std::string_view text, int position) noexcept {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    if (n++ == position) return i;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return text.size();
}

}  // namespace zelmo
