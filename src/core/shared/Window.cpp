/*
 * Takes the events a view reports, checks them against the state of the controls, updates that
 * state and then runs the window's own handlers. Controls are reached by visitors that walk the
 * window and match a reference, so an event for a control that can't be found mostly ends without
 * effect. Typed keys, pasted text and whole edited texts pass through an InputReader before they
 * reach a box, and the change handler runs only if the stored text really changed. The core keeps
 * its own focus and caret, and tells the view when it moves them itself.
 */
#include "Window.hpp"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "ErrorTrap.hpp"
#include "Module1.hpp"
#include "Text.hpp"

namespace zelmo {
namespace {

// Keeps a reference to the ControlRef it is given, so it must not outlive it; Find uses it within
// one call.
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
    // Other control types are dropped at compile time, as their address would not fit the pointer.
    // The first match is kept.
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
  // Kinds without an override above, such as labels and timers, never get here, so the result
  // stays false for them.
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
    // Only the first default button counts. If it is disabled or hidden, Enter does nothing, even
    // if another default button follows.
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

void Window::ShowMessage(const Message& message, Continuation then) {
  ui_.ShowMessage(message, WhileHere(std::move(then)));
}

Continuation Window::WhileHere(Continuation then) {
  // An empty continuation stays empty, so the receiver can still tell that nothing is to follow.
  if (!then) return {};
  // The box may be closed after this window has gone. The weak pointer notices that without
  // keeping anything alive, and the continuation, which may refer to the window, is then not run.
  return [here = std::weak_ptr<int>(here_), then = std::move(then)] {
    if (!here.expired()) EndsQuietly(then);
  };
}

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
  // A control that is neither button nor menu item arrives here unchecked; this is how Chose
  // reports a choice in a list.
  EndsQuietly([&] { OnClick(control); });
}

void Window::GotFocus(const ControlRef& control) {
  // SetFocus has already recorded the control and run its handler, so running it again for the
  // view's report would do the work twice.
  if (control == focused_) return;  // the view reporting a move the core made
  FocusReturned(control);
}

// Unlike GotFocus, this runs the handler even if the control is already the focused one.
void Window::FocusReturned(const ControlRef& control) {
  Focusable check(control);
  VisitControls(check);
  if (!check.Result()) return;
  Focused(control);
  EndsQuietly([&] { OnGotFocus(control); });
}

void Window::Focused(const ControlRef& control) {
  focused_ = control;
  // Only text boxes are remembered here, so moving on to a button leaves the last box known.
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
  // Control characters such as backspace pass even when the box is full, or the learner couldn't
  // delete anything.
  if (const TextBox* box = FindTextBox(control);
      box && character && Utf8Length(box->Text) >= box->MaxLength) {
    code = 0;
    ui_.Beep();
    return;
  }
  EndsQuietly([&] { OnKeyPress(control, code); });
}

void Window::KeyTyped(const ControlRef& control, char32_t code, Selection selection) {
  // Handlers take 16-bit codes, so a character beyond that range skips KeyPress; the box's limit
  // still applies when it is inserted.
  if (code < 0x10000) {
    char16_t c = static_cast<char16_t>(code);
    KeyPress(control, c);
    // Zero means the key was refused, by the full box or by the handler. Any other value is what
    // gets inserted, so a handler can replace the letter.
    if (c == 0) return;
    code = c;
  }
  std::string text;
  AppendUtf8(text, code);
  TextInserted(control, std::string_view(text), selection);
}

void Window::TextInserted(const ControlRef& control, std::u16string_view text,
                          Selection selection) {
  TextInserted(
      control, [text](InputReader& r) { r.Feed(text); }, selection);
}

void Window::TextInserted(const ControlRef& control, std::string_view text, Selection selection) {
  TextInserted(
      control, [text](InputReader& r) { r.Feed(text); }, selection);
}

// The other two overloads end here; they differ only in the encoding that `source` feeds to the
// reader.
void Window::TextInserted(const ControlRef& control,
                          const std::function<void(InputReader&)>& source, Selection selection) {
  TextBox* box = FindTextBox(control);
  if (!box || box->Locked || !box->Enabled) return;
  const int shown = ShownLength(box->Text);
  // A selection may run backwards and may be out of date, so its ends are put in order and held
  // within the text.
  const int from = std::clamp(std::min(selection.From, selection.To), 0, shown);
  const int to = std::clamp(std::max(selection.From, selection.To), 0, shown);
  const std::string_view all = box->Text;
  // Positions count characters as shown, so they are turned into byte offsets first. These views
  // point into the box's text, which must not change until the new text has been put together.
  const std::string_view before = all.substr(0, ShownOffset(all, from));
  const std::string_view after = all.substr(ShownOffset(all, to));
  // The selected text is about to go, so it doesn't use up room: a limit of 10 with 8 characters,
  // 3 of them selected, leaves 5.
  const int room = box->MaxLength - Utf8Length(before) - Utf8Length(after);
  InputReader reader(std::max(0, room));
  source(reader);
  const std::string added = reader.Finish();
  if (reader.Cut()) ui_.Beep();
  // The seam is brought to NFC too: a combining mark joins the letter before it.
  const std::string head = Nfc(std::string(before) + added);
  std::string text = head + std::string(after);
  const bool changed = box->Text != text;
  if (changed) box->Text = std::move(text);
  // The caret is counted from the joined head, since joining a mark to a letter can make it
  // shorter than its two parts. It is placed before the handler runs, so the handler can still
  // move it.
  PlaceCaret(control, ShownLength(head));
  if (changed) EndsQuietly([&] { OnChange(control); });
}

void Window::TextEdited(const ControlRef& control, std::string text, int caret) {
  TextBox* box = FindTextBox(control);
  // A view reporting the text the box already holds ends here, without a change event.
  if (!box || box->Locked || !box->Enabled || box->Text == text) return;
  // An edit that makes the text longer than the limit is cut to it, or
  // refused if a handler had already written more; one beep says so.
  const int current = Utf8Length(box->Text);
  // With a limit of 10, a text of 8 edited to 13 is cut to 10 below. If the box already holds 12,
  // an edit to 13 is refused here, but one to 11 is let through.
  if (const int length = Utf8Length(text);
      length > box->MaxLength && length > current && current > box->MaxLength) {
    ui_.Beep();
    return;
  }
  // The larger of the two limits lets an overlong text be shortened step by step without being cut
  // down to the limit at once.
  InputReader reader(std::max(current, box->MaxLength));
  reader.Feed(std::string_view(text));
  std::string clean = reader.Finish();
  if (reader.Cut()) ui_.Beep();
  const bool changed = box->Text != clean;
  if (changed) box->Text = std::move(clean);
  // The stored text differs from what the view shows, so the view's caret no longer fits. The part
  // before the caret goes through a reader of its own, and the length of the result is the new
  // position.
  if (box->Text != text && caret >= 0) {
    // The caret stays after what was before it.
    InputReader head(std::max(current, box->MaxLength));
    head.Feed(std::string_view(text).substr(0, ShownOffset(text, caret)));
    PlaceCaret(control, ShownLength(head.Finish()));
  } else if (box->Text != text) {
    PlaceCaretAtEnd(control);
  } else if (caret >= 0) {
    // The view already shows this text and caret, so only the core's copy is set and nothing is
    // sent back.
    box->Caret = std::clamp(caret, 0, ShownLength(box->Text));  // where the view has it
  }
  if (changed) EndsQuietly([&] { OnChange(control); });
}

void Window::Chose(const ControlRef& list, int index) {
  ComboBox* box = FindComboBox(list);
  if (!box || index < 0 || static_cast<std::size_t>(index) >= box->Items.size()) return;
  box->ListIndex = index;
  // Index and text are set before the click, so the handler reads the new choice. Choosing the
  // same item again still counts as a click.
  box->Text = box->Items[static_cast<std::size_t>(index)];
  Click(list);
}

void Window::PlaceCaret(const ControlRef& control, int position) {
  TextBox* box = FindTextBox(control);
  if (!box) return;
  box->Caret = std::clamp(position, 0, ShownLength(box->Text));
  ui_.PlaceCaret(id_, control, box->Caret);
}

void Window::PlaceCaretAtEnd(const ControlRef& control) {
  TextBox* box = FindTextBox(control);
  if (!box) return;
  box->Caret = ShownLength(box->Text);
  // The core stores the real position, while the view gets the special value that also brings the
  // last line into view.
  ui_.PlaceCaret(id_, control, UiPort::kCaretAtEnd);
}

void Window::Tick(const ControlRef& timer) {
  const Timer* t = Find<Timer>(*this, timer);
  // A tick that arrives after its timer was switched off is dropped.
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
  // Asking for a focus that can't be given is an error of the calling handler and throws, while
  // the same case reported by a view is ignored.
  if (!check.Result()) throw std::logic_error("control cannot take the focus: " + control.Name);
  // Recorded before the view is told, so that the view's own report of this move is recognised in
  // GotFocus and ends there.
  Focused(control);
  OnGotFocus(control);
  ui_.Focus(id_, control);
}

}  // namespace zelmo
