#pragma once

#include <string_view>

#include "Lesson.hpp"

namespace zelmo::lesson {

// Text in the story boxes' 12-point bold serif, measured from the standard
// widths of that face: an estimate, close to what the views draw.

inline constexpr int kBoxMargin = 30;  // a box's inner margins, a pixel on each side

// The text's width in twips, on one line.
int TextWidth(std::string_view utf8);

// Whether `text` fits `box`: word-wrapped into as many lines as the box is
// high (one at least) when it takes several lines, else on one line.
bool Fits(std::string_view text, const Rect& box, bool multiLine);

}  // namespace zelmo::lesson
