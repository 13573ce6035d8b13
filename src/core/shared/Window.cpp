#include "Window.hpp"

#include <stdexcept>
#include <type_traits>

#include "ErrorTrap.hpp"
#include "Module1.hpp"
#include "Text.hpp"

namespace zelmo {
namespace {

template <class T>
class Finder final : public ControlVisitor {
 public:
  explicit Finder(const ControlRef& ref) : ref_(ref) {}
  void Visit(const ControlRef& r, TextBox& c) override { Take(r, c); }
  void Visit(const ControlRef& r, Button& c) override { Take(r, c); }
  void Visit(const ControlRef& r, Label& c) override { Take(r, c); }
  void Visit(const ControlRef& r, Image& c) override { Take(r, c); }
  void Visit(const ControlRef& r, MenuItem& c) override { Take(r, c); }
  void Visit(const ControlRef& r, ComboBox& c) override { Take(r, c); }
  void Visit(const ControlRef& r, Timer& c) override { Take(r, c); }
  T* Found() const { return found_; }

 private:
  template <class U>
  void Take(const ControlRef& r, U& c) {
    if constexpr (std::is_same_v<T, U>) {
      if (!found_ && r == ref_) found_ = &c;
    }
  }
  const ControlRef& ref_;
  T* found_ = nullptr;
};

template <class T>
T* Find(Window& w, const ControlRef& ref) {
  Finder<T> finder(ref);
  w.VisitControls(finder);
  return finder.Found();
}

// Whether the control exists and can take the focus.
class Focusable final : public ControlVisitor {
 public:
  using ControlVisitor::Visit;
  explicit Focusable(const ControlRef& ref) : ref_(ref) {}
  void Visit(const ControlRef& r, TextBox& c) override { Take(r, c.Visible && c.Enabled); }
  void Visit(const ControlRef& r, Button& c) override { Take(r, c.Visible && c.Enabled); }
  void Visit(const ControlRef& r, ComboBox& c) override { Take(r, c.Visible && c.Enabled); }
  bool Result() const { return result_; }

 private:
  void Take(const ControlRef& r, bool ok) {
    if (r == ref_) result_ = ok;
  }
  const ControlRef& ref_;
  bool result_ = false;
};

class DefaultButton final : public ControlVisitor {
 public:
  using ControlVisitor::Visit;
  void Visit(const ControlRef& r, Button& b) override {
    if (!found && b.Default) {
      found = true;
      ref = r;
      usable = b.Enabled && b.Visible;
    }
  }
  bool found = false;
  bool usable = false;
  ControlRef ref;
};

}  // namespace

void Window::EnterPressed() {
  DefaultButton d;
  VisitControls(d);
  if (d.usable) Click(d.ref);
}

TextBox* Window::FindTextBox(const ControlRef& c) { return Find<TextBox>(*this, c); }
Button* Window::FindButton(const ControlRef& c) { return Find<Button>(*this, c); }
MenuItem* Window::FindMenuItem(const ControlRef& c) { return Find<MenuItem>(*this, c); }
ComboBox* Window::FindComboBox(const ControlRef& c) { return Find<ComboBox>(*this, c); }

void Window::Click(const ControlRef& control) {
  if (const Button* b = FindButton(control)) {
    if (!b->Enabled || !b->Visible) return;
  } else if (const MenuItem* m = FindMenuItem(control)) {
    if (!m->Enabled) return;
  }
  EndsQuietly([&] { OnClick(control); });
}

void Window::GotFocus(const ControlRef& control) {
  if (control == focused_) return;  // the view reporting a move the core made
  FocusReturned(control);
}

void Window::FocusReturned(const ControlRef& control) {
  Focusable check(control);
  VisitControls(check);
  if (!check.Result()) return;
  Focused(control);
  EndsQuietly([&] { OnGotFocus(control); });
}

void Window::Focused(const ControlRef& control) {
  focused_ = control;
  if (FindTextBox(control)) lastTextBox_ = control;
}

void Window::ClickAt(const ControlRef& control, int index) {
  EndsQuietly([&] { OnClickAt(control, index); });
}

void Window::CaretMoved(const ControlRef& control, int position) {
  if (TextBox* box = FindTextBox(control)) box->Caret = position;
}

void Window::KeyPress(const ControlRef& control, char16_t& code) {
  // A full box takes no more characters: the key is refused with a beep.
  const bool character = code >= 0x20 && code != 0x7F;
  if (const TextBox* box = FindTextBox(control);
      box && character && Utf8Length(box->Text) >= box->MaxLength) {
    code = 0;
    ui_.Beep();
    return;
  }
  EndsQuietly([&] { OnKeyPress(control, code); });
}

void Window::LimitReached(const ControlRef& control) {
  if (FindTextBox(control)) ui_.Beep();
}

void Window::TextEdited(const ControlRef& control, std::string text) {
  TextBox* box = FindTextBox(control);
  if (!box || box->Locked || !box->Enabled || box->Text == text) return;
  // An edit that makes the text longer than the limit is cut to it, or
  // refused if a handler had already written more; one beep says so.
  if (const int length = Utf8Length(text);
      length > box->MaxLength && length > Utf8Length(box->Text)) {
    ui_.Beep();
    if (Utf8Length(box->Text) > box->MaxLength) return;
    text = FirstCharacters(text, box->MaxLength);
    if (box->Text == text) return;
  }
  box->Text = std::move(text);
  EndsQuietly([&] { OnChange(control); });
}

void Window::Tick(const ControlRef& timer) {
  const Timer* t = Find<Timer>(*this, timer);
  if (!t || !t->Enabled) return;
  EndsQuietly([&] { OnTick(timer); });
}

void Window::CenterOnScreen() {
  props_.Width = static_cast<float>(Layout().Width);
  props_.Height = static_cast<float>(Layout().Height);
  CenterForm(props_, ui_.Screen());
}

void Window::SetFocus(const ControlRef& control) {
  Focusable check(control);
  VisitControls(check);
  if (!check.Result()) throw std::logic_error("control cannot take the focus: " + control.Name);
  Focused(control);
  OnGotFocus(control);
  ui_.Focus(id_, control);
}

}  // namespace zelmo
