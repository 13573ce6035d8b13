// The flat form of a lesson the build makes of the built-in lesson: it must
// give back what the reader gives, places in the file included.
#include <gtest/gtest.h>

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
  EXPECT_EQ(DefaultLesson().Stories.at(0).Gaps.at(1).At.Line, read.Loaded->Stories[0].Gaps[1].At.Line);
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
  struct Case {
    const char* name;
    std::size_t numbers;  // how many of the numbers the form keeps
    std::size_t text;     // and how many bytes of the text
    int extra;            // a number after them, when not 0
  };
  const std::size_t n = whole.Numbers.size(), t = whole.Text.size();
  const Case cases[] = {
      {"no numbers", 0, t, 0},        {"one number short", n - 1, t, 0},
      {"a number left over", n, t, 5}, {"a byte short", n, t - 1, 0},
      {"a byte left over", n, t + 1, 0}, {"no text", n, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> numbers(whole.Numbers.begin(), whole.Numbers.begin() + static_cast<std::ptrdiff_t>(c.numbers));
    if (c.extra) numbers.push_back(c.extra);
    const std::string text = whole.Text.substr(0, std::min(c.text, t)) + std::string(c.text > t, 'x');
    EXPECT_THROW(ReadLessonForm({numbers, text}), std::logic_error);
  }
  // A count that is negative or runs past the end.
  for (int bad : {-1, 1 << 30}) {
    std::vector<int> numbers = whole.Numbers;
    numbers[2] = bad;  // the caption's length
    EXPECT_THROW(ReadLessonForm({numbers, whole.Text}), std::logic_error) << bad;
  }
  EXPECT_EQ(FromForm(whole), DefaultLesson());
}

}  // namespace
}  // namespace zelmo::lesson
