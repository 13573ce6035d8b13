#include "DefaultLesson.hpp"

#include <stdexcept>

#include "LessonFile.hpp"

namespace zelmo::lesson {

const Lesson& DefaultLesson() {
  static const Lesson lesson = [] {
    ReadResult read = LoadLesson(DefaultLessonText());
    if (!read.Loaded) {
      std::string why = "the built-in lesson does not load";
      if (!read.Problems.empty()) why += ": " + Describe("lesson08.toml", read.Problems.front());
      throw std::logic_error(why);
    }
    return std::move(*read.Loaded);
  }();
  return lesson;
}

}  // namespace zelmo::lesson
