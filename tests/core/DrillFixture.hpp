#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RecordingUi.hpp"
#include "ScriptedSource.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"

namespace zelmo::test {

// An App with a recording UI and a scripted random source, and the drill
// window opened on an exercise.
class DrillFixture : public ::testing::Test {
 protected:
  DrillWindow& Open(int mode) {
    app.Shared().ExerciseMode = mode;
    return app.Show<DrillWindow>(WindowId::Zelmo08d1);
  }
  static void Type(DrillWindow& w, const std::string& text) { w.TextEdited({"Text1"}, text); }
  static void Next(DrillWindow& w) { w.Click({"Command2"}); }
  static void Start(DrillWindow& w) { w.Click({"Command1"}); }
  // Types the expected answer and presses Next.
  static void AnswerRight(DrillWindow& w) {
    Type(w, w.ExpectedText());
    Next(w);
  }
  static int Lines(const std::string& record) {
    int n = 0;
    for (std::size_t p = record.find("\r\n"); p != std::string::npos;
         p = record.find("\r\n", p + 2))
      ++n;
    return n;
  }

  RecordingUi ui;
  ScriptedSource random;
  App app{ui, random};
};

}  // namespace zelmo::test
