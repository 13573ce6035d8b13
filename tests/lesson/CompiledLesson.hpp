#pragma once

#include "Lesson.hpp"

namespace zelmo::test {

// Lesson 8 as the program's compiled tables hold it, read from those tables
// and, where a value lives only in a window's code (the basic tasks' hints
// and pictures, the headings), from the windows themselves.
lesson::Lesson CompiledLesson8();

}  // namespace zelmo::test
