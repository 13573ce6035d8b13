#pragma once

#include <functional>
#include <string>

#include "Controls.hpp"

namespace zelmo {

enum class WindowId { Sobre, Alap, Hatter, Zelmo08d1, Zelmo08d3, Zelmo08d4 };

// What follows a message box, run once the learner has closed it; empty
// when nothing does.
using Continuation = std::function<void()>;

enum class MessageIcon { None, Exclamation, Information };

// A modal message box with one OK button. An empty title means the box has
// no title of its own (the program's name is shown).
struct Message {
  std::string Text;
  MessageIcon Icon = MessageIcon::None;
  std::string Title;

  friend bool operator==(const Message&, const Message&) = default;
};

// Where the program runs, for the texts that say what it is.
enum class Platform { Desktop, Browser };

struct ScreenSize {
  float Width = 0;   // twips
  float Height = 0;  // twips
};

// Everything a handler needs from the outside world that is not control
// state. The Qt layer implements it; tests use a recorder.
class UiPort {
 public:
  virtual ~UiPort() = default;

  virtual void Beep() = 0;
  // Modal: the learner answers nothing else until the box is closed; then
  // `then` runs (if any). A view may wait in the call and run it before
  // returning, or return at once and run it as an event of its own later;
  // either way nothing follows this call in a handler but `then`.
  virtual void ShowMessage(const Message& message, Continuation then) = 0;
  // Moves the real keyboard focus; the core has already run the got-focus handler.
  virtual void Focus(WindowId window, const ControlRef& control) = 0;
  // Puts the caret of a text box at `position` (characters as shown, a line
  // break one), or at the end with the last line in view for kCaretAtEnd,
  // once the view shows the box's text. The core's caret is there already.
  static constexpr int kCaretAtEnd = -1;
  virtual void PlaceCaret(WindowId window, const ControlRef& control, int position) = 0;
  // A window has loaded and is to be shown.
  virtual void ShowWindow(WindowId window) = 0;
  // A window has unloaded; its view goes away.
  virtual void UnloadWindow(WindowId window) = 0;
  // The program ends at once.
  virtual void EndProgram() = 0;
  virtual ScreenSize Screen() const = 0;
  // A screen reader is to say `text` of `control` now: a new task is shown, a
  // gap took the focus, a value changed. The text is also the control's
  // description in its state, so a view that reads descriptions on focus
  // says it when the focus moves there. An empty control: the window's own
  // news (the exercise changed), said wherever the focus is.
  virtual void Announce(WindowId window, const ControlRef& control, const std::string& text) {
    (void)window, (void)control, (void)text;
  }
  virtual Platform RunsOn() const { return Platform::Desktop; }
};

}  // namespace zelmo
