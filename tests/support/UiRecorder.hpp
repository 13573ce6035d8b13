#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/ErrorTrap.hpp"
#include "shared/UiPort.hpp"

namespace zelmo::test {

// The UI port of tests, benchmarks, drivers and fuzzers: it records what the
// handlers asked for (every message, unless `keepMessages` is off, as in runs
// of millions of events) and what the error trap caught. A box is closed at
// once, its continuation run before ShowMessage returns, unless `holdBoxes`
// is on: then the boxes stay open until CloseBox.
class UiRecorder : public UiPort {
 public:
  struct FocusMove {
    WindowId Window;
    ControlRef Control;
  };
  struct CaretMove {
    WindowId Window;
    ControlRef Control;
    int Position;  // UiPort::kCaretAtEnd for the end
  };

  void Beep() override {
    ++beeps;
    if (keepMessages) events.push_back("beep");
  }
  void ShowMessage(const Message& m, Continuation then) override {
    ++messageCount;
    lastMessage = m;
    if (keepMessages) {
      messages.push_back(m);
      events.push_back("message");
    }
    if (onMessage) onMessage(m);
    if (holdBoxes)
      openBoxes.push_back(std::move(then));
    else if (then)
      then();
  }
  // The learner closes the box opened first of those still open.
  void CloseBox() {
    Continuation then = std::move(openBoxes.front());
    openBoxes.erase(openBoxes.begin());
    if (then) then();
  }
  void Focus(WindowId w, const ControlRef& c) override {
    if (keepMessages) focus.push_back({w, c});
  }
  void PlaceCaret(WindowId w, const ControlRef& c, int position) override {
    if (keepMessages) carets.push_back({w, c, position});
  }
  void ShowWindow(WindowId w) override {
    if (keepMessages) shown.push_back(w);
    if (onShow) onShow(w);
  }
  void UnloadWindow(WindowId w) override {
    if (keepMessages) unloaded.push_back(w);
  }
  void EndProgram() override { ++ended; }
  void Announce(WindowId w, const ControlRef& c, const std::string& text) override {
    if (keepMessages) announced.push_back({w, c, text});
  }
  ScreenSize Screen() const override { return screen; }
  Platform RunsOn() const override { return platform; }

  bool keepMessages = true;
  int beeps = 0;
  int ended = 0;
  long messageCount = 0;
  Message lastMessage;
  std::vector<Message> messages;
  std::vector<std::string> events;  // "beep" and "message", in order
  std::vector<FocusMove> focus;
  std::vector<CaretMove> carets;
  std::vector<WindowId> shown;
  std::vector<WindowId> unloaded;
  struct Announcement {
    WindowId Window;
    ControlRef Control;
    std::string Text;
  };
  std::vector<Announcement> announced;
  ScreenSize screen{19200, 14400};
  Platform platform = Platform::Desktop;
  std::function<void(const Message&)> onMessage;
  std::function<void(WindowId)> onShow;
  bool holdBoxes = false;
  std::vector<Continuation> openBoxes;  // with holdBoxes: what waits on each box
  CaughtErrors caught;
  long plantedErrors = 0;  // errors a test causes on purpose
};

}  // namespace zelmo::test
