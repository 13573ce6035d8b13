#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Controls.hpp"
#include "Input.hpp"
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
  // The key press handler on one typed character code (the key mapping; 0
  // refuses the key). A full box refuses a character with a beep.
  void KeyPress(const ControlRef& control, char16_t& code);

  // What the learner did to a text box, as the view saw it. Each runs the
  // learner's text through the one intake (Input.hpp), puts it into the box
  // in place of the selection, asks for the caret after it, and runs the
  // change handler. Text past the box's maximum length is cut with one beep.
  //
  // A key with this text: the key press handler first, then the text.
  void KeyTyped(const ControlRef& control, char32_t code, Selection selection);
  // Text pasted, dropped, committed by an input method or inserted by a
  // screen reader; read only as far as it can go in.
  // `source` feeds the reader until it has enough (a view's text in pieces).
  void TextInserted(const ControlRef& control, const std::function<void(InputReader&)>& source,
                    Selection selection);
  void TextInserted(const ControlRef& control, std::u16string_view text, Selection selection);
  void TextInserted(const ControlRef& control, std::string_view text, Selection selection);
  // The box's whole text as the view now holds it (a deletion, an undo, a
  // screen reader setting the text); `caret` is where the view has it.
  void TextEdited(const ControlRef& control, std::string text, int caret = -1);
  void Tick(const ControlRef& timer);
  // The learner chose item `index` of a list: the list shows it, then its
  // click handler runs.
  void Chose(const ControlRef& list, int index);
  // Enter in a text box: presses the default button if it is enabled.
  void EnterPressed();
  // A click on character `index` (counted in characters) of a label's caption.
  void ClickAt(const ControlRef& control, int index);
  // The view reports where the caret of a text box stands, in characters as
  // shown (a line break counting one).
  void CaretMoved(const ControlRef& control, int position);
  // Whether a close request from the title bar is honoured.
  virtual bool MayClose() const { return true; }
  // Whether the learner would lose work if the window went now: a run under
  // way, an answered gap.
  virtual bool HoldsWork() const { return false; }

  // The window takes its design size and moves to the middle of the screen.
  void CenterOnScreen();

  // A handler puts a box's caret at a position (characters as shown) or at
  // its end; the view follows once it shows the text.
  void PlaceCaret(const ControlRef& control, int position);
  void PlaceCaretAtEnd(const ControlRef& control);

  // A handler moves the focus: the got-focus handler runs here, then the view
  // follows. A hidden or disabled control cannot take the focus (throws).
  void SetFocus(const ControlRef& control);

  // A message box of this window's (UiPort::ShowMessage): `then` runs once
  // the learner has closed it, under the handlers' error trap, and not at all
  // if the window is gone by then.
  void ShowMessage(const Message& message, Continuation then = {});
  // `then` as a continuation that does nothing once this window is gone, for
  // code that hands it on to a box of its own.
  Continuation WhileHere(Continuation then);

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
  // Lives as long as the window: what waits on a box watches it.
  std::shared_ptr<int> here_ = std::make_shared<int>();
};

}  // namespace zelmo
