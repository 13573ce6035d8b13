#pragma once

#include <string_view>

#include "Lesson.hpp"

namespace zelmo::lesson {

// The lesson the program teaches when it is given none: lessons/lesson08.toml,
// built into the program (the text, for the tests and the writer's check).
std::string_view DefaultLessonText();

// That lesson, from the form the build made of the file after checking it
// (LessonForm.hpp); made once. Throws std::logic_error if the form is broken.
const Lesson& DefaultLesson();

// The same lesson made anew from its form (what DefaultLesson keeps).
Lesson DefaultLessonForm();

}  // namespace zelmo::lesson
