#pragma once

#include <vector>

#include "LessonFile.hpp"

namespace zelmo {

// Warnings for the lesson's Hungarian words that the dictionary does not
// know, where hunspell and its Hungarian dictionary are installed; none
// where they are not.
std::vector<lesson::Problem> SpellingWarnings(const lesson::Lesson& lesson);

}  // namespace zelmo
