#pragma once

#include <QStringList>

#include "QtUiPort.hpp"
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

}  // namespace zelmo::test
