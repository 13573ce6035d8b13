#pragma once

#include <map>

#include "shared/UiPort.hpp"

namespace zelmo::web {

// The UI port of the browser view: every call goes to the page's `ui` object
// (src/web/site/app.js). A message box returns at once; the page says when
// the learner has closed it (Closed), and what follows it runs then.
class WebUiPort final : public UiPort {
 public:
  void Beep() override;
  void ShowMessage(const Message& message, Continuation then) override;
  // Box `id` has been closed: what waited on it, taken from the port (empty
  // for a box that is not open).
  Continuation Closed(int id);
  void Focus(WindowId window, const ControlRef& control) override;
  void Announce(WindowId window, const ControlRef& control, const std::string& text) override;
  void PlaceCaret(WindowId window, const ControlRef& control, int position) override;
  void ShowWindow(WindowId window) override;
  void UnloadWindow(WindowId window) override;
  void EndProgram() override;
  ScreenSize Screen() const override;
  Platform RunsOn() const override { return Platform::Browser; }

 private:
  std::map<int, Continuation> open_;  // by the box's id
};

}  // namespace zelmo::web
