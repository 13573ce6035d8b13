#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/ErrorTrap.hpp"
#include "shared/UiPort.hpp"

namespace zelmo::test {

// A UI port that records what the handlers asked for. It also watches the
// error trap: a test fails if a handler ended on an error it did not plant.
class RecordingUi : public UiPort {
 public:
  ~RecordingUi() override {
    EXPECT_EQ(caught.Count(), plantedErrors) << "errors the handlers ended on:" << caught.Summary();
  }

  struct FocusMove {
    WindowId Window;
    ControlRef Control;
  };

  void Beep() override {
    ++beeps;
    events.push_back("beep");
  }
  void ShowMessage(const Message& m) override {
    messages.push_back(m);
    events.push_back("message");
    if (onMessage) onMessage(m);
  }
  void Focus(WindowId w, const ControlRef& c) override { focus.push_back({w, c}); }
  void ShowWindow(WindowId w) override { shown.push_back(w); }
  void UnloadWindow(WindowId w) override { unloaded.push_back(w); }
  void EndProgram() override { ++ended; }
  ScreenSize Screen() const override { return screen; }

  int beeps = 0;
  int ended = 0;
  std::vector<Message> messages;
  std::vector<std::string> events;  // "beep" and "message", in order
  std::vector<FocusMove> focus;
  std::vector<WindowId> shown;
  std::vector<WindowId> unloaded;
  ScreenSize screen{19200, 14400};
  std::function<void(const Message&)> onMessage;
  CaughtErrors caught;
  long plantedErrors = 0;  // errors a test causes on purpose
};

}  // namespace zelmo::test
