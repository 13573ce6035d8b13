#pragma once

#include "shared/UiPort.hpp"

namespace zelmo::web {

// The UI port of the browser view: every call goes to the page's `ui` object
// (src/web/site/app.js). The message box is awaited through Asyncify, so the
// core's handlers run unchanged.
class WebUiPort final : public UiPort {
 public:
  void Beep() override;
  void ShowMessage(const Message& message) override;
  void Focus(WindowId window, const ControlRef& control) override;
  void Announce(WindowId window, const ControlRef& control, const std::string& text) override;
  void PlaceCaret(WindowId window, const ControlRef& control, int position) override;
  void ShowWindow(WindowId window) override;
  void UnloadWindow(WindowId window) override;
  void EndProgram() override;
  ScreenSize Screen() const override;
  Platform RunsOn() const override { return Platform::Browser; }
};

}  // namespace zelmo::web
