#pragma once

#include <string>

#include "Lesson.hpp"

namespace zelmo::test {

// Lesson 8 as the program's compiled tables hold it, read from those tables
// and, where a value lives only in a window's code (the basic tasks' hints
// and pictures, the headings), from the windows themselves.
lesson::Lesson CompiledLesson8();

// A file of the source tree, whole ("docs/examples/lesson09.toml").
std::string SourceText(const std::string& relative);

}  // namespace zelmo::test
