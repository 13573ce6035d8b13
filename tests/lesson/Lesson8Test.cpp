// Lesson 8's file as the program has it built in. The file was written from
// the program's former compiled tables and checked equal to them; the
// behaviour tests of the windows now run on it.
#include <gtest/gtest.h>

#include <string_view>

#include "DefaultLesson.hpp"
#include "LessonFile.hpp"
#include "SourceText.hpp"
#include "StoryRules.hpp"

namespace zelmo::lesson {
namespace {

TEST(Lesson8File, IsTheBuiltInLessonAndLoadsWithNoProblem) {
  const std::string text = test::SourceText("lessons/lesson08.toml");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(DefaultLessonText(), text);
  const ReadResult r = LoadLesson(text);
  for (const Problem& p : r.Problems) ADD_FAILURE() << Describe("lesson08.toml", p);
  ASSERT_TRUE(r.Loaded.has_value());
  EXPECT_EQ(DefaultLesson(), *r.Loaded);
  // The sizes the program had compiled in.
  EXPECT_EQ(r.Loaded->Basic.Tasks.size(), 19u);
  EXPECT_EQ(r.Loaded->Plus.Length, 50);
  EXPECT_EQ(r.Loaded->Plus.Frames.size(), 72u);
  EXPECT_EQ(r.Loaded->Questions.Items.size(), 31u);
  ASSERT_EQ(r.Loaded->Stories.size(), 2u);
  EXPECT_EQ(r.Loaded->Stories[0].Gaps.size(), 36u);
  EXPECT_EQ(r.Loaded->Stories[1].Gaps.size(), 25u);
}

TEST(Lesson8File, IsWhatTheWriterMakesOfIt) {
  EXPECT_EQ(DefaultLessonText(), WriteLesson(DefaultLesson()));
}

// The two story rules as the program had them in code.
Judgement Story3Rule(std::string_view collapsed, int gap, int person) {
  if (person == 0 && gap == 1 && collapsed == "kilépnek") return Judgement::Accept;
  return Judgement::Reject;
}
Judgement Story4Rule(std::string_view collapsed, int gap, int person) {
  if (gap > 1 && gap <= 4 && person == 1 && collapsed.size() >= 2 &&
      collapsed.substr(collapsed.size() - 2) == "ok")
    return Judgement::Hint;
  return Judgement::Reject;
}

// The file declares the rules; they must judge every answer as the code did:
// each gap's forms for every person, the same with other endings, and the
// alternatives.
TEST(Lesson8File, DeclaredRulesJudgeAsTheFormerCode) {
  Judgement (*const rules[])(std::string_view, int, int) = {Story3Rule, Story4Rule};
  const Lesson& lesson = DefaultLesson();
  ASSERT_EQ(lesson.Stories.size(), 2u);
  int compared = 0, notRejected = 0;
  for (std::size_t s = 0; s < 2; ++s) {
    const Story& story = lesson.Stories[s];
    std::vector<std::string> answers{"", "ok", " kilépnek", "kilépnek ", "kilépnek"};
    for (const Gap& g : story.Gaps) {
      for (const std::string& form : g.Forms) {
        for (const char* ending : {"", "ok", "nek", "m", "ök"}) answers.push_back(form + ending);
        if (form.size() > 2) answers.push_back(form.substr(0, form.size() - 2) + "ok");
        if (form.size() > 3) answers.push_back(form.substr(0, form.size() - 3) + "ok");
      }
      answers.push_back(g.Base + "ok");
    }
    for (int gap = 0; gap < static_cast<int>(story.Gaps.size()); ++gap)
      for (int person = 0; person < 3; ++person)
        for (const std::string& answer : answers) {
          const Judgement code = rules[s](answer, gap, person);
          const Judgement declared = JudgeOther(story, answer, gap, person);
          ++compared;
          if (code != Judgement::Reject) ++notRejected;
          EXPECT_EQ(static_cast<int>(declared), static_cast<int>(code))
              << "story " << story.Number << " gap " << gap << " person " << person << " \""
              << answer << "\"";
        }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GE(notRejected, 4);  // the cases the rules are for were among them
}

}  // namespace
}  // namespace zelmo::lesson
