#include "TextMeasure.hpp"

#include <algorithm>

#include "shared/Text.hpp"

namespace zelmo::lesson {
namespace {

// The story boxes' text: 12-point bold serif. Widths in thousandths of the
// point size, of the standard bold serif face; a letter with an accent as
// wide as the letter without.
int LetterWidth(char32_t c) {
  static constexpr int kLower[26] = {500, 556, 444, 556, 444, 333, 500, 556, 278,
                                     333, 556, 278, 833, 556, 500, 556, 556, 444,
                                     389, 333, 556, 500, 722, 500, 500, 444};
  static constexpr int kUpper[26] = {722, 667, 722, 722, 667,  611, 778, 778, 389,
                                     500, 778, 667, 944, 722,  778, 611, 778, 722,
                                     556, 667, 722, 722, 1000, 722, 722, 667};
  switch (c) {
    case U'á': return kLower['a' - 'a'];
    case U'é': return kLower['e' - 'a'];
    case U'í': return kLower['i' - 'a'];
    case U'ó':
    case U'ö':
    case U'ő': return kLower['o' - 'a'];
    case U'ú':
    case U'ü':
    case U'ű': return kLower['u' - 'a'];
    case U'Á': return kUpper[0];
    case U'É': return kUpper['E' - 'A'];
    case U'Í': return kUpper['I' - 'A'];
    case U'Ó':
    case U'Ö':
    case U'Ő': return kUpper['O' - 'A'];
    case U'Ú':
    case U'Ü':
    case U'Ű': return kUpper['U' - 'A'];
    case U' ':
    case U'.':
    case U',': return 250;
    case U':':
    case U';':
    case U'-':
    case U'(':
    case U')':
    case U'!': return 333;
    case U'?': return 500;
    case U'"': return 555;
    default: break;
  }
  if (c >= U'a' && c <= U'z') return kLower[c - U'a'];
  if (c >= U'A' && c <= U'Z') return kUpper[c - U'A'];
  if (c >= U'0' && c <= U'9') return 500;
  return 1000;  // anything else: as wide as the widest
}

constexpr double kPointSize = 12;
constexpr int kTwipsPerPoint = 20;
constexpr int kLineHeight = 276;  // twips, a 12-point line

}  // namespace

int TextWidth(std::string_view utf8) {
  double width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    std::size_t n = 1;
    if (b >= 0xF0)
      n = 4, c = b & 0x07;
    else if (b >= 0xE0)
      n = 3, c = b & 0x0F;
    else if (b >= 0xC0)
      n = 2, c = b & 0x1F;
    for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    width += LetterWidth(c) * kPointSize * kTwipsPerPoint / 1000.0;
  }
  return static_cast<int>(width + 0.5);
}

bool Fits(std::string_view text, const Rect& box, bool multiLine) {
  const int room = box.Width - kBoxMargin;
  const int lines = multiLine ? std::max(1, box.Height / kLineHeight) : 1;
  int used = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!multiLine) {
      if (TextWidth(line) > room) return false;
      ++used;
    } else {
      // Greedy word wrap.
      int width = 0;
      ++used;
      std::size_t p = 0;
      while (p < line.size()) {
        std::size_t q = line.find(' ', p + 1);
        if (q == std::string_view::npos) q = line.size();
        const int w = TextWidth(line.substr(p, q - p));
        if (width > 0 && width + w > room) {
          ++used;
          width = TextWidth(TrimSpaces(line.substr(p, q - p)));
        } else {
          width += w;
        }
        if (width > room) return false;
        p = q;
      }
    }
    if (end == text.size()) break;
    start = end + 2;
  }
  return used <= lines;
}

}  // namespace zelmo::lesson
