#pragma once

#include <QStringList>

#include <vector>

#include "QtUiPort.hpp"
#include "ScriptedSource.hpp"
#include "program/App.hpp"
#include "Style.hpp"

namespace zelmo::test {

// The real Qt port, except that message boxes and the beep are recorded
// instead of shown, so no modal box blocks a test.
class RecordingPort : public ui::QtUiPort {
 public:
  void Beep() override { ++beeps; }
  void ShowMessage(const Message& m) override {
    RenderAll();
    messages << ui::ToQString(m.Text);
    titles << ui::ToQString(m.Title);
  }
  void EndProgram() override { ++ended; }

  int beeps = 0;
  int ended = 0;
  QStringList messages;
  QStringList titles;
};

// The App on a recording port and a scripted random source.
struct AppSession {
  explicit AppSession(std::vector<double> draws = {}) : random(std::move(draws)) {
    port.Attach(app);
  }
  RecordingPort port;
  ScriptedSource random;
  App app{port, random};
};

}  // namespace zelmo::test
