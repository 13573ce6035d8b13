/*
 * Checks the length limit of text boxes from three sides: against the longest answer in the
 * material, in the function that cuts a text, and in the drill and story windows. An edit that is
 * too long is cut with a beep, and what was kept is judged like any other answer. Lengths are
 * counted in characters throughout, which matters for accented letters that take two bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DrillFixture.hpp"
#include "StoryFixture.hpp"
#include "VerbForms.hpp"
#include "drill/DrillTables.hpp"
#include "generator/Generator.hpp"
#include "shared/Text.hpp"
#include "story/StoryMaterial.hpp"
#include "Lesson8Material.hpp"

namespace zelmo {
namespace {

// The longest text the material can expect in an answer box or a gap: every
// row of the drill tables, every Plus form, every story form and base form.
int LongestExpectedAnswer() {
  // The lambda below keeps the largest length seen so far, so each table only has to be passed
  // through it once.
  int longest = 0;
  auto take = [&](std::string_view text) { longest = std::max(longest, Utf8Length(text)); };
  DrillState tables;
  // Each function fills its part of the same DrillState, so all must have run before the tables
  // are read.
  for (auto fill : {elolista, helylista, kulcslista, kerdlista, igenlista, nemlista, veglista})
    fill(tables, test::Lesson8());
  for (const auto* table : {&tables.FrontPhrases, &tables.PlacePhrases})
    for (const auto& row : *table) take(row);
  for (const auto& row : tables.KeyForms) take(row);
  for (const auto* table :
       {&tables.Questions, &tables.Endings, &tables.YesAnswers, &tables.NoAnswers})
    for (const auto& row : *table) take(row);
  // Tasks run from 0 to 71. The prefix is measured together with the form, since the learner types
  // both.
  for (int task = 0; task < 72; ++task)
    for (std::string_view verb : VerbsForTask(test::Lesson8Plus(), task))
      for (const auto& form : test::VerbForms().at(std::string(verb)))
        take(std::string(PrefixForTask(test::Lesson8Plus(), task)) + form);
  for (const StoryMaterial* story : {&test::Story3Material(), &test::Story4Material()})
    for (const GapSpec& gap : story->Gaps) {
      take(gap.BaseForm);
      take(gap.InitialText);
      for (const auto& form : gap.Expected) take(form);
    }
  return longest;
}

TEST(TextLimit, LiesFarAboveEveryAnswerTheMaterialExpects) {
  const int longest = LongestExpectedAnswer();
  // Guards the next check, which empty tables would pass without proving anything.
  EXPECT_GT(longest, 20);  // the tables were read
  // Leaves room for ten times the longest answer: one of 21 characters would need a limit of at
  // least 210.
  EXPECT_LE(longest * 10, kTextBoxMaxLength) << "longest expected answer: " << longest;
}

TEST(FirstCharacters, CountsCharactersAndKeepsLineBreaksWhole) {
  struct Case {
    std::string text;
    int count;
    std::string first;
  };
  // A line break counts as two characters but is not split: three characters of "ab\r\ncd" give
  // "ab", four give "ab\r\n". The four bytes of the emoji count as one character. Its literal is
  // closed before the "b", which would otherwise be read as one more hex digit.
  const Case cases[] = {
      {"bemegyek", 3, "bem"},
      {"bemegyek", 8, "bemegyek"},
      {"bemegyek", 20, "bemegyek"},
      {"őűá", 2, "őű"},
      {"a\xF0\x9F\x98\x80"
       "b",
       2, "a\xF0\x9F\x98\x80"},
      {"ab\r\ncd", 3, "ab"},
      {"ab\r\ncd", 4, "ab\r\n"},
      {"", 5, ""},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstCharacters(c.text, c.count), c.first) << c.text;
}

using BoxLimit = test::DrillFixture;

TEST_F(BoxLimit, AnEditPastTheLimitIsCutWithOneBeepAndStillJudged) {
  DrillWindow& w = Open(1);
  Start(w);
  const std::string huge = "bemegyek" + std::string(10'000'000, 'a');
  Type(w, huge);
  EXPECT_EQ(ui.beeps, 1);
  // Cutting by bytes gives the right text here only because each character is a single byte.
  EXPECT_EQ(w.Form().Text1.Text, huge.substr(0, kTextBoxMaxLength));
  Next(w);  // wrong: the beep and the message
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_EQ(ui.messages.size(), 1u);
  // Multi-byte letters are counted as characters, not bytes.
  std::string letters;
  // Five letters too many, so this edit is cut as well.
  for (int i = 0; i < kTextBoxMaxLength + 5; ++i) letters += "ő";
  Type(w, letters);
  EXPECT_EQ(Utf8Length(w.Form().Text1.Text), kTextBoxMaxLength);
  EXPECT_EQ(w.Form().Text1.Text.size(), 2u * kTextBoxMaxLength);
  // At the limit exactly nothing is cut.
  const std::string full(kTextBoxMaxLength, 'b');
  // The cut before this one beeped too, so the count is taken afresh.
  const int beeps = ui.beeps;
  Type(w, full);
  EXPECT_EQ(ui.beeps, beeps);
  EXPECT_EQ(w.Form().Text1.Text, full);
  // A right answer is still accepted after the cuts and the wrong try.
  AnswerRight(w);
  EXPECT_EQ(w.State().TaskCount, 2);
}

TEST_F(BoxLimit, AFullBoxRefusesATypedCharacterButNotAControlKey) {
  DrillWindow& w = Open(1);
  Start(w);
  // One character below the limit. Typing sets the text, while KeyPress only decides about the
  // character to come.
  Type(w, std::string(kTextBoxMaxLength - 1, 'a'));
  char16_t semicolon = u';';
  w.KeyPress({"Text1"}, semicolon);
  EXPECT_EQ(semicolon, u'é');  // room for one more: mapped as always
  Type(w, std::string(kTextBoxMaxLength, 'a'));
  // Each refused key is turned into 0 and beeps once, which makes the three beeps expected below.
  for (char16_t typed : {u';', u'a', u' '}) {
    char16_t code = typed;
    w.KeyPress({"Text1"}, code);
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(ui.beeps, 3);
  char16_t backspace = u'\b';
  w.KeyPress({"Text1"}, backspace);
  EXPECT_EQ(backspace, u'\b');
  EXPECT_EQ(ui.beeps, 3);
}

TEST_F(BoxLimit, TextAHandlerWroteIsNeitherCutNorGrownByTheLearner) {
  DrillWindow& w = Open(1);
  Start(w);
  // The record box holds what the program wrote, past the limit.
  const std::string record(kTextBoxMaxLength + 100, 'r');
  // Written straight to the form, so it does not pass through the edit that applies the limit.
  w.Form().Text4.Text = record;
  // An edit that makes an overlong text longer is refused as a whole: the old text stays and is
  // not cut to the limit.
  w.TextEdited({"Text4"}, record + "x");
  EXPECT_EQ(w.Form().Text4.Text, record);
  EXPECT_EQ(ui.beeps, 1);
  // The result is still 99 characters over the limit, yet it is taken because it is shorter than
  // before.
  w.TextEdited({"Text4"}, record.substr(1));  // deleting is always possible
  EXPECT_EQ(w.Form().Text4.Text, record.substr(1));
  EXPECT_EQ(ui.beeps, 1);
}

using StoryLimit = test::StoryFixture;

TEST_F(StoryLimit, EveryRightFormOfBothStoriesIsTakenWholeAndAccepted) {
  for (WindowId id : {WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    for (int person = 0; person < kPersonCount; ++person) {
      StoryWindow& w = Open(id);
      Choose(w, person);
      Start(w);
      for (int gap = 0; gap < Gaps(w); ++gap) {
        Answer(w, gap, Expected(w, gap, person));
        EXPECT_TRUE(Gap(w, gap).Locked) << "gap " << gap << " person " << person;
      }
      EXPECT_EQ(w.Phase(), StoryPhase::Accomplished);
      // Closing and then releasing the window lets the next Open begin with a new one whose gaps
      // are all open. The reference w must not be used after this.
      app.CloseRequested(id);
      app.ReleaseUnloaded();
    }
  }
  // Covers every pass above, as they all share one recorder.
  EXPECT_EQ(ui.beeps, 0);
}

TEST_F(StoryLimit, AGapCutsAHugePasteAndJudgesWhatItKept) {
  StoryWindow& w = Open(WindowId::Zelmo08d3);
  Start(w);
  Focus(w, 0);
  // The surplus is 16,777,216 characters. It follows the right form, so what remains after the cut
  // still has letters behind the answer and is wrong.
  Type(w, 0, Expected(w, 0, 0) + std::string(1 << 24, 'x'));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(Utf8Length(Gap(w, 0).Text), kTextBoxMaxLength);
  Next(w);  // wrong: the beep and the message, and the gap stays open
  EXPECT_FALSE(Gap(w, 0).Locked);
  EXPECT_EQ(ui.beeps, 2);
  Answer(w, 0, Expected(w, 0, 0));
  EXPECT_TRUE(Gap(w, 0).Locked);
}

}  // namespace
}  // namespace zelmo
