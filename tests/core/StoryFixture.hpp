#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RecordingUi.hpp"
#include "ScriptedSource.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

namespace zelmo::test {

// An App with a recording UI, and helpers that act on a story window as the
// learner does: through the window's event entry points.
class StoryFixture : public ::testing::Test {
 protected:
  StoryWindow& Open(WindowId id) { return app.Show<StoryWindow>(id); }

  static ControlRef GapRef(int i) { return {"Text1", i}; }
  static TextBox& Gap(StoryWindow& w, int i) {
    return w.Form().Text1.at(static_cast<std::size_t>(i));
  }
  static void Focus(StoryWindow& w, int i) { w.GotFocus(GapRef(i)); }
  static void Type(StoryWindow& w, int i, const std::string& text) {
    w.TextEdited(GapRef(i), text);
  }
  static void Start(StoryWindow& w) { w.Click({"Command1"}); }
  static void Next(StoryWindow& w) { w.Click({"Command2"}); }
  static void Solution(StoryWindow& w) { w.Click({"Command4"}); }
  // Chooses a person from the list, as the view does.
  static void Choose(StoryWindow& w, int person) { w.Chose({"Combo1"}, person); }
  static std::string Expected(StoryWindow& w, int i, int person) {
    return w.Material()
        .Gaps.at(static_cast<std::size_t>(i))
        .Expected.at(static_cast<std::size_t>(person));
  }
  // Focuses gap i, types `text` and presses Next.
  static void Answer(StoryWindow& w, int i, const std::string& text) {
    Focus(w, i);
    Type(w, i, text);
    Next(w);
  }
  static const GapSpec& GapDesign(StoryWindow& w, int i) {
    return w.Material().Gaps.at(static_cast<std::size_t>(i));
  }
  static int Gaps(StoryWindow& w) { return static_cast<int>(w.Material().Gaps.size()); }

  RecordingUi ui;
  ScriptedSource random;
  App app{ui, random};
};

}  // namespace zelmo::test
