// zelmo_lesson_form IN OUT NAME: checks the lesson file IN as the program's
// checker does and writes OUT, a C++ source defining `Lesson NAME()` as that
// lesson. Exits with 1, and writes nothing, when the lesson has an error.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "LessonFile.hpp"
#include "LessonForm.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zelmo_lesson_form IN OUT NAME\n";
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  std::string why;
  const std::optional<std::string> text = zelmo::lesson::ReadLessonText(in, why);
  if (!text) {
    std::cerr << in << ": " << why << "\n";
    return 1;
  }
  const zelmo::lesson::ReadResult read = zelmo::lesson::LoadLesson(*text);
  for (const zelmo::lesson::Problem& p : read.Problems)
    std::cerr << zelmo::lesson::Describe(in, p) << "\n";
  if (!read.Loaded) return 1;
  const std::string name = in.substr(in.find_last_of('/') + 1);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << zelmo::lesson::LessonFormSource(*read.Loaded, argv[3], name);
  file.close();
  if (!file) {
    std::remove(out.c_str());
    std::cerr << out << ": cannot be written\n";
    return 1;
  }
  return 0;
}
