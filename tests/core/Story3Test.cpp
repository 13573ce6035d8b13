/*
 * Plays the story window Zelmo08d3 through its gaps, mostly by the fixture's steps of choosing a
 * person, starting, focusing and answering. An accepted answer locks its gap and a refused one
 * beeps, and the tests read the outcome from these. They also follow the strip of drawings, which
 * is moved both by the focused gap and by the arrows, each keeping its own place.
 */
#include <gtest/gtest.h>

#include "StoryFixture.hpp"
#include "shared/Module1.hpp"

namespace zelmo {
namespace {

class Story3 : public test::StoryFixture {
 protected:
  // Hides the fixture's Open, which takes a window id; the qualified call is needed to reach it
  // from here.
  StoryWindow& Open() { return StoryFixture::Open(WindowId::Zelmo08d3); }
  static void ExpectStrip(StoryWindow& w, PictureId left, PictureId middle, PictureId right) {
    EXPECT_EQ(w.Form().Image1.Picture, left);
    EXPECT_EQ(w.Form().Image2.Picture, middle);
    EXPECT_EQ(w.Form().Image3.Picture, right);
  }
};

TEST_F(Story3, Gap1TakesThePluralOnlyForKatiAndPeterWithoutOuterSpaces) {
  struct Case {
    int person;
    const char* typed;
    bool accepted;
  };
  // Person 0 may answer in the singular or the plural. One outer space is enough for a refusal,
  // and so is a capital letter.
  const Case cases[] = {
      {0, "kilép", true},      {0, "kilépnek", true},     {0, "kilépnek ", false},
      {0, " kilépnek", false}, {0, "kilépnek   ", false}, {0, "Kilépnek", false},
      {1, "kilépnek", false},  {2, "kilépnek", false},    {1, "kilépünk", true},
      {2, "kiléptek", true},
  };
  for (const auto& c : cases) {
    // Each case has its own recorder and program, so the beeps and the answered count start from
    // 0.
    test::RecordingUi caseUi;
    App caseApp(caseUi, random);
    auto& w = caseApp.Show<StoryWindow>(WindowId::Zelmo08d3);
    Choose(w, c.person);
    Start(w);
    Answer(w, 1, c.typed);
    EXPECT_EQ(Gap(w, 1).Locked, c.accepted) << c.person << " '" << c.typed << "'";
    EXPECT_EQ(caseUi.beeps, c.accepted ? 0 : 1);
    EXPECT_EQ(w.State().AnsweredCount, c.accepted ? 1 : 0);
  }
  // The rule reaches no other gap.
  StoryWindow& w = Open();
  Start(w);
  Answer(w, 3, "kilépnek");
  EXPECT_EQ(ui.beeps, 1);
}

TEST_F(Story3, TheStripFollowsTheFocusedGap) {
  StoryWindow& w = Open();
  ExpectStrip(w, PictureId::None, Sketch(0), Sketch(1));  // gap 0 has the focus on opening
  struct Case {
    int gap;
    int drawing;
  };
  // Several gaps can share a drawing: 11 and 14 both show drawing 5, and 15 moves on to 6.
  const Case cases[] = {{2, 0},  {3, 1},  {6, 2},   {7, 3},   {10, 4},  {11, 5},
                        {14, 5}, {15, 6}, {18, 7},  {23, 7},  {24, 8},  {26, 8},
                        {27, 9}, {31, 9}, {32, 10}, {33, 10}, {34, 11}, {35, 11}};
  for (const auto& c : cases) {
    Focus(w, c.gap);
    EXPECT_EQ(w.State().PictureIndex, c.drawing) << c.gap;
    EXPECT_EQ(w.Form().Image2.Picture, Sketch(c.drawing));
  }
  Focus(w, 35);
  ExpectStrip(w, Sketch(10), Sketch(11), PictureId::None);
  Focus(w, 15);
  ExpectStrip(w, Sketch(5), Sketch(6), Sketch(7));
}

TEST_F(Story3, TheArrowsLeafOnTheirOwnAndStopAtTheEnds) {
  StoryWindow& w = Open();
  w.Click({"Image4"});
  EXPECT_EQ(w.State().BrowseIndex, 0);
  ExpectStrip(w, PictureId::None, Sketch(0), Sketch(1));
  // Twelve clicks from drawing 0 would reach 12; the strip stops at 11, the last one, with nothing
  // to its right.
  for (int k = 0; k < 12; ++k) w.Click({"Image5"});
  EXPECT_EQ(w.State().BrowseIndex, 11);
  ExpectStrip(w, Sketch(10), Sketch(11), PictureId::None);
  EXPECT_EQ(w.FocusedControl(), GapRef(0));  // the arrows leave the focus alone
  EXPECT_EQ(w.State().CurrentGap, 0);

  // Eight steps back from 11 give 3, the place the arrows must remember while the focus shows
  // another drawing.
  for (int k = 0; k < 8; ++k) w.Click({"Image4"});
  EXPECT_EQ(w.State().BrowseIndex, 3);
  Focus(w, 20);  // drawing 7
  ExpectStrip(w, Sketch(6), Sketch(7), Sketch(8));
  w.Click({"Image5"});  // on from the arrows' own place, not from drawing 7
  ExpectStrip(w, Sketch(3), Sketch(4), Sketch(5));
  Focus(w, 21);
  ExpectStrip(w, Sketch(6), Sketch(7), Sketch(8));
}

TEST_F(Story3, AnsweredGapsTakeTheirClasssStrongColour) {
  StoryWindow& w = Open();
  Start(w);
  struct Case {
    int gap;
    Color answered;
  };
  // One gap from each of three colour classes; the white text is common to them.
  for (const Case& c : {Case{19, 0x10BBFF}, Case{2, 0x7799CC}, Case{1, 0x0000FF}}) {
    EXPECT_FALSE(Gap(w, c.gap).Locked);
    Answer(w, c.gap, Expected(w, c.gap, 0));
    EXPECT_EQ(Gap(w, c.gap).BackColor, c.answered) << c.gap;
    EXPECT_EQ(Gap(w, c.gap).ForeColor, kWhite);
    EXPECT_TRUE(Gap(w, c.gap).Locked);
  }
}

TEST_F(Story3, KatiAndIReachesThePiecesAtStart) {
  StoryWindow& w = Open();
  EXPECT_EQ(w.Form().Piece(0).Text, "Kati és Péter");
  EXPECT_EQ(w.Form().Piece(11).Text, ",  de Péter inkább");
  Choose(w, 1);
  Start(w);
  EXPECT_EQ(w.Form().Piece(0).Text, "Kati és én");
  // The whole piece is exchanged, not just the name: the double space after the comma becomes a
  // single one.
  EXPECT_EQ(w.Form().Piece(11).Text, ", de én inkább");
  Focus(w, 23);
  EXPECT_EQ(w.State().SolutionTable[23], "iszom");
}

TEST_F(Story3, UnchangedAndSpacedAnswersAreAccepted) {
  StoryWindow& w = Open();
  Start(w);
  Focus(w, 21);
  Next(w);  // "kér" stays "kér" for everyone
  EXPECT_TRUE(Gap(w, 21).Locked);
  // Runs of spaces shrink to one and a single space at the end stays, yet the answer counts. Gap 1
  // is stricter and refuses "kilépnek ".
  Answer(w, 10, "a  fák   között ");
  EXPECT_EQ(Gap(w, 10).Text, "a fák között ");
  EXPECT_TRUE(Gap(w, 10).Locked);
  EXPECT_EQ(ui.beeps, 0);
}

}  // namespace
}  // namespace zelmo
