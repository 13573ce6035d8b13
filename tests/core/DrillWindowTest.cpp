/*
 * Drives exercise 1 of the drill window with clicks and typed text, and checks the controls, the
 * drill state and the messages that come out. A scripted draw has to be pushed before the step
 * that uses it; Start turns the first one into a task index from 0 to 18. After that Next judges
 * the answer box: a wrong answer beeps, shows a message and keeps the task, while a right one adds
 * a line to the record in Text4 and moves on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "DrillFixture.hpp"
#include "drill/DrillTables.hpp"
#include "shared/Module1.hpp"

namespace zelmo {
namespace {

using test::ScriptedSource;

class BasicDrill : public test::DrillFixture {};

TEST_F(BasicDrill, LoadShowsExerciseOneReady) {
  DrillWindow& w = Open(1);
  EXPECT_EQ(w.Props().Caption, "  Zelmo!   ---   8. lecke: 1.");
  EXPECT_EQ(w.Form().Label2.Caption, "1. Put in the right verb forms.");
  EXPECT_FALSE(w.Form().Command5.Enabled);
  EXPECT_TRUE(w.Form().Command6.Enabled);
  EXPECT_TRUE(w.Form().Command1.Enabled);
  EXPECT_FALSE(w.Form().Command2.Enabled);
  EXPECT_FALSE(w.Form().Command8.Enabled);
  EXPECT_TRUE(w.Props().Topmost);
  EXPECT_EQ(w.Form().Image1.Picture, PictureId::Person1);
  EXPECT_EQ(w.Form().Image6.Picture, PictureId::Persons3Hat);
  // Centred on the 19200 x 14400 twip screen.
  EXPECT_FLOAT_EQ(w.Props().Left, (19200 - 9225) / 2.0f);
}

TEST_F(BasicDrill, StartShowsTheDrawnTaskWithHintAndPerson) {
  struct Case {
    int task;
    const char* before;
    const char* after;
    const char* hint;
    PictureId person;
  };
  // Index 0 and 18 are the two ends of the draw range. Task 5 has a front phrase but no place
  // phrase, so its Text3 is a lone space.
  const Case cases[] = {
      {0, "", " a szobába", "...megy...", PictureId::Person1},
      {5, "(este)", " ", "...megy...", PictureId::Person1},
      {12, "", " az ajtóhoz", "...lép...", PictureId::Person2},
      {18, "", " a villamosról az autóbuszra", "...száll...", PictureId::Persons1},
  };
  // Each row builds its own UI, source and App, so the scripted draw is the first one taken and no
  // state is left from the row before.
  for (const auto& c : cases) {
    test::RecordingUi caseUi;
    ScriptedSource source({ScriptedSource::For(c.task, 0, 18)});
    App caseApp(caseUi, source);
    caseApp.Shared().ExerciseMode = 1;
    auto& w = caseApp.Show<DrillWindow>(WindowId::Zelmo08d1);
    Start(w);
    EXPECT_EQ(w.State().TaskIndex, c.task);
    EXPECT_EQ(w.Form().Text2.Text, c.before);
    EXPECT_EQ(w.Form().Text3.Text, c.after);
    EXPECT_EQ(w.Form().Label3.Caption, c.hint);
    EXPECT_EQ(w.Form().Image7.Picture, c.person);
    EXPECT_TRUE(w.Form().Image7.Visible);
    EXPECT_TRUE(w.Form().Image7.Border);
    EXPECT_FALSE(w.Form().Command1.Enabled);
    EXPECT_TRUE(w.Form().Command2.Enabled && w.Form().Command2.Default);
    EXPECT_EQ(w.FocusedControl(), ControlRef{"Text1"});
  }
}

TEST_F(BasicDrill, JudgingTidiesTrimsAndComparesExactly) {
  random.Push(ScriptedSource::For(0, 0, 18));
  DrillWindow& w = Open(1);
  Start(w);
  struct Case {
    const char* typed;
    bool right;
    const char* boxAfter;
  };
  // Runs of spaces shrink to one before judging, so "be  megyek" comes back as "be megyek" and is
  // still wrong. Capitals, a full stop, a tab and a line break are kept and make the answer wrong.
  const Case wrong[] = {
      {"Bemegyek", false, "Bemegyek"},         {"be  megyek", false, "be megyek"},
      {"bemegyek\r\n", false, "bemegyek\r\n"}, {"", false, ""},
      {"bemegyek.", false, "bemegyek."},       {"\tbemegyek", false, "\tbemegyek"},
  };
  for (const auto& c : wrong) {
    // The recording UI adds up over the whole test, so each pass compares with the counts taken
    // just before Next.
    const int beeps = ui.beeps;
    const auto messages = ui.messages.size();
    Type(w, c.typed);
    Next(w);
    EXPECT_EQ(ui.beeps, beeps + 1) << c.typed;
    ASSERT_EQ(ui.messages.size(), messages + 1);
    EXPECT_EQ(ui.messages.back(), WrongAnswerMessage(app.Shared()));
    EXPECT_EQ(ui.messages.back().Icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages.back().Title, "  Zelmo!   ---   8. lecke: 1.");
    EXPECT_EQ(w.Form().Text1.Text, c.boxAfter);
    EXPECT_EQ(w.State().TaskIndex, 0);
    // The count includes the task now shown: it is 1 after Start and goes up only with a right
    // answer.
    EXPECT_EQ(w.State().TaskCount, 1);
  }
  EXPECT_EQ(ui.events.front(), "beep");  // the beep comes before the box

  // Spaces at both ends do not count against the answer. The record line is then Text2, a space,
  // the answer, Text3 and a line break; with Text2 empty here, it begins with that space.
  Type(w, "   bemegyek  ");
  Next(w);
  EXPECT_EQ(w.Form().Text4.Text, " bemegyek a szobába\r\n");
  // A solved task has its key emptied, which marks it as used for the rest of the run.
  EXPECT_EQ(w.State().KeyForms[0], "");
  EXPECT_EQ(w.State().TaskCount, 2);
  EXPECT_EQ(w.Form().Text1.Text, "");
  // Searched from the back, because the last caret set in Text4 is the one that belongs to the
  // line just added.
  const auto record = std::find_if(ui.carets.rbegin(), ui.carets.rend(),
                                   [](const auto& c) { return c.Control.Name == "Text4"; });
  ASSERT_NE(record, ui.carets.rend());
  EXPECT_EQ(record->Position, UiPort::kCaretAtEnd);
}

TEST_F(BasicDrill, AFullRunShowsNineteenDifferentTasksThenFinishes) {
  DrillWindow& w = Open(1);
  Start(w);
  // No draw is scripted, so the order is left open. Nineteen answers giving nineteen different
  // indices prove that no task came twice.
  std::set<int> seen;
  for (int k = 0; k < 19; ++k) {
    seen.insert(w.State().TaskIndex);
    EXPECT_FALSE(w.ExpectedText().empty());
    AnswerRight(w);
  }
  EXPECT_EQ(seen.size(), 19u);
  EXPECT_EQ(Lines(w.Form().Text4.Text), 19);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], DoneMessage(app.Shared()));
  // Right answers are silent; the one beep goes with the closing message.
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(w.Form().Command1.Caption, "&Restart");
  EXPECT_TRUE(w.Form().Command1.Enabled);
  EXPECT_FALSE(w.Form().Command2.Enabled || w.Form().Command2.Default);
  EXPECT_FALSE(w.Form().Command8.Enabled);
  EXPECT_FALSE(w.Form().Image7.Visible);
  EXPECT_EQ(w.FocusedControl(), ControlRef{"Text1"});
  EXPECT_EQ(w.State().TaskCount, 0);
  // The end of the run fills the emptied keys again, so Restart has all its tasks to draw from.
  for (const auto& key : w.State().KeyForms) EXPECT_FALSE(key.empty());

  // Restart empties the record and runs again.
  Start(w);
  EXPECT_EQ(w.Form().Text4.Text, "");
  EXPECT_EQ(w.State().TaskCount, 1);
  EXPECT_TRUE(w.Form().Command2.Enabled);
}

TEST_F(BasicDrill, TaskWithoutPlacePhraseRecordsATrailingSpace) {
  random.Push(ScriptedSource::For(5, 0, 18));
  DrillWindow& w = Open(1);
  Start(w);
  AnswerRight(w);
  // "(este)", a space, "hazamegyek", then the lone space that stands in Text3 for this task.
  EXPECT_EQ(w.Form().Text4.Text, "(este) hazamegyek \r\n");
}

TEST_F(BasicDrill, SolutionShowsTheExpectedFormAndChangesNothing) {
  random.Push(ScriptedSource::For(9, 0, 18));
  DrillWindow& w = Open(1);
  Start(w);
  w.Click({"Command8"});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Text, "The correct solution is: fellépsz");
  EXPECT_EQ(ui.messages[0].Icon, MessageIcon::Information);
  EXPECT_EQ(w.State().TaskCount, 1);
  // Solution only shows the form in a message and does not put it in the answer box, so Next
  // judges an empty text.
  Next(w);  // still empty: wrong
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(w.State().TaskIndex, 9);
}

TEST_F(BasicDrill, SwitchingExerciseMidRunResetsButKeepsTheCaption) {
  DrillWindow& w = Open(1);
  Start(w);
  AnswerRight(w);
  w.Click({"Command6"});  // "&2a"
  EXPECT_FALSE(w.Form().Command2.Enabled);
  EXPECT_FALSE(w.Form().Command8.Enabled);
  EXPECT_EQ(w.Form().Text4.Text, "");
  EXPECT_EQ(w.Form().Command1.Caption, "&Start");
  EXPECT_FALSE(w.Form().Command6.Enabled);
  EXPECT_TRUE(w.Form().Command5.Enabled);
  EXPECT_TRUE(w.Form().Image7.Visible);
  // The picture control stays visible but holds no picture until a task is drawn.
  EXPECT_EQ(w.Form().Image7.Picture, PictureId::None);
  EXPECT_EQ(w.Form().Label2.Caption, "2a. Answer the questions according to the sign.");
  EXPECT_EQ(w.Props().Caption, "  Zelmo!   ---   8. lecke: 1.");
  EXPECT_EQ(app.Shared().ExerciseMode, 2);

  w.Click({"Command5"});  // "&1"
  // This heading ends in a space, unlike the one set when the window loads on exercise 1. The
  // comparison is exact, so the space matters.
  EXPECT_EQ(w.Form().Label2.Caption, "1. Put in the right verb forms. ");
  EXPECT_FALSE(w.Form().Command5.Enabled);
  // One task was solved before the switch, so a full table here shows that switching filled its
  // key in again.
  for (const auto& key : w.State().KeyForms) EXPECT_FALSE(key.empty());
  Next(w);  // disabled: nothing happens
  EXPECT_EQ(ui.beeps, 0);
}

TEST_F(BasicDrill, ARunTimeErrorEndsTheHandlerQuietlyAndTheWindowStaysUsable) {
  DrillWindow& w = Open(1);
  Start(w);
  w.State().TaskIndex = 19;  // outside KeyForms
  ui.plantedErrors = 2;      // Next and Solution end on it
  Type(w, "bemegyek");
  Next(w);
  EXPECT_EQ(ui.caught.Count(), 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_EQ(w.Form().Text1.Text, "bemegyek");  // tidying had run, nothing else
  w.Click({"Command8"});
  EXPECT_TRUE(ui.messages.empty());

  // With an index inside the table again the same run goes on, with no new Start.
  w.State().TaskIndex = 3;
  AnswerRight(w);
  EXPECT_EQ(w.Form().Text4.Text, " lemegyek a földszintre\r\n");
}

TEST_F(BasicDrill, HostilePastesAreJudgedWrongAndStayInTheBox) {
  DrillWindow& w = Open(1);
  Start(w);
  // The explicit length of 9 keeps the zero character at the end, which a plain literal would
  // lose.
  const std::string inputs[] = {
      std::string(1 << 20, ' '),          "be\nmegyek",
      std::string("bemegyek\0", 9),       "\xF0\x9F\x98\x80 bemegyek",
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xCC\x81",
      std::string(1 << 20, 'a'),
  };
  for (const auto& input : inputs) {
    Type(w, input);
    Next(w);
    EXPECT_EQ(w.State().TaskCount, 1);
    // Holds for the input of nothing but spaces too: tidying does not bring it down to an empty
    // box.
    EXPECT_FALSE(w.Form().Text1.Text.empty());
  }
  // The two huge ones were cut to the limit, with a beep each.
  EXPECT_EQ(w.Form().Text1.Text, std::string(kTextBoxMaxLength, 'a'));
  // Seven wrong answers give seven beeps, and the two inputs over the limit give one more each: 7
  // + 2 = 9.
  EXPECT_EQ(ui.beeps, 9);
  AnswerRight(w);
  EXPECT_EQ(w.State().TaskCount, 2);
}

TEST_F(BasicDrill, KeyPressesInTheAnswerBoxAreMapped) {
  DrillWindow& w = Open(1);
  char16_t semicolon = u';';
  // KeyPress changes the character through its argument. Only the answer box maps it; the same key
  // in Text2 comes back as it was.
  w.KeyPress({"Text1"}, semicolon);
  EXPECT_EQ(semicolon, u'é');
  char16_t inBefore = u';';
  w.KeyPress({"Text2"}, inBefore);
  EXPECT_EQ(inBefore, u';');
}

}  // namespace
}  // namespace zelmo
