#pragma once

#include <array>
#include <string>
#include <vector>

#include "StoryMaterial.hpp"

namespace zelmo {

// Where a gap stands: open for an answer, locked with its right answer, or
// open after a hint on the answer given. Its looks are drawn from this.
enum class GapState { Open, Locked, Hinted };

// A story window's state, from its load to its unload.
struct StoryState {
  std::vector<GapState> Gaps;              // per gap
  int PersonIndex = 0;                     // 0..2, the chosen person
  int CurrentGap = 0;                      // the gap that last took the focus
  int AnsweredCount = 0;                   // gaps answered since loading or the last Restart
  int LastGap = 0;                         // upper bound of Text1
  std::vector<std::string> SolutionTable;  // expected form per gap, kept up to date by szem
  std::vector<std::string> BaseForms;      // filled by baselista
  std::array<std::vector<std::string>, kPersonCount> ExpectedForms;  // filled per person
  int PictureIndex = 0;  // drawing in the strip's middle frame (story 3)
  int BrowseIndex = 0;   // the arrows' own position (story 3)
};

// Where the exercise stands; the buttons are drawn from it.
enum class StoryPhase { Loaded, Running, Accomplished };

}  // namespace zelmo
