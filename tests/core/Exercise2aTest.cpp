/*
 * Runs exercise 2a, where a yes or no sign decides the form of the answer. Each task takes two
 * draws, first the question from 0 to 30 and then the sign, 0 for yes and 1 for no. Under yes the
 * verb keeps its prefix in front; under no the answer starts with "nem" and the prefix follows the
 * verb. The last test comes over from exercise 1 to check what its Plus button does here.
 */
#include <gtest/gtest.h>

#include <set>

#include "DrillFixture.hpp"
#include "shared/Module1.hpp"

namespace zelmo {
namespace {

using test::ScriptedSource;

class Exercise2a : public test::DrillFixture {
 protected:
  // The question must be pushed before the sign, since the draws are used in that order, and both
  // must be there before Start.
  DrillWindow& StartOn(int question, int sign) {
    random.Push(ScriptedSource::For(question, 0, 30));
    random.Push(ScriptedSource::For(sign, 0, 1));
    DrillWindow& w = Open(2);
    Start(w);
    return w;
  }
};

TEST_F(Exercise2a, LoadGivesTheShortHeadingAndTheSuffix) {
  DrillWindow& w = Open(2);
  EXPECT_EQ(w.Props().Caption, "  Zelmo!   ---   8. lecke: 2a.");
  EXPECT_EQ(w.Form().Label2.Caption, "2a. Answer the questions.");
  EXPECT_FALSE(w.Form().Command6.Enabled);
  EXPECT_TRUE(w.Form().Command5.Enabled);
}

TEST_F(Exercise2a, UnderTheNoSignThePrefixFollowsTheVerb) {
  DrillWindow& w = StartOn(0, 1);
  EXPECT_EQ(w.Form().Label3.Caption, "Elmész az Operába?");
  EXPECT_EQ(w.Form().Text2.Text, "Nem,");
  EXPECT_EQ(w.Form().Text3.Text, "(az Operába).");  // first task: no leading space
  EXPECT_EQ(w.Form().Image7.Picture, PictureId::SignNo);
  EXPECT_FALSE(w.Form().Image7.Border);
  // The last entry becomes "nem megyek el." once its double space is tidied, so the full stop
  // alone makes it wrong.
  for (const char* wrong : {"elmegyek", "nem elmegyek", "Nem megyek el", "nem  megyek el."}) {
    Type(w, wrong);
    Next(w);
  }
  EXPECT_EQ(ui.beeps, 4);
  w.Click({"Command8"});
  EXPECT_EQ(ui.messages.back().Text, "The correct solution is: nem megyek el");
  // A right answer makes Next draw the following task at once, so its question and sign are pushed
  // before the click.
  random.Push(ScriptedSource::For(2, 0, 30));
  random.Push(ScriptedSource::For(0, 0, 1));
  Type(w, "nem megyek el ");
  Next(w);
  EXPECT_EQ(w.Form().Text4.Text, "Nem, nem megyek el (az Operába).\r\n");
  EXPECT_EQ(w.Form().Text3.Text, " (az egyetemre).");  // later tasks: one leading space
  EXPECT_EQ(w.Form().Text2.Text, "Igen,");
  EXPECT_EQ(w.Form().Image7.Picture, PictureId::SignYes);
  w.Click({"Command8"});
  EXPECT_EQ(ui.messages.back().Text, "The correct solution is: visszamegyünk");
}

TEST_F(Exercise2a, AFullRunAsksEachQuestionOnceAndEntry31Never) {
  // The largest double below 1 is the edge of the draw: spread over 31 questions it must give 30,
  // not 31.
  random.Push(std::nextafter(1.0, 0.0));  // the highest draw is question 30
  DrillWindow& w = Open(2);
  Start(w);
  EXPECT_EQ(w.State().TaskIndex, 30);
  std::set<int> asked;
  for (int k = 0; k < 31; ++k) {
    asked.insert(w.State().TaskIndex);
    const bool yes = w.State().RandValue == 0;
    EXPECT_EQ(w.Form().Text2.Text, yes ? "Igen," : "Nem,");
    EXPECT_EQ(w.Form().Image7.Picture, yes ? PictureId::SignYes : PictureId::SignNo);
    AnswerRight(w);
  }
  EXPECT_EQ(asked.size(), 31u);
  EXPECT_EQ(*asked.rbegin(), 30);
  const std::string& record = w.Form().Text4.Text;
  EXPECT_EQ(Lines(record), 31);
  // Steps from line to line: each ends in a line break, so adding 2 lands on the start of the
  // next, and after the last one p equals the size and the loop stops.
  for (std::size_t p = 0; p < record.size(); p = record.find("\r\n", p) + 2)
    EXPECT_TRUE(record.compare(p, 5, "Igen,") == 0 || record.compare(p, 4, "Nem,") == 0);
  EXPECT_EQ(ui.messages.back(), DoneMessage(app.Shared()));
  EXPECT_EQ(w.Form().Command1.Caption, "&Restart");
  for (int i = 0; i < 31; ++i)
    EXPECT_FALSE(w.State().Questions[static_cast<std::size_t>(i)].empty());
  // The table has one entry more than the draw can reach, and that entry is empty.
  EXPECT_TRUE(w.State().Questions[31].empty());
}

TEST_F(Exercise2a, PlusStillShownFromExerciseOneOnlyRunsItsOwnStep) {
  DrillWindow& w = Open(1);
  Start(w);
  for (int k = 0; k < 19; ++k) AnswerRight(w);  // a finished basic run enables Plus again
  w.Click({"Command6"});
  ASSERT_TRUE(w.Form().Plus.Visible && w.Form().Plus.Enabled);
  EXPECT_TRUE(w.Form().Label1.Visible);
  // In this exercise the click hides Plus and Label1 but does not switch to the Plus run, so Start
  // still gives questions with a sign.
  w.Click({"Plus"});
  EXPECT_EQ(w.CurrentRun(), DrillRun::Questions);  // 2a stays the run
  EXPECT_FALSE(w.Form().Plus.Visible);
  EXPECT_FALSE(w.Form().Label1.Visible);
  Start(w);
  EXPECT_TRUE(w.Form().Text2.Text == "Igen," || w.Form().Text2.Text == "Nem,");
  AnswerRight(w);
  EXPECT_EQ(w.State().TaskCount, 2);
  EXPECT_EQ(Lines(w.Form().Text4.Text), 1);
}

}  // namespace
}  // namespace zelmo
