/*
 * Lets handlers run with nothing drawn: requests made through the port bump a counter or append a
 * window id, for the caller to read from the public fields.
 */
#pragma once

#include <vector>

#include "shared/UiPort.hpp"

namespace zelmo::bench {

// A UI port that only counts what the handlers asked for.
class RecordingUi : public UiPort {
 public:
  void Beep() override { ++beeps; }
  void ShowMessage(const Message&) override { ++messages; }
  void Focus(WindowId, const ControlRef&) override { ++focusMoves; }
  void ShowWindow(WindowId w) override { shown.push_back(w); }
  void UnloadWindow(WindowId w) override { unloaded.push_back(w); }
  void EndProgram() override { ++ended; }
  ScreenSize Screen() const override { return {19200, 14400}; }

  int beeps = 0;
  int messages = 0;
  int focusMoves = 0;
  int ended = 0;
  // In call order with repeats kept; nothing here clears it.
  std::vector<WindowId> shown;
  std::vector<WindowId> unloaded;
};

}  // namespace zelmo::bench
