#include <gtest/gtest.h>

#include "Lesson8Material.hpp"
#include "RecordingUi.hpp"
#include "ScriptedSource.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"
#include "shell/ShellWindows.hpp"
#include "story/StoryWindow.hpp"

namespace zelmo {
namespace {

// Lesson 8 with its questions, its Plus frames and its story 3 left out.
lesson::Lesson WithoutSome() {
  lesson::Lesson l = test::Lesson8();
  l.Questions.Items.clear();
  l.Plus.Frames.clear();
  std::erase_if(l.Stories, [](const lesson::Story& s) { return s.Number == 3; });
  return l;
}

// An exercise the lesson does not have is offered as 2b is: its buttons are
// there, disabled, in the menu, the drill and the story windows.
TEST(LessonOffers, ButtonsOfMissingExercisesAreDisabled) {
  const lesson::Lesson l = WithoutSome();
  test::RecordingUi ui;
  test::ScriptedSource random;
  App app(ui, random, l);
  EXPECT_TRUE(app.Offers(Exercise::One));
  EXPECT_FALSE(app.Offers(Exercise::TwoA));
  EXPECT_FALSE(app.Offers(Exercise::Three));
  EXPECT_TRUE(app.Offers(Exercise::Four));

  auto& menu = app.Show<AlapWindow>(WindowId::Alap);
  EXPECT_TRUE(menu.AniButton1.Enabled);
  EXPECT_FALSE(menu.AniPushButton1.Enabled);
  EXPECT_FALSE(menu.AniButton4.Enabled);  // 2b
  EXPECT_FALSE(menu.AniButton3.Enabled);
  EXPECT_TRUE(menu.AniPushButton3.Enabled);

  DrillWindow& drill = app.ShowDrill(1);
  drill.Opened(Exercise::One, WindowId::Alap);
  EXPECT_FALSE(drill.Form().Command6.Enabled);  // 2a
  EXPECT_FALSE(drill.Frame().Exercise3.Enabled);
  EXPECT_TRUE(drill.Frame().Exercise4.Enabled);
  EXPECT_FALSE(drill.Form().Plus.Enabled);  // no sentence frames
  // A run and its end leave them so.
  drill.Click({"Command1"});
  for (int k = 0; k < 19; ++k) {
    drill.TextEdited({"Text1"}, drill.ExpectedText());
    drill.Click({"Command2"});
  }
  EXPECT_EQ(drill.Phase(), DrillPhase::Accomplished);
  EXPECT_FALSE(drill.Form().Command6.Enabled);
  EXPECT_FALSE(drill.Form().Plus.Enabled);

  auto& story = app.Show<StoryWindow>(WindowId::Zelmo08d4);
  EXPECT_FALSE(story.Frame().Exercise2a.Enabled);
  EXPECT_FALSE(story.Frame().Exercise3.Enabled);
  EXPECT_TRUE(story.Frame().Exercise1.Enabled);
  EXPECT_THROW(app.Show(WindowId::Zelmo08d3), std::invalid_argument);
}

}  // namespace
}  // namespace zelmo
