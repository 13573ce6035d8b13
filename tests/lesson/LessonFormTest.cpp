// The flat form of a lesson the build makes of the built-in lesson: it must
// give back what the reader gives, places in the file included.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "DefaultLesson.hpp"
#include "LessonFile.hpp"
#include "LessonForm.hpp"
#include "SourceText.hpp"

namespace zelmo::lesson {
namespace {

// Pos compares equal always; two forms are equal only when every place is.
void ExpectSameWithPlaces(const Lesson& a, const Lesson& b) {
  EXPECT_EQ(a, b);
  const LessonFormData fa = MakeLessonForm(a), fb = MakeLessonForm(b);
  EXPECT_EQ(fa.Numbers, fb.Numbers);
  EXPECT_EQ(fa.Text, fb.Text);
}

Lesson FromForm(const LessonFormData& data) { return ReadLessonForm({data.Numbers, data.Text}); }

TEST(LessonForm, BuiltInLessonIsTheFileAsTheReaderReadsIt) {
  const ReadResult read = LoadLesson(test::SourceText("lessons/lesson08.toml"));
  ASSERT_TRUE(read.Loaded.has_value());
  ExpectSameWithPlaces(DefaultLesson(), *read.Loaded);
  // The places are there, not all left at zero.
  EXPECT_EQ(DefaultLesson().Stories.at(0).Gaps.at(1).At.Line,
            read.Loaded->Stories[0].Gaps[1].At.Line);
  EXPECT_GT(DefaultLesson().Stories.at(0).Gaps.at(1).At.Line, 0);
}

TEST(LessonForm, LessonFilesComeBackWhole) {
  for (const char* file : {"lessons/lesson08.toml", "docs/examples/lesson09.toml",
                           "tests/lesson/lessons/long-story.toml"}) {
    SCOPED_TRACE(file);
    const ReadResult read = ReadLesson(test::SourceText(file));
    ASSERT_TRUE(read.Loaded.has_value());
    ExpectSameWithPlaces(FromForm(MakeLessonForm(*read.Loaded)), *read.Loaded);
  }
}

// What no lesson file above has: a story window's places, a design, an
// optional place left out, texts with every kind of byte.
TEST(LessonForm, FieldsNoFileSetsComeBack) {
  Lesson lesson = DefaultLesson();
  Story& story = lesson.Stories.at(0);
  story.Design = std::string(kPlainDesign);
  story.Window.Instruction = Rect{1, 2, 3, 4};
  story.Window.Next = Rect{0, 0, 0, 0};
  story.Window.Exercises = {Rect{5, 6, 7, 8}, Rect{9, 10, 11, 12}};
  story.Window.Frame = {FrameLine{1, 2, 3, 4}};
  story.Window.At = {7, 9};
  story.Pieces.at(0).Alignment = Align::Right;
  story.Pieces.at(1).Locked = false;
  story.Lines.push_back({});
  story.Gaps.at(0).Base = std::string("\0\"\\?\x7F\xFF\n\t", 9);
  story.Gaps.at(0).Forms.clear();
  lesson.Plus.Verbs.at(0).Stems[6] = "";
  lesson.Texts.Menu[3].Name.clear();
  ExpectSameWithPlaces(FromForm(MakeLessonForm(lesson)), lesson);
  EXPECT_NE(lesson, DefaultLesson());
}

// A form that does not hold exactly one lesson is refused, not read past.
TEST(LessonForm, BrokenFormsAreRefused) {
  const LessonFormData whole = MakeLessonForm(DefaultLesson());
  const std::string& n = whole.Numbers;
  const std::string& t = whole.Text;
  // The numbers begin with the format (1 is 2), the lesson's number (8 is
  // 16) and the caption's length (8 is 16).
  ASSERT_EQ(n.substr(0, 3), "\x02\x10\x10");
  struct Case {
    const char* name;
    std::string numbers, text;
  };
  const Case cases[] = {
      {"no numbers", "", t},
      {"a number short", n.substr(0, n.size() - 1), t},
      {"a number left over", n + "\x02", t},
      {"a number without its end", n + "\x80", t},
      {"a byte of text short", n, t.substr(0, t.size() - 1)},
      {"a byte of text left over", n, t + "x"},
      {"no text", n, ""},
      {"a negative length", "\x02\x10\x01" + n.substr(3), t},
      {"a length past the text", "\x02\x10\xFF\xFF\xFF\xFF\x07" + n.substr(3), t},
      {"a number of six bytes", "\x02\x10\x80\x80\x80\x80\x80\x01" + n.substr(3), t},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ReadLessonForm({c.numbers, c.text}), std::logic_error);
  }
  EXPECT_EQ(FromForm(whole), DefaultLesson());
}

// Numbers of either sign and any size come back, in as few bytes as they need.
TEST(LessonForm, NumbersComeBackInTheirBytes) {
  struct Case {
    int value;
    std::size_t bytes;
  };
  const Case cases[] = {{0, 1},   {-1, 1},        {63, 1},         {-64, 1},       {64, 2},
                        {-65, 2}, {1'000'000, 3}, {-1'000'000, 3}, {INT32_MAX, 5}, {INT32_MIN, 5}};
  for (const Case& c : cases) {
    Lesson lesson;
    lesson.Texts.Number = c.value;
    const LessonFormData data = MakeLessonForm(lesson);
    const LessonFormData zero = MakeLessonForm(Lesson{});
    EXPECT_EQ(data.Numbers.size(), zero.Numbers.size() - 1 + c.bytes) << c.value;
    EXPECT_EQ(FromForm(data).Texts.Number, c.value);
  }
}

}  // namespace
}  // namespace zelmo::lesson
