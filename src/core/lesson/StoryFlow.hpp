#pragma once

#include <vector>

#include "LessonFile.hpp"

namespace zelmo::lesson {

// The story area of the story windows, in twips: under the picture strip
// in the design with pictures, under the person list in the plain one; the
// last rows end before the Next button.
struct StoryArea {
  int Left = 120;
  int Right = 9015;
  int Top = 1080;
  int Bottom = 5280;
  int NextTop = 4800;  // rows reaching below this end at NextLeft
  int NextLeft = 7200;
  int RowPitch = 480;
};
StoryArea AreaOf(const Story& story);

inline constexpr int kFlowGapHeight = 405;
inline constexpr int kFlowPieceHeight = 375;

// Gives each gap and piece of the story's lines that has no place one: in
// reading order, left to right, as the designed stories are laid out. Each
// line of the story begins a row; a row ends where the next gap or word
// would pass the area's right edge. A piece breaks between its words (its
// parts become pieces of their own, the first or the part that differs from
// person to person keeping its number; `Lines` names the parts); a gap never
// breaks; a mark that begins a piece (". Ott") stays on the row of what comes
// before it, also at the start of a line. Elements with a place keep it (the
// flow goes on after them).
// Problems: a story longer than its area, a word or gap wider than a row.
std::vector<Problem> FlowStory(Story& story);

}  // namespace zelmo::lesson
