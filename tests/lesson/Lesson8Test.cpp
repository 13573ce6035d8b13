// Lesson 8's file against the compiled tables: the bridge that lets the
// program take its material from the file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CompiledLesson.hpp"
#include "LessonFile.hpp"
#include "StoryRules.hpp"
#include "story/StoryMaterial.hpp"

namespace zelmo::lesson {
namespace {

class Lesson8File : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    compiled = new Lesson(test::CompiledLesson8());
    text = new std::string(test::SourceText("lessons/lesson08.toml"));
  }
  static void TearDownTestSuite() {
    delete compiled;
    delete text;
  }
  static Lesson* compiled;
  static std::string* text;
};
Lesson* Lesson8File::compiled = nullptr;
std::string* Lesson8File::text = nullptr;

TEST_F(Lesson8File, LoadsWithNoProblem) {
  const ReadResult r = LoadLesson(*text);
  for (const Problem& p : r.Problems) ADD_FAILURE() << Describe("lesson08.toml", p);
  EXPECT_TRUE(r.Loaded.has_value());
}

// Field by field, so that a difference names its place.
TEST_F(Lesson8File, HoldsWhatTheCompiledTablesHold) {
  const ReadResult r = ReadLesson(*text);
  ASSERT_TRUE(r.Loaded);
  const Lesson& f = *r.Loaded;
  const Lesson& c = *compiled;
  EXPECT_EQ(f.Texts, c.Texts);
  EXPECT_EQ(f.Classes, c.Classes);
  EXPECT_EQ(f.Basic.Heading, c.Basic.Heading);
  ASSERT_EQ(f.Basic.Tasks.size(), 19u);
  ASSERT_EQ(c.Basic.Tasks.size(), 19u);
  for (std::size_t k = 0; k < 19; ++k)
    EXPECT_EQ(f.Basic.Tasks[k], c.Basic.Tasks[k]) << "task " << k;
  EXPECT_EQ(f.Plus.Length, 50);
  EXPECT_EQ(f.Plus.Length, c.Plus.Length);
  EXPECT_EQ(f.Plus.Answer, c.Plus.Answer);
  EXPECT_EQ(f.Plus.PersonPictures, c.Plus.PersonPictures);
  EXPECT_EQ(f.Plus.EndingSets, c.Plus.EndingSets);
  EXPECT_EQ(f.Plus.Verbs, c.Plus.Verbs);
  ASSERT_EQ(f.Plus.Frames.size(), 72u);
  for (std::size_t k = 0; k < 72; ++k)
    EXPECT_EQ(f.Plus.Frames[k], c.Plus.Frames[k]) << "frame " << k;
  EXPECT_EQ(f.Questions.Heading, c.Questions.Heading);
  EXPECT_EQ(f.Questions.Yes, c.Questions.Yes);
  EXPECT_EQ(f.Questions.No, c.Questions.No);
  ASSERT_EQ(f.Questions.Items.size(), 31u);
  for (std::size_t k = 0; k < 31; ++k)
    EXPECT_EQ(f.Questions.Items[k], c.Questions.Items[k]) << "question " << k;
  ASSERT_EQ(f.Stories.size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    const Story& fs = f.Stories[s];
    const Story& cs = c.Stories[s];
    EXPECT_EQ(fs.Number, cs.Number);
    EXPECT_EQ(fs.Title, cs.Title);
    EXPECT_EQ(fs.Instruction, cs.Instruction);
    EXPECT_EQ(fs.Persons, cs.Persons);
    EXPECT_EQ(fs.SubjectPiece, cs.SubjectPiece);
    EXPECT_EQ(fs.OtherPiece, cs.OtherPiece);
    EXPECT_EQ(fs.FirstFocus, cs.FirstFocus);
    EXPECT_EQ(fs.Drawings, cs.Drawings);
    ASSERT_EQ(fs.Gaps.size(), cs.Gaps.size());
    for (std::size_t k = 0; k < fs.Gaps.size(); ++k)
      EXPECT_EQ(fs.Gaps[k], cs.Gaps[k]) << "story " << fs.Number << " gap " << k;
    ASSERT_EQ(fs.Pieces.size(), cs.Pieces.size());
    for (std::size_t k = 0; k < fs.Pieces.size(); ++k)
      EXPECT_EQ(fs.Pieces[k], cs.Pieces[k]) << "story " << fs.Number << " piece " << k;
    EXPECT_EQ(fs.Rules, cs.Rules);
    EXPECT_EQ(fs.Lines, cs.Lines);
  }
  EXPECT_EQ(f, c);  // and nothing the fields above left out
}

TEST_F(Lesson8File, IsWhatTheWriterMakesOfTheCompiledTables) {
  // When this fails after a change of the material, write the file anew:
  // zelmo_write_lesson8 > lessons/lesson08.toml
  EXPECT_EQ(*text, WriteLesson(*compiled));
}

// The story rules are code in the compiled material; the file declares them.
// Both must judge every answer alike: each gap's forms for every person, the
// same with other endings, and the alternatives.
TEST_F(Lesson8File, DeclaredRulesJudgeAsTheCompiledRules) {
  const StoryMaterial* materials[] = {&Story3Material(), &Story4Material()};
  const ReadResult r = ReadLesson(*text);
  ASSERT_TRUE(r.Loaded);
  int compared = 0, notRejected = 0;
  for (std::size_t s = 0; s < 2; ++s) {
    const StoryMaterial& m = *materials[s];
    const Story& story = r.Loaded->Stories[s];
    std::vector<std::string> answers{"", "ok", " kilépnek", "kilépnek ", "kilépnek"};
    for (const GapSpec& g : m.Gaps) {
      for (const std::string& form : g.Expected) {
        for (const char* ending : {"", "ok", "nek", "m", "ök"}) answers.push_back(form + ending);
        if (form.size() > 2) answers.push_back(form.substr(0, form.size() - 2) + "ok");
        if (form.size() > 3) answers.push_back(form.substr(0, form.size() - 3) + "ok");
      }
      answers.push_back(g.BaseForm + "ok");
    }
    for (int gap = 0; gap < static_cast<int>(m.Gaps.size()); ++gap)
      for (int person = 0; person < kPersonCount; ++person)
        for (const std::string& answer : answers) {
          const Verdict code = m.Rule(answer, gap, person);
          const Judgement declared = JudgeOther(story, answer, gap, person);
          ++compared;
          if (code != Verdict::Reject) ++notRejected;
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
