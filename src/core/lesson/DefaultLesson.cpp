/*
 * Makes the built-in lesson on first call, then shares that copy.
 */
#include "DefaultLesson.hpp"

namespace zelmo::lesson {

const Lesson& DefaultLesson() {
  static const Lesson lesson = DefaultLessonForm();
  return lesson;
}

}  // namespace zelmo::lesson
