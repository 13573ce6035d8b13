#include <gtest/gtest.h>

#include "DrillFixture.hpp"
#include "StoryFixture.hpp"
#include "shared/Module1.hpp"

// Message boxes that stay open until the test closes them, as the browser's
// do: what followed a box in its handler waits until the box is closed, and
// nothing of it runs for a window that is gone by then.
namespace zelmo {
namespace {

class OpenBoxDrill : public test::DrillFixture {
 protected:
  void SetUp() override { ui.holdBoxes = true; }
};

class OpenBoxStory : public test::StoryFixture {
 protected:
  void SetUp() override { ui.holdBoxes = true; }
};

TEST_F(OpenBoxDrill, TheSolutionGivesTheFocusBackOnlyOnceClosed) {
  DrillWindow& w = Open(1);
  Start(w);
  w.Click({"Command8"});
  ASSERT_EQ(ui.openBoxes.size(), 1u);
  const std::size_t moves = ui.focus.size();
  ui.CloseBox();
  ASSERT_EQ(ui.focus.size(), moves + 1);
  EXPECT_EQ(ui.focus.back().Control, ControlRef{"Text1"});
}

TEST_F(OpenBoxDrill, TheEndOfARunShowsTheRestartOnlyOnceClosed) {
  DrillWindow& w = Open(1);
  Start(w);
  for (int k = 0; k < 19; ++k) AnswerRight(w);
  ASSERT_EQ(ui.openBoxes.size(), 1u);
  EXPECT_EQ(ui.lastMessage, DoneMessage(app.Shared()));
  // Behind the box: the last answer taken, the window not yet reset.
  EXPECT_EQ(Lines(w.Form().Text4.Text), 19);
  EXPECT_FALSE(w.Form().Command2.Enabled);
  EXPECT_FALSE(w.Form().Command1.Enabled);
  EXPECT_NE(w.Form().Command1.Caption, "&Restart");
  EXPECT_TRUE(w.Form().Command8.Enabled);
  const std::size_t moves = ui.focus.size();

  ui.CloseBox();
  EXPECT_EQ(w.Form().Command1.Caption, "&Restart");
  EXPECT_TRUE(w.Form().Command1.Enabled);
  EXPECT_FALSE(w.Form().Command8.Enabled);
  EXPECT_EQ(w.State().TaskCount, 0);
  // The restart button first, then the answer box, as the routines go.
  ASSERT_EQ(ui.focus.size(), moves + 2);
  EXPECT_EQ(ui.focus[moves].Control, ControlRef{"Command1"});
  EXPECT_EQ(w.FocusedControl(), ControlRef{"Text1"});
}

// The generator's fault box comes in the middle of a start: the start ends
// only once the box is closed.
TEST(OpenBoxPlus, AFaultOfTheGeneratorHoldsTheStartUntilClosed) {
  lesson::Lesson broken = lesson::DefaultLesson();
  broken.Plus.EndingSets.clear();
  test::RecordingUi ui;
  ui.holdBoxes = true;
  test::ScriptedSource random;
  App app(ui, random, broken);
  app.Shared().ExerciseMode = 1;
  auto& w = app.Show<DrillWindow>(WindowId::Zelmo08d1);
  w.Click({"Plus"});
  w.Click({"Command1"});
  ASSERT_EQ(ui.openBoxes.size(), 1u);
  EXPECT_EQ(ui.lastMessage.Text, "Itt a hiba: ragok");
  EXPECT_TRUE(w.Form().Command1.Enabled);
  EXPECT_EQ(w.State().TaskCount, 0);
  ui.CloseBox();
  EXPECT_FALSE(w.Form().Command1.Enabled);
  EXPECT_EQ(w.State().TaskCount, 1);
  EXPECT_EQ(w.FocusedControl(), ControlRef{"Text1"});
}

// A window unloaded and freed while its box is open (the browser frees it
// after the event that unloaded it): closing the box touches nothing of it.
TEST_F(OpenBoxDrill, ABoxThatOutlivesItsWindowRunsNothingOfIt) {
  for (const char* button : {"Command8", "mnuHow"}) {
    test::RecordingUi boxUi;
    boxUi.holdBoxes = true;
    App boxApp(boxUi, random);
    boxApp.Shared().ExerciseMode = 1;
    auto& w = boxApp.Show<DrillWindow>(WindowId::Zelmo08d1);
    Start(w);
    w.Click({button});
    ASSERT_EQ(boxUi.openBoxes.size(), 1u) << button;
    const std::size_t moves = boxUi.focus.size();
    boxApp.Unload(WindowId::Zelmo08d1);
    boxApp.ReleaseUnloaded();
    boxUi.CloseBox();
    EXPECT_EQ(boxUi.focus.size(), moves) << button;
  }
}

TEST_F(OpenBoxStory, AWrongAnswerAndTheLastRightOneWaitForTheirBoxes) {
  StoryWindow& w = Open(WindowId::Zelmo08d3);
  Start(w);
  Answer(w, 1, "wrong");
  ASSERT_EQ(ui.openBoxes.size(), 1u);
  const std::size_t moves = ui.focus.size();
  ui.CloseBox();
  ASSERT_EQ(ui.focus.size(), moves + 1);
  EXPECT_EQ(ui.focus.back().Control, GapRef(1));

  for (int i = 0; i < Gaps(w); ++i) Answer(w, i, Expected(w, i, w.State().PersonIndex));
  ASSERT_EQ(ui.openBoxes.size(), 1u);
  EXPECT_EQ(ui.lastMessage, DoneMessage(app.Shared()));
  EXPECT_NE(w.Phase(), StoryPhase::Accomplished);
  ui.CloseBox();
  EXPECT_EQ(w.Phase(), StoryPhase::Accomplished);
}

}  // namespace
}  // namespace zelmo
