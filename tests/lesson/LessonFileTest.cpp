#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LessonFile.hpp"

namespace zelmo::lesson {
namespace {

std::string FileText(const std::string& relative) {
  std::ifstream in(std::string(ZELMO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The writer's file reads back as the lesson it was written from: places,
// flags, fonts, stems and alternatives included.
TEST(LessonFile, WhatIsWrittenReadsBackTheSame) {
  for (const char* file : {"docs/examples/lesson09.toml", "lessons/lesson08.toml"}) {
    const ReadResult first = ReadLesson(FileText(file));
    ASSERT_TRUE(first.Loaded) << file;
    const std::string written = WriteLesson(*first.Loaded);
    const ReadResult again = ReadLesson(written);
    ASSERT_TRUE(again.Loaded) << file << ": "
                              << (again.Problems.empty() ? ""
                                                         : Describe("written", again.Problems[0]));
    EXPECT_EQ(*again.Loaded, *first.Loaded) << file;
    EXPECT_EQ(WriteLesson(*again.Loaded), written) << file;
  }
}

TEST(LessonFile, TextsKeepTheirEscapes) {
  Lesson l;
  l.Texts = {9, "9. lecke", "one\r\ntwo \"quoted\" back\\slash\ttab", "\x01", {}};
  const ReadResult r = ReadLesson(WriteLesson(l));
  ASSERT_TRUE(r.Loaded);
  EXPECT_EQ(r.Loaded->Texts, l.Texts);
}

// Every cut of lesson 8 (a file saved half-way) is refused with problems at
// places inside the file, or reads; none throws.
TEST(LessonFile, ACutFileIsRefusedAtAPlaceInIt) {
  const std::string text = FileText("lessons/lesson08.toml");
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  int refused = 0;
  for (std::size_t cut = 0; cut < text.size(); cut += 97) {
    const ReadResult r = LoadLesson(std::string_view(text).substr(0, cut));
    if (r.Loaded) continue;
    ++refused;
    ASSERT_FALSE(r.Problems.empty()) << cut;
    for (const Problem& p : r.Problems) {
      EXPECT_GE(p.Line, 1) << cut << ": " << p.Text;
      EXPECT_LE(p.Line, lines + 1) << cut << ": " << p.Text;
      EXPECT_GE(p.Column, 1) << cut << ": " << p.Text;
    }
  }
  EXPECT_GT(refused, 100);
}

TEST(LessonFile, ListsLongerThanALessonNeedsAreRefused) {
  std::string text = "format = 1\n[lesson]\nnumber = 1\ncaption = \"x\"\n[plus]\nframes = [";
  for (int k = 0; k < 2001; ++k) text += "{ verbs = [\"megy\"] },";
  text += "]\n";
  const ReadResult r = ReadLesson(text);
  EXPECT_FALSE(r.Loaded);
  ASSERT_FALSE(r.Problems.empty());
  EXPECT_TRUE(std::any_of(r.Problems.begin(), r.Problems.end(), [](const Problem& p) {
    return p.Text == "\"frames\" has 2001 entries; a lesson may have at most 2000";
  }));
}

}  // namespace
}  // namespace zelmo::lesson
