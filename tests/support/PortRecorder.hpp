#pragma once

#include <QStringList>
#include <functional>

#include "QtUiPort.hpp"
#include "Style.hpp"
#include "shared/ErrorTrap.hpp"

namespace zelmo::test {

// The real Qt port, except that message boxes, the beep and the end of the
// program are recorded instead of done, so no modal box blocks a test, a
// tool or a benchmark. It also counts what the error trap caught.
class PortRecorder : public ui::QtUiPort {
 public:
  void Beep() override { ++beeps; }
  void ShowMessage(const Message& m, Continuation then) override {
    RenderAll();  // as the real port does before a box
    messages << ui::ToQString(m.Text);
    titles << ui::ToQString(m.Title);
    if (onMessage) onMessage(m);
    if (then) then();  // closed at once
  }
  void EndProgram() override { ++ended; }
  // Every event the views hand to the core comes through here.
  void Dispatch(const std::function<void()>& handler) override {
    ++dispatches;
    ui::QtUiPort::Dispatch(handler);
  }

  int beeps = 0;
  int ended = 0;
  int dispatches = 0;
  QStringList messages;
  QStringList titles;
  std::function<void(const Message&)> onMessage;
  CaughtErrors caught;
  long plantedErrors = 0;  // errors a test causes on purpose
};

}  // namespace zelmo::test
