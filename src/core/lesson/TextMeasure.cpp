/*
 * Estimates how much room text takes, in twips, and whether it fits a box. TextWidth decodes the
 * UTF-8 text character by character, looks each one up in the width table that WidthsOf picks for
 * the face, and scales by the point size. LinesOf turns a box's height into a number of lines.
 * Fits splits the text at its line breaks, wraps it by words with TextWidth and compares the lines
 * used with LinesOf. Nothing is kept between calls.
 */
#include "TextMeasure.hpp"

#include <algorithm>

namespace zelmo::lesson {
namespace {

// Widths in thousandths of the point size, as tools/font-widths.py reads
// them from the faces.
struct Widths {
  int Lower[26];
  int Upper[26];
  int Space;     // also the full stop and comma
  int Mark;      // : ; - ( ) !
  int Question;  // ?
  int Quote;     // "
  int Digit;
};
constexpr Widths kSerifBold{{500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556, 278, 833,
                             556, 500, 556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444},
                            {722, 667, 722, 722, 667, 611, 778, 778, 389, 500,  778, 667, 944,
                             722, 778, 611, 778, 722, 556, 667, 722, 722, 1000, 722, 722, 667},
                            250,
                            333,
                            500,
                            555,
                            500};
constexpr Widths kSerifItalic{{500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444, 278, 722,
                               500, 500, 500, 500, 389, 389, 278, 500, 444, 667, 444, 444, 389},
                              {611, 611, 667, 722, 611, 611, 722, 722, 333, 444, 667, 556, 833,
                               667, 722, 611, 722, 611, 500, 556, 722, 611, 833, 611, 556, 556},
                              250,
                              333,
                              500,
                              420,
                              500};
constexpr Widths kSansBold{{556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889,
                            611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500},
                           {722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833,
                            722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611},
                           278,
                           333,
                           611,
                           474,
                           556};

// Sans is tested first, so a sans serif face is measured as bold whatever its other flags say. A
// serif face that is both bold and italic takes the bold table.
const Widths& WidthsOf(const Face& face) {
  if (face.Sans) return kSansBold;
  return face.Italic && !face.Bold ? kSerifItalic : kSerifBold;
}

// A letter with an accent is as wide as the letter without.
int LetterWidth(char32_t c, const Widths& w) {
  switch (c) {
    case U'á': return w.Lower['a' - 'a'];
    case U'é': return w.Lower['e' - 'a'];
    case U'í': return w.Lower['i' - 'a'];
    case U'ó':
    case U'ö':
    case U'ő': return w.Lower['o' - 'a'];
    case U'ú':
    case U'ü':
    case U'ű': return w.Lower['u' - 'a'];
    case U'Á': return w.Upper[0];
    case U'É': return w.Upper['E' - 'A'];
    case U'Í': return w.Upper['I' - 'A'];
    case U'Ó':
    case U'Ö':
    case U'Ő': return w.Upper['O' - 'A'];
    case U'Ú':
    case U'Ü':
    case U'Ű': return w.Upper['U' - 'A'];
    case U' ':
    case U'.':
    case U',': return w.Space;
    case U':':
    case U';':
    case U'-':
    case U'(':
    case U')':
    case U'!': return w.Mark;
    case U'?': return w.Question;
    case U'"': return w.Quote;
    default: break;
  }
  if (c >= U'a' && c <= U'z') return w.Lower[c - U'a'];
  if (c >= U'A' && c <= U'Z') return w.Upper[c - U'A'];
  if (c >= U'0' && c <= U'9') return w.Digit;
  return 1000;  // anything else: as wide as the widest
}

constexpr int kTwipsPerPoint = 20;
constexpr double kLineSpacing = 1.149;  // of the point size, in these faces

// At 12 points this is 12 * 20 * 1.149 = 275.76, which the added 0.5 and the cast round to 276
// twips.
int LineHeight(const Face& face) {
  return static_cast<int>(face.Points * kTwipsPerPoint * kLineSpacing + 0.5);
}

}  // namespace

int TextWidth(std::string_view utf8, const Face& face) {
  const Widths& widths = WidthsOf(face);
  double width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    std::size_t n = 1;
    // The lead byte tells how many bytes the character has and holds its top bits; each further
    // byte adds six. For ő, 0xC5 0x91, n is 2 and c starts as 5, then 5 << 6 | 0x11 gives 0x151.
    if (b >= 0xF0)
      n = 4, c = b & 0x07;
    else if (b >= 0xE0)
      n = 3, c = b & 0x0F;
    else if (b >= 0xC0)
      n = 2, c = b & 0x1F;
    // The second condition stops a sequence cut off by the end of the text from reading past it.
    for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    width += LetterWidth(c, widths) * face.Points * kTwipsPerPoint / 1000.0;
  }
  return static_cast<int>(width + 0.5);
}

// The division drops a line that is only partly visible: with 12-point text, 276 twips a line, a
// height of 600 holds 2 lines, and one of 200 gives 0, which is raised to 1.
int LinesOf(const Rect& box, const BoxLook& look) {
  return look.MultiLine ? std::max(1, box.Height / LineHeight(look.Font)) : 1;
}

bool Fits(std::string_view text, const Rect& box, const BoxLook& look) {
  const bool multiLine = look.MultiLine;
  const int room = box.Width - look.Margins;
  const int lines = LinesOf(box, look);
  int used = 0;
  std::size_t start = 0;
  // The test is <= so that an empty text still counts as one line, and a text ending in a line
  // break counts the empty line after it.
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!multiLine) {
      if (TextWidth(line, look.Font) > room) return false;
      ++used;
    } else {
      // Greedy word wrap; the spaces where a line breaks take no room on
      // either line, as the views wrap.
      int width = 0;
      ++used;
      std::size_t p = 0;
      while (p < line.size()) {
        const std::size_t word = line.find_first_not_of(' ', p);
        if (word == std::string_view::npos) break;
        std::size_t q = line.find(' ', word);
        if (q == std::string_view::npos) q = line.size();
        const int spaces = TextWidth(line.substr(p, word - p), look.Font);
        const int w = TextWidth(line.substr(word, q - word), look.Font);
        // The spaces count only if the word stays on the row; on a new row the width starts from
        // the word alone. With room for 970, a row at 800 and a space of 60, a word of 200 would
        // reach 1060, so it moves down and the row starts at 200.
        if (width > 0 && width + spaces + w > room) {
          ++used;
          width = w;
        } else {
          width += spaces + w;
        }
        // Words are not broken, so one wider than the room fails the whole text, however many
        // lines are left.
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
