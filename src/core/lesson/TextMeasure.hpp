#pragma once

#include <string_view>

#include "Lesson.hpp"

namespace zelmo::lesson {

// Text measured from the letter widths of the faces the views draw in (the
// Liberation faces that stand in for the layouts' families): an estimate,
// close to what the views draw.

// A face: serif or sans serif, bold or italic, at a size. A face that is
// neither is measured as the bold one, a little wider.
struct Face {
  bool Sans = false;
  bool Bold = true;
  bool Italic = false;
  double Points = 12;
};
inline constexpr Face kStoryFace{};  // the story boxes' 12-point bold serif

inline constexpr int kBoxMargin = 30;  // a story box's inner margins, a pixel on each side

// The text's width in twips, on one line.
int TextWidth(std::string_view utf8, const Face& face = kStoryFace);

// How a box shows its text: the face, the room its margins and borders take
// across (both sides together), and whether it wraps onto further lines.
struct BoxLook {
  Face Font = kStoryFace;
  int Margins = kBoxMargin;
  bool MultiLine = true;
};

// The lines of text `box` holds: as many as it is high, one at least; one
// when it does not wrap.
int LinesOf(const Rect& box, const BoxLook& look);

// Whether `text` fits `box`: word-wrapped into as many lines as the box is
// high (one at least) when it takes several lines, else on one line.
bool Fits(std::string_view text, const Rect& box, const BoxLook& look);

}  // namespace zelmo::lesson
