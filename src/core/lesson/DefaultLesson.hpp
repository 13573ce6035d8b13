#pragma once

#include <string_view>

#include "Lesson.hpp"

namespace zelmo::lesson {

// The lesson the program teaches when it is given none: lessons/lesson08.toml,
// built into the program.
std::string_view DefaultLessonText();

// That lesson, read once. Throws std::logic_error if the built-in file does
// not load (a test reads it).
const Lesson& DefaultLesson();

}  // namespace zelmo::lesson
