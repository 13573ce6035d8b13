// Prints lesson 8 as a lesson file, written from the compiled tables.
#include <iostream>

#include "CompiledLesson.hpp"
#include "LessonFile.hpp"

int main() {
  std::cout << zelmo::lesson::WriteLesson(zelmo::test::CompiledLesson8());
  return 0;
}
