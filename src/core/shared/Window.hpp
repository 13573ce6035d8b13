#pragma once

#include <string>

#include "Controls.hpp"
#include "Layout.hpp"
#include "UiPort.hpp"

namespace zelmo {

// Visits every control of a window with its name; the view renders through
// it, lookups by name use it.
class ControlVisitor {
 public:
  virtual ~ControlVisitor() = default;
  virtual void Visit(const ControlRef&, TextBox&) {}
  virtual void Visit(const ControlRef&, Button&) {}
  virtual void Visit(const ControlRef&, Label&) {}
  virtual void Visit(const ControlRef&, Image&) {}
  virtual void Visit(const ControlRef&, MenuItem&) {}
  virtual void Visit(const ControlRef&, ComboBox&) {}
  virtual void Visit(const ControlRef&, Timer&) {}
};

// A window's logic: its controls as plain state and its event handlers. The
// view delivers events through the public entry points, which behave as the
// toolkit does (a disabled or hidden button takes no click, a locked box no
// edit) and then run the window's handler.
class Window {
 public:
  Window(WindowId id, UiPort& ui) : id_(id), ui_(ui) {}
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowId Id() const { return id_; }
  WindowProps& Props() { return props_; }
  const WindowProps& Props() const { return props_; }

  virtual const WindowLayout& Layout() const = 0;
  virtual void VisitControls(ControlVisitor& visitor) = 0;

  virtual void Load() = 0;
  virtual void Unload() {}

  void Click(const ControlRef& control);
  void GotFocus(const ControlRef& control);  // a focus move the learner made
  // The focus comes back to a control from a closed message box or another
  // window: its got-focus handler runs again, even if the core has it focused.
  void FocusReturned(const ControlRef& control);
  void KeyPress(const ControlRef& control, char16_t& code);
  void TextEdited(const ControlRef& control, std::string text);
  // The view cut or refused text past a box's maximum length: one beep.
  void LimitReached(const ControlRef& control);
  void Tick(const ControlRef& timer);
  // Enter in a text box: presses the default button if it is enabled.
  void EnterPressed();
  // A click on character `index` (counted in characters) of a label's caption.
  void ClickAt(const ControlRef& control, int index);
  // The view reports where the caret of a text box stands, in characters.
  void CaretMoved(const ControlRef& control, int position);
  // Whether a close request from the title bar is honoured.
  virtual bool MayClose() const { return true; }
  // Whether the learner would lose work if the window went now: a run under
  // way, an answered gap.
  virtual bool HoldsWork() const { return false; }

  // The window takes its design size and moves to the middle of the screen.
  void CenterOnScreen();

  // A handler moves the focus: the got-focus handler runs here, then the view
  // follows. A hidden or disabled control cannot take the focus (throws).
  void SetFocus(const ControlRef& control);

  const ControlRef& FocusedControl() const { return focused_; }
  // The text box that had the focus last (empty name if none had).
  const ControlRef& LastFocusedTextBox() const { return lastTextBox_; }

  // Lookups by name; nullptr when the window has no such control.
  TextBox* FindTextBox(const ControlRef& control);
  Button* FindButton(const ControlRef& control);
  MenuItem* FindMenuItem(const ControlRef& control);
  ComboBox* FindComboBox(const ControlRef& control);

 protected:
  virtual void OnClick(const ControlRef&) {}
  virtual void OnGotFocus(const ControlRef&) {}
  virtual void OnKeyPress(const ControlRef&, char16_t&) {}
  virtual void OnChange(const ControlRef&) {}
  virtual void OnTick(const ControlRef&) {}
  virtual void OnClickAt(const ControlRef& control, int /*index*/) { OnClick(control); }

  UiPort& Ui() { return ui_; }

 private:
  WindowId id_;
  UiPort& ui_;
  WindowProps props_;
  void Focused(const ControlRef& control);

  ControlRef focused_;
  ControlRef lastTextBox_;
};

}  // namespace zelmo
