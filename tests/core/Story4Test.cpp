/*
 * Plays the window WindowId::Zelmo08d4 through its event entry points and checks the answers
 * particular to it. Rows of a table choose a person, press Start, type into a gap and press Next,
 * and then the lock, the beeps, the messages and the count of answers are compared. Choosing comes
 * before Start so that the person's texts are in place when the gap is judged. The last tests read
 * the focus and the texts on load, after Start and after a restart.
 */
#include <gtest/gtest.h>

#include "StoryFixture.hpp"
#include "shared/Module1.hpp"
#include "shared/Text.hpp"

namespace zelmo {
namespace {

class Story4 : public test::StoryFixture {
 protected:
  StoryWindow& Open() { return StoryFixture::Open(WindowId::Zelmo08d4); }
};

enum class Outcome { Accepted, Hint, Rejected };

TEST_F(Story4, IkVerbsInTheFirstPersonGetAHintForAnEndingInOk) {
  struct Case {
    int person;
    int gap;
    const char* typed;
    Outcome outcome;
  };
  // The third outcome, Hint, belongs to person 1 in gaps 2, 3 and 4: a wrong form ending in "ok"
  // draws advice in place of the beep. Only the ending counts, so "xok" gets it too, while "k" is
  // too short. Leading spaces do no harm, but a space after "dolgozok" hides the ending and the
  // answer is rejected. In gap 12 "szállok" ends the same way and is plainly wrong.
  const Case cases[] = {
      {1, 2, "dolgozom", Outcome::Accepted},  {1, 2, "dolgozok", Outcome::Hint},
      {1, 2, "dolgozok ", Outcome::Rejected}, {1, 2, "  dolgozok", Outcome::Hint},
      {1, 3, "utazok", Outcome::Hint},        {1, 4, "lakok", Outcome::Hint},
      {1, 4, "lakom", Outcome::Accepted},     {1, 4, "xok", Outcome::Hint},
      {0, 2, "dolgozok", Outcome::Rejected},  {0, 4, "lakok", Outcome::Rejected},
      {2, 2, "dolgozok", Outcome::Rejected},  {2, 3, "utazok", Outcome::Rejected},
      {1, 1, "gyárok", Outcome::Rejected},    {1, 5, "a gyártok", Outcome::Rejected},
      {1, 12, "szállok", Outcome::Rejected},  {1, 12, "felszállok", Outcome::Accepted},
      {1, 2, "k", Outcome::Rejected},
  };
  for (const auto& c : cases) {
    // A recorder for each row lets the beeps and messages be compared with absolute numbers,
    // untouched by the rows before.
    test::RecordingUi caseUi;
    App caseApp(caseUi, random);
    auto& w = caseApp.Show<StoryWindow>(WindowId::Zelmo08d4);
    Choose(w, c.person);
    Start(w);
    Focus(w, c.gap);
    // Taken after Focus, so that only a focus move made by Next would change the number.
    const auto moves = caseUi.focus.size();
    Type(w, c.gap, c.typed);
    Next(w);
    const std::string what =
        std::to_string(c.person) + " " + std::to_string(c.gap) + " '" + c.typed + "'";
    EXPECT_EQ(Gap(w, c.gap).Locked, c.outcome == Outcome::Accepted) << what;
    EXPECT_EQ(caseUi.beeps, c.outcome == Outcome::Rejected ? 1 : 0) << what;
    EXPECT_EQ(w.State().AnsweredCount, c.outcome == Outcome::Accepted ? 1 : 0) << what;
    if (c.outcome == Outcome::Hint) {
      // An ASSERT leaves the whole test, so messages[0] is not read from an empty list.
      ASSERT_EQ(caseUi.messages.size(), 1u) << what;
      EXPECT_EQ(caseUi.messages[0].Text,
                "In the case of the \"-ik\" verbs this is an acceptable form but the suffix with "
                "\"m\" is preferable. Correct it.");
      EXPECT_EQ(caseUi.messages[0].Icon, MessageIcon::Exclamation);
      EXPECT_EQ(caseUi.messages[0].Title, "  Zelmo!   ---   8. lecke: 4.");
      EXPECT_EQ(caseUi.focus.size(), moves) << what;  // the focus is not moved
      // Both sides are trimmed because the gap may have lost some of the leading spaces that were
      // typed.
      EXPECT_EQ(TrimSpaces(Gap(w, c.gap).Text), TrimSpaces(c.typed));
    }
    if (c.outcome == Outcome::Rejected) {
      ASSERT_EQ(caseUi.messages.size(), 1u);
      EXPECT_EQ(caseUi.messages[0], WrongAnswerMessage(caseApp.Shared()));
    }
  }
}

TEST_F(Story4, SeparatedPrefixesAndTheLeadingFullStop) {
  struct Case {
    int person;
    int gap;
    const char* typed;
    bool accepted;
  };
  // Extra spaces between verb and prefix are forgiven, but every part must be there: gap 10 needs
  // its full stop and gap 12 its prefix.
  const Case cases[] = {
      {1, 7, "kelek   fel", true},      {1, 10, ". Odamegyek", true}, {1, 10, "Odamegyek", false},
      {0, 12, "száll", false},          {0, 12, "felszáll", true},    {0, 10, ". Odamegy", true},
      {1, 14, "nem ülök     le", true}, {2, 23, "lépsz  be", true},
  };
  for (const auto& c : cases) {
    test::RecordingUi caseUi;
    App caseApp(caseUi, random);
    auto& w = caseApp.Show<StoryWindow>(WindowId::Zelmo08d4);
    Choose(w, c.person);
    Start(w);
    Answer(w, c.gap, c.typed);
    EXPECT_EQ(Gap(w, c.gap).Locked, c.accepted) << c.gap << " '" << c.typed << "'";
  }
}

TEST_F(Story4, Gap1HasTheFirstFocusAndStartMovesItToGap0) {
  StoryWindow& w = Open();
  EXPECT_EQ(w.FocusedControl(), GapRef(1));
  EXPECT_EQ(w.State().CurrentGap, 1);
  Start(w);
  EXPECT_EQ(w.FocusedControl(), GapRef(0));
  EXPECT_EQ(w.State().CurrentGap, 0);
}

TEST_F(Story4, TePressingStartSetsThePiecesAndGap22ExpectsMesz) {
  StoryWindow& w = Open();
  EXPECT_EQ(w.Form().Piece(0).Text, "Nagy János\r\n");
  EXPECT_EQ(w.Form().Piece(6).Text, "kezdődik a gyárban. Ő mindennap fél hatkor\r\n");
  Choose(w, 2);
  Start(w);
  // The text shown on load ends in a line break, and the one Start writes for person 2 does not.
  EXPECT_EQ(w.Form().Piece(0).Text, "(Te)");
  EXPECT_EQ(w.Form().Piece(6).Text, "kezdődik a gyárban. Te mindennap fél hatkor");
  Focus(w, 22);
  EXPECT_EQ(w.State().SolutionTable[22], "mész");
}

TEST_F(Story4, InitialTextsAndBaseFormsDifferInTheirRunsOfSpaces) {
  StoryWindow& w = Open();
  struct Case {
    int gap;
    const char* initial;
    const char* base;
  };
  // The runs of spaces are the point here. Gap 7 has three on load and four after a restart, gap
  // 14 five and then four, and gap 10 is the same in both.
  const Case cases[] = {{7, "kel   fel", "kel    fel"},
                        {14, "nem ül     le", "nem ül    le"},
                        {23, "lép    be", "lép   be"},
                        {10, ". Odamegy", ". Odamegy"}};
  for (const auto& c : cases) EXPECT_EQ(Gap(w, c.gap).Text, c.initial);
  Start(w);
  // Every gap has to be answered first, since Start pressed in a running story keeps the gaps as
  // they are.
  for (int i = 0; i < Gaps(w); ++i) Answer(w, i, Expected(w, i, 0));
  Start(w);  // Restart
  for (const auto& c : cases) EXPECT_EQ(Gap(w, c.gap).Text, c.base);
}

}  // namespace
}  // namespace zelmo
