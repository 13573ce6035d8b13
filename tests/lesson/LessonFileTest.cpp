#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "SourceText.hpp"
#include "LessonFile.hpp"

namespace zelmo::lesson {
namespace {

// The writer's file reads back as the lesson it was written from: places,
// flags, fonts, stems and alternatives included.
TEST(LessonFile, WhatIsWrittenReadsBackTheSame) {
  for (const char* file : {"docs/examples/lesson09.toml", "lessons/lesson08.toml"}) {
    const ReadResult first = ReadLesson(test::SourceText(file));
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

// A story's design and the places it moves are written, and read back.
TEST(LessonFile, TheStoryWindowsPlacesReadBackTheSame) {
  std::string text = test::SourceText("docs/examples/lesson09.toml");
  const std::string story = "[[stories]]\nnumber = 3\n";
  ASSERT_NE(text.find(story), std::string::npos);
  text.replace(
      text.find(story), story.size(),
      story +
          "design = \"plain\"\n"
          "window = { instruction = [120, 600, 6375, 375], person_label = [3480, 240, 495, "
          "375], persons = [3960, 120, 2295, 420], next = [7680, 4920, 1095, 375], go_to = "
          "[6240, 120, 1785, 375], exercises = [[8040, 0, 615, 495], [8640, 0, 615, 495], "
          "[7440, 480, 615, 495], [8040, 480, 615, 495], [8640, 480, 615, 495]], frame = "
          "[[0, 960, 9120, 960], [0, 960, 0, 5280]] }\n");
  const ReadResult first = LoadLesson(text);
  for (const Problem& p : first.Problems) ADD_FAILURE() << Describe("lesson", p);
  ASSERT_TRUE(first.Loaded);
  const StoryWindowPlaces& w = first.Loaded->Stories.at(0).Window;
  EXPECT_EQ(first.Loaded->Stories.at(0).Design, "plain");
  EXPECT_EQ(w.Instruction, (Rect{120, 600, 6375, 375}));
  EXPECT_EQ(w.Exercises.size(), 5u);
  EXPECT_EQ(w.Frame.at(1), (FrameLine{0, 960, 0, 5280}));
  const std::string written = WriteLesson(*first.Loaded);
  const ReadResult again = LoadLesson(written);
  ASSERT_TRUE(again.Loaded);
  EXPECT_EQ(*again.Loaded, *first.Loaded);
  // Without them, the writer writes neither.
  const ReadResult plain = LoadLesson(test::SourceText("docs/examples/lesson09.toml"));
  ASSERT_TRUE(plain.Loaded);
  const std::string bare = WriteLesson(*plain.Loaded);
  EXPECT_EQ(bare.find("window = "), std::string::npos);
  EXPECT_EQ(bare.find("design = "), std::string::npos);
}

TEST(LessonFile, TextsKeepTheirEscapes) {
  Lesson l;
  l.Texts = {9,
             "9. lecke",
             "one\r\ntwo \"quoted\" back\\slash\ttab",
             "\x01",
             {{{"Put \"it\" in.", "", "Exercise 1: put it in", {}}, {}, {}, {"a", "(b)", "c", {}}}},
             {}};
  const ReadResult r = ReadLesson(WriteLesson(l));
  ASSERT_TRUE(r.Loaded);
  EXPECT_EQ(r.Loaded->Texts, l.Texts);
}

// Every cut of lesson 8 (a file saved half-way) is refused with problems at
// places inside the file, or reads; none throws.
TEST(LessonFile, ACutFileIsRefusedAtAPlaceInIt) {
  const std::string text = test::SourceText("lessons/lesson08.toml");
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

// Letters outside quotes are refused before the parser sees them; inside
// every kind of string and in comments they are text like any other.
TEST(LessonFile, LettersOnlyInQuotesAndComments) {
  struct Case {
    const char* Text;
    int Line, Column;  // 0: no problem of that kind
  };
  const Case cases[] = {
      {"a = \"á\" # é\n", 0, 0},
      {"a = 'á'\nb = '''\nő'''\n", 0, 0},
      {"a = \"\"\"\\\n  Árvíz\"\"\"\n", 0, 0},
      {"a = \"\"\"x\"\"\"\"\"\nb = 'ű'\n", 0, 0},
      {"a = \"\\\"\" é\n", 1, 10},
      {"a = á\n", 1, 5},
      {"x = 1\ná = 1\n", 2, 1},
      {"a = [ 1, ű ]\n", 1, 10},
      {"\xEF\xBB\xBF"
       "a = \"ok\"\n",
       0, 0},
      {"a = \xC3\n", 1, 5},
  };
  for (const Case& c : cases) {
    const ReadResult r = ReadLesson(c.Text);
    const auto outside = std::find_if(r.Problems.begin(), r.Problems.end(), [](const Problem& p) {
      return p.Text.find("outside quotes") != std::string::npos ||
             p.Text.find("not UTF-8") != std::string::npos;
    });
    if (c.Line == 0) {
      EXPECT_TRUE(outside == r.Problems.end()) << c.Text << ": " << outside->Text;
    } else {
      ASSERT_TRUE(outside != r.Problems.end()) << c.Text;
      EXPECT_EQ(outside->Line, c.Line) << c.Text;
      EXPECT_EQ(outside->Column, c.Column) << c.Text;
    }
  }
}

// Inputs on which the packaged parser, unmended, reaches undefined behaviour
// or its own failed assertions (found by the fuzzer): each is refused with a
// problem at a place in the file.
TEST(LessonFile, InputsThatBrokeTheParserAreRefused) {
  const char* inputs[] = {
      "format = 1\n[  { index = 4 },\n",  // a table header that opens an inline table
      "format = 1\n[[ {a=1} ]]\n",
      "format = 1\nx = { {a=1} }\n",
      "format = 1\n[\x01\x02el]\n",                      // control characters in a header
      "format = 1\na = \"\"\"\\\n\xC2\xA7\"\"\"\n[b\n",  // a line-end backslash before "§"
      "format = 1\na = 9\xC3\xA1\n",                     // "á" where whitespace may stand
  };
  for (const char* input : inputs) {
    const ReadResult r = LoadLesson(input);
    EXPECT_FALSE(r.Loaded) << input;
    ASSERT_FALSE(r.Problems.empty()) << input;
    EXPECT_GE(r.Problems[0].Line, 2) << input << ": " << r.Problems[0].Text;
  }
}

}  // namespace
}  // namespace zelmo::lesson
