// What a screen reader is told as the windows change: each new task of the
// drill, the exercise chosen, the key help shown, the person chosen in a
// story, and the words around every story gap.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "DrillFixture.hpp"
#include "StoryFixture.hpp"

using namespace zelmo;

namespace {

class DrillCues : public test::DrillFixture {};
class StoryCues : public test::StoryFixture {};

}  // namespace

// Start and every right answer tell the task, which is also the answer box's
// description; the last answer tells none (the end-of-run box follows).
TEST_F(DrillCues, EachTaskIsToldWithItsPersonHintAndSentence) {
  const struct {
    int mode;
    bool plus;
    std::regex first;
  } cases[] = {
      {1, false,
       std::regex(
           R"(Task 1 of 19\. (first|second|third) person (singular|plural), \S+\. \.\.\.\S+\.\.\..* … .*)")},
      {1, true,
       std::regex(
           R"(Task 1 of 50\. (first|second|third) person (singular|plural), \S+\. .* … .*)")},
      {2, false, std::regex(R"(Task 1 of 31\. [^?]+\? (yes|no) sign\. (Igen|Nem), … .*)")},
  };
  for (const auto& c : cases) {
    test::RecordingUi caseUi;
    App caseApp(caseUi, random);
    caseApp.Shared().ExerciseMode = c.mode;
    auto& w = caseApp.Show<DrillWindow>(WindowId::Zelmo08d1);
    if (c.plus) w.Click({"Plus"});
    caseUi.announced.clear();
    Start(w);
    ASSERT_EQ(caseUi.announced.size(), 1u) << c.mode;
    const auto& told = caseUi.announced.front();
    EXPECT_EQ(told.Window, WindowId::Zelmo08d1);
    EXPECT_EQ(told.Control, (ControlRef{"Text1"}));
    EXPECT_TRUE(std::regex_match(told.Text, c.first)) << told.Text;
    EXPECT_EQ(w.Form().Text1.Description, told.Text);
    EXPECT_NE(told.Text.find(w.Form().Label3.Caption), std::string::npos) << told.Text;
    AnswerRight(w);
    ASSERT_EQ(caseUi.announced.size(), 2u);
    EXPECT_EQ(caseUi.announced.back().Text.rfind("Task 2 of ", 0), 0u)
        << caseUi.announced.back().Text;
  }

  test::RecordingUi runUi;
  App runApp(runUi, random);
  runApp.Shared().ExerciseMode = 1;
  auto& w = runApp.Show<DrillWindow>(WindowId::Zelmo08d1);
  Start(w);
  for (int n = 0; n < 19; ++n) AnswerRight(w);
  ASSERT_EQ(runUi.announced.size(), 19u);
  EXPECT_EQ(runUi.announced.back().Text.rfind("Task 19 of 19. ", 0), 0u);
  EXPECT_TRUE(w.Form().Text1.Description.empty()) << "the finished run leaves no task behind";
}

// A change of exercise and the key help are the window's news, told wherever
// the focus is.
TEST_F(DrillCues, TheExerciseChosenAndTheKeysShownAreTold) {
  DrillWindow& w = Open(1);
  ui.announced.clear();
  w.Click({"Command6"});  // 2a
  ASSERT_EQ(ui.announced.size(), 1u);
  EXPECT_EQ(ui.announced[0].Control, ControlRef{});
  EXPECT_EQ(ui.announced[0].Text, "2a. Answer the questions according to the sign.");
  w.Click({"Command9"});  // Char: the keys shown
  ASSERT_EQ(ui.announced.size(), 2u);
  EXPECT_EQ(ui.announced[1].Text.rfind("á, key apostrophe; é, key semicolon; ", 0), 0u)
      << ui.announced[1].Text;
  w.Click({"Command9"});  // hidden again: nothing to tell
  EXPECT_EQ(ui.announced.size(), 2u);
}

// Every gap is described by the story's words around it, as one sentence
// reads: one space between words, none before a punctuation mark.
TEST_F(StoryCues, EveryGapIsDescribedByTheWordsAroundIt) {
  for (WindowId id : {WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    test::RecordingUi caseUi;
    App caseApp(caseUi, random);
    auto& w = caseApp.Show<StoryWindow>(id);
    Start(w);
    for (std::size_t i = 0; i < w.Form().Text1.size(); ++i) {
      const std::string& d = w.Form().Text1[i].Description;
      EXPECT_NE(d.find("…"), std::string::npos) << i;
      EXPECT_GT(d.size(), std::string("…").size()) << i;
      EXPECT_EQ(d.find("  "), std::string::npos) << i << ": " << d;
      EXPECT_FALSE(std::regex_search(d, std::regex(R"( [.,;:!?])"))) << i << ": " << d;
    }
  }
  StoryWindow& w = Open(WindowId::Zelmo08d3);
  Start(w);
  EXPECT_EQ(Gap(w, 0).Description, "… Kati és Péter");
  // Gaps between the gap and the nearest fixed piece are read with their text.
  EXPECT_EQ(Gap(w, 2).Description.rfind("Kati és Péter " + Gap(w, 1).Text + " …", 0), 0u)
      << Gap(w, 2).Description;
}

TEST_F(StoryCues, ThePersonChosenIsTold) {
  StoryWindow& w = Open(WindowId::Zelmo08d3);
  ui.announced.clear();
  Choose(w, 1);
  ASSERT_EQ(ui.announced.size(), 1u);
  EXPECT_EQ(ui.announced[0].Control, (ControlRef{"Combo1"}));
  EXPECT_EQ(ui.announced[0].Text, w.Material().Persons.at(1).Label);
}
