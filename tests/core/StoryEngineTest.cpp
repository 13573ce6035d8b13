/*
 * Checks the behaviour that the two story windows share, by running each test once for either
 * window. The tests drive a window through the fixture's helpers and read the outcome from its
 * form, its state and the recording UI. Together they follow a story from loading through Start,
 * judging and moving on to the finished story and its restart. Expected answers and designs come
 * from the window's own material, so the same steps fit both stories.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "StoryFixture.hpp"
#include "shared/Module1.hpp"
#include "shared/Text.hpp"

namespace zelmo {
namespace {

// Background colours of open gaps, with blue in the high byte and red in the low one.
constexpr Color kOpen[] = {0xBBC0FF, 0xC0EEFF, 0xBBCCDD};

bool IsOpenColour(Color c) { return c == kOpen[0] || c == kOpen[1] || c == kOpen[2]; }

// The parameter is the window under test. Open() hides the fixture's version so that a test body
// need not name the window.
class StoryEngine : public test::StoryFixture, public ::testing::WithParamInterface<WindowId> {
 protected:
  StoryWindow& Open() { return StoryFixture::Open(GetParam()); }
  std::string Title() const {
    return std::string("  Zelmo!   ---   8. lecke") +
           (GetParam() == WindowId::Zelmo08d3 ? ": 3." : ": 4.");
  }
};

TEST_P(StoryEngine, LoadsReadyWithTheFirstPersonAndTheFirstGapFocused) {
  StoryWindow& w = Open();
  const StoryMaterial& m = w.Material();
  EXPECT_EQ(w.Props().Caption, Title());
  EXPECT_EQ(app.Shared().AppTitle, Title());
  EXPECT_TRUE(w.Props().Topmost);
  // (19200 - 9210) / 2 is 4995, which centres the window in a width of 19200.
  EXPECT_FLOAT_EQ(w.Props().Left, (19200 - 9210) / 2.0f);
  EXPECT_EQ(w.Phase(), StoryPhase::Loaded);
  EXPECT_EQ(w.Form().Command1.Caption, "&Start");
  EXPECT_FALSE(w.Form().Command2.Enabled);
  EXPECT_TRUE(w.Form().Command2.Default);
  EXPECT_FALSE(w.Form().Command4.Enabled);
  ASSERT_EQ(w.Form().Combo1.Items.size(), 3u);
  EXPECT_EQ(w.Form().Combo1.Text, m.Persons[0].Label);
  EXPECT_EQ(w.State().PersonIndex, 0);
  EXPECT_EQ(w.State().LastGap, Gaps(w) - 1);
  EXPECT_EQ(w.State().AnsweredCount, 0);
  EXPECT_EQ(w.FocusedControl(), GapRef(m.FirstFocus));
  EXPECT_EQ(w.State().CurrentGap, m.FirstFocus);
  // The solution of the focused gap is already in the table on load, before Start is pressed.
  EXPECT_EQ(w.State().SolutionTable.at(static_cast<std::size_t>(m.FirstFocus)),
            Expected(w, m.FirstFocus, 0));
  ASSERT_FALSE(ui.carets.empty());
  EXPECT_EQ(ui.carets.back().Control, GapRef(m.FirstFocus));
  EXPECT_EQ(ui.carets.back().Position, UiPort::kCaretAtEnd);
  for (int i = 0; i < Gaps(w); ++i) {
    EXPECT_EQ(Gap(w, i).Text, GapDesign(w, i).InitialText);
    EXPECT_EQ(Gap(w, i).BackColor, DesignOpenColor(GapDesign(w, i).Class));
    EXPECT_FALSE(Gap(w, i).Locked);
    EXPECT_EQ(Gap(w, i).ForeColor, kBlack);
  }
  // Before Start, Enter judges nothing.
  w.EnterPressed();
  EXPECT_TRUE(ui.messages.empty());
}

TEST_P(StoryEngine, EveryPersonAccomplishesWithTheExpectedFormsAndRestartReopens) {
  for (int person = 0; person < 3; ++person) {
    // Each person gets an app of their own, so the beeps and messages counted below belong to one
    // pass through the story.
    test::RecordingUi caseUi;
    App caseApp(caseUi, random);
    auto& w = caseApp.Show<StoryWindow>(GetParam());
    Choose(w, person);
    Start(w);
    EXPECT_EQ(w.Phase(), StoryPhase::Running);
    EXPECT_EQ(w.FocusedControl(), GapRef(0));
    const int n = Gaps(w);
    for (int k = 0; k < n; ++k) {
      // The gap is taken from the window and not focused by the test, so a wrong step after Enter
      // shows up at the next turn of the loop.
      const int i = w.State().CurrentGap;
      EXPECT_EQ(i, k);  // Oke moves on to the next open gap
      Type(w, i, Expected(w, i, person));
      w.EnterPressed();
      EXPECT_TRUE(Gap(w, i).Locked) << "person " << person << " gap " << i;
      EXPECT_EQ(Gap(w, i).ForeColor, kWhite);
    }
    EXPECT_EQ(caseUi.beeps, 0);
    // One message for the whole pass: right answers are silent and only the last one brings up the
    // closing message.
    ASSERT_EQ(caseUi.messages.size(), 1u);
    EXPECT_EQ(caseUi.messages[0], DoneMessage(caseApp.Shared()));
    EXPECT_EQ(w.State().AnsweredCount, n);
    EXPECT_EQ(w.Phase(), StoryPhase::Accomplished);
    EXPECT_EQ(w.Form().Command1.Caption, "&Restart");
    // Both flags must be off, as either one being true makes the expression true.
    EXPECT_FALSE(w.Form().Command2.Enabled || w.Form().Command2.Default);
    EXPECT_FALSE(w.Form().Command4.Enabled);
    w.EnterPressed();  // judges nothing any more
    EXPECT_EQ(caseUi.messages.size(), 1u);

    // Moves the focus away from gap 0, so that finding it there after the restart proves that the
    // restart put it there.
    Focus(w, 3);
    Start(w);  // Restart
    EXPECT_EQ(w.Phase(), StoryPhase::Running);
    EXPECT_EQ(w.Form().Command1.Caption, "&Restart");
    EXPECT_EQ(w.State().AnsweredCount, 0);
    EXPECT_EQ(w.FocusedControl(), GapRef(0));
    for (int i = 0; i < n; ++i) {
      // A restart writes the base form, while loading shows the initial text, and the two can
      // differ in their spaces.
      EXPECT_EQ(Gap(w, i).Text, GapDesign(w, i).BaseForm);
      EXPECT_EQ(Gap(w, i).BackColor, DesignOpenColor(GapDesign(w, i).Class));
      EXPECT_FALSE(Gap(w, i).Locked);
      EXPECT_EQ(Gap(w, i).ForeColor, kBlack);
    }
  }
}

TEST_P(StoryEngine, AWrongAnswerBeepsKeepsTheTidiedTextAndRefocuses) {
  StoryWindow& w = Open();
  Start(w);
  Focus(w, 5);
  const std::string expected = Expected(w, 5, 0);
  struct Case {
    std::string typed;
    std::string shown;
  };
  // Tidying cuts each run of spaces to one, also at the front: "  zz   " becomes " zz ". A line
  // break at the end is neither removed nor forgiven, so the right form followed by one is still
  // wrong.
  const Case cases[] = {
      {"", ""},
      {expected + "x", expected + "x"},
      {"  zz   " + expected, " zz " + expected},
      {expected + "\r\n", expected + "\r\n"},
  };
  for (const auto& c : cases) {
    // The recorder serves all four rows, so each row compares with the counts it found.
    const auto messages = ui.messages.size();
    const auto moves = ui.focus.size();
    Type(w, 5, c.typed);
    Next(w);
    EXPECT_EQ(Gap(w, 5).Text, c.shown);
    EXPECT_FALSE(Gap(w, 5).Locked);
    ASSERT_EQ(ui.messages.size(), messages + 1);
    EXPECT_EQ(ui.messages.back(), WrongAnswerMessage(app.Shared()));
    EXPECT_EQ(ui.messages.back().Icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages.back().Title, Title());
    // Exactly one focus request, and it goes back to the gap just judged.
    ASSERT_EQ(ui.focus.size(), moves + 1);
    EXPECT_EQ(ui.focus.back().Control, GapRef(5));
  }
  EXPECT_EQ(ui.beeps, 4);
  // The beep is the first event on record.
  EXPECT_EQ(ui.events[0], "beep");
  EXPECT_EQ(w.State().AnsweredCount, 0);
}

TEST_P(StoryEngine, ARightAnswerIsTidiedTrimmedAndMovesOnQuietly) {
  StoryWindow& w = Open();
  Start(w);
  std::string spaced;  // every space of the expected form doubled, one more at the ends
  // Each inner space becomes three, and the next line adds two more at either end.
  for (char ch : Expected(w, 5, 0)) spaced += ch == ' ' ? std::string("   ") : std::string(1, ch);
  Answer(w, 5, "  " + spaced + "  ");
  // Trimmed before comparing, because tidying may leave a single space at an end of the text.
  EXPECT_EQ(TrimSpaces(Gap(w, 5).Text), Expected(w, 5, 0));
  EXPECT_TRUE(Gap(w, 5).Locked);
  EXPECT_FALSE(IsOpenColour(Gap(w, 5).BackColor));
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(w.FocusedControl(), GapRef(6));
  EXPECT_EQ(ui.carets.back().Control, GapRef(6));
  EXPECT_EQ(ui.carets.back().Position, UiPort::kCaretAtEnd);
  EXPECT_EQ(w.State().AnsweredCount, 1);
}

TEST_P(StoryEngine, CapitalisationCounts) {
  StoryWindow& w = Open();
  Start(w);
  // Gap 15 of both stories expects a form that begins with a capital.
  const std::string expected = Expected(w, 15, 0);
  // The change to a small letter works on one byte, so the form must begin with a plain A to Z.
  // For 'K' it is 75 - 65 + 97 = 107, which is 'k'.
  ASSERT_TRUE(expected[0] >= 'A' && expected[0] <= 'Z');
  std::string small = expected;
  small[0] = static_cast<char>(small[0] - 'A' + 'a');
  Answer(w, 15, small);
  EXPECT_EQ(ui.beeps, 1);
  // The gap stayed open after the wrong try, so the same gap can now be answered.
  Answer(w, 15, expected);
  EXPECT_TRUE(Gap(w, 15).Locked);
}

TEST_P(StoryEngine, AnAnsweredGapAcceptedAgainCountsNothingAndMovesOn) {
  StoryWindow& w = Open();
  Start(w);
  Answer(w, 2, Expected(w, 2, 0));
  const Color answered = Gap(w, 2).BackColor;
  // The accepted answer had moved the focus to gap 3, so gap 2 must be focused again before Next
  // can judge it a second time.
  Focus(w, 2);
  Next(w);
  EXPECT_EQ(w.State().AnsweredCount, 1);
  EXPECT_EQ(Gap(w, 2).BackColor, answered);
  EXPECT_TRUE(Gap(w, 2).Locked);
  EXPECT_EQ(w.FocusedControl(), GapRef(3));
  EXPECT_EQ(ui.beeps, 0);
  // An answered gap ignores typing.
  Type(w, 2, "x");
  EXPECT_EQ(Gap(w, 2).Text, Expected(w, 2, 0));
}

TEST_P(StoryEngine, MovingOnSkipsAnsweredGapsAndWraps) {
  StoryWindow& w = Open();
  Start(w);
  const int last = Gaps(w) - 1;
  Answer(w, 1, Expected(w, 1, 0));
  // With last - 1 answered and last still open, moving on is a plain step. Answering last then has
  // nowhere to go but the front.
  Answer(w, last - 1, Expected(w, last - 1, 0));
  EXPECT_EQ(w.FocusedControl(), GapRef(last));
  Answer(w, last, Expected(w, last, 0));
  EXPECT_EQ(w.FocusedControl(), GapRef(0));  // past the end to gap 0
  Answer(w, 0, Expected(w, 0, 0));
  EXPECT_EQ(w.FocusedControl(), GapRef(2));  // gap 1 is answered
  // Gap 4 is answered before gap 3 so that moving on from 3 has an answered gap to pass over and
  // ends at 5.
  Answer(w, 4, Expected(w, 4, 0));
  Answer(w, 3, Expected(w, 3, 0));
  EXPECT_EQ(w.FocusedControl(), GapRef(5));
  EXPECT_EQ(w.State().AnsweredCount, 6);
}

TEST_P(StoryEngine, AnotherPersonCountsAtOnceButReachesThePiecesAtTheNextStart) {
  StoryWindow& w = Open();
  const StoryMaterial& m = w.Material();
  const int other = m.OtherPersonPiece;
  Start(w);
  EXPECT_EQ(w.Form().Piece(0).Text, m.Persons[0].SubjectText);
  EXPECT_EQ(w.Form().Piece(other).Text, m.Persons[0].OtherText);
  Answer(w, 3, Expected(w, 3, 0));

  Choose(w, 2);
  EXPECT_EQ(w.Form().Piece(0).Text, m.Persons[0].SubjectText);
  EXPECT_EQ(w.Form().Piece(other).Text, m.Persons[0].OtherText);
  EXPECT_EQ(Gap(w, 3).Text, Expected(w, 3, 0));  // answered for person 0, kept
  EXPECT_TRUE(Gap(w, 3).Locked);
  // Judged by person 2's form although Start has not been pressed since the choice. The pieces
  // above still show person 0.
  Answer(w, 5, Expected(w, 5, 2));
  EXPECT_TRUE(Gap(w, 5).Locked);

  // Solution at once shows the new person's form; nothing else changes.
  Focus(w, 0);
  Solution(w);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Text, "The correct solution is: " + Expected(w, 0, 2));
  EXPECT_EQ(ui.messages[0].Icon, MessageIcon::Exclamation);
  EXPECT_EQ(ui.messages[0].Title, Title());
  EXPECT_EQ(Gap(w, 0).Text, GapDesign(w, 0).InitialText);
  // Gaps 3 and 5 are the two; showing the solution counts nothing.
  EXPECT_EQ(w.State().AnsweredCount, 2);
  EXPECT_EQ(ui.focus.back().Control, GapRef(0));

  Start(w);
  EXPECT_EQ(w.Form().Piece(0).Text, m.Persons[2].SubjectText);
  EXPECT_EQ(w.Form().Piece(other).Text, m.Persons[2].OtherText);
  EXPECT_EQ(w.State().AnsweredCount, 2);  // Start keeps the gaps

  Choose(w, 0);  // back to the first person
  // Focusing the gap after the choice brings the chosen person's form into its table entry.
  Focus(w, 7);
  EXPECT_EQ(w.State().SolutionTable[7], Expected(w, 7, 0));
}

TEST_P(StoryEngine, ReopeningStartsAfresh) {
  StoryWindow& first = Open();
  Choose(first, 1);
  Start(first);
  Answer(first, 0, Expected(first, 0, 1));
  app.Unload(GetParam());
  StoryWindow& again = Open();
  // Only the address of the first window is used after the unload, not its contents.
  EXPECT_NE(&again, &first);
  EXPECT_EQ(again.State().PersonIndex, 0);
  EXPECT_EQ(again.State().AnsweredCount, 0);
  EXPECT_EQ(again.Form().Combo1.Text, again.Material().Persons[0].Label);
  EXPECT_FALSE(Gap(again, 0).Locked);
  EXPECT_EQ(again.Phase(), StoryPhase::Loaded);
}

TEST_P(StoryEngine, TypedKeysAreMappedInGapsOnly) {
  StoryWindow& w = Open();
  char16_t code = u';';
  // KeyPress takes the code by reference and writes the mapped character back into it. In the
  // fixed piece below the code comes back as it went in.
  w.KeyPress(GapRef(3), code);
  EXPECT_EQ(code, u'é');
  code = u'0';
  w.KeyPress({"Text2", 0}, code);
  EXPECT_EQ(code, u'0');
}

TEST_P(StoryEngine, ARunTimeErrorEndsTheHandlerQuietly) {
  StoryWindow& w = Open();
  Start(w);
  // Valid gaps run from 0 to Gaps(w) - 1, so this index is one too high for both handlers called
  // below.
  w.State().CurrentGap = Gaps(w);  // beyond the last gap
  // Two planted errors for two handlers, Next and Solution, and both must be counted as caught.
  ui.plantedErrors = 2;
  Next(w);
  Solution(w);
  EXPECT_EQ(ui.caught.Count(), 2);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.beeps, 0);
  // Answer focuses gap 1 first, which gives CurrentGap a valid value again.
  Answer(w, 1, Expected(w, 1, 0));  // the window stays usable
  EXPECT_TRUE(Gap(w, 1).Locked);
}

// The suffix ends up in the test's name, where googletest takes only letters, digits and
// underscores and wants each suffix to be unique.
std::string StoryName(const ::testing::TestParamInfo<WindowId>& param) {
  return param.param == WindowId::Zelmo08d3 ? "Story3" : "Story4";
}

INSTANTIATE_TEST_SUITE_P(BothStories, StoryEngine,
                         ::testing::Values(WindowId::Zelmo08d3, WindowId::Zelmo08d4), StoryName);

}  // namespace
}  // namespace zelmo
