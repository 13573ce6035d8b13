#pragma once

#include <string_view>

#include "Lesson.hpp"

namespace zelmo::lesson {

enum class Judgement { Reject, Accept, Hint };

// What a story's alternatives and declared rules make of an answer to `gap`
// that is not its expected form. `collapsed` is the answer with its runs of
// spaces collapsed and its end spaces kept: an alternative is accepted only
// as it is written. An ending-hint rule answers Hint (its Message).
Judgement JudgeOther(const Story& story, std::string_view collapsed, int gap, int person);

// The ending-hint rule that meets this answer with a hint, or nullptr.
const Rule* HintRule(const Story& story, std::string_view collapsed, int gap, int person);

}  // namespace zelmo::lesson
