#pragma once

#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Text.hpp"
#include "Window.hpp"

namespace zelmo {

// One row per control of a window: its name, where its state lives and which
// of the owner's routines answer its events. Visiting and dispatch read the
// same rows, so a control is declared once:
//
//   {.Name = "Command2", .Visit = &Field<&DrillForm::Command2>,
//    .Click = &On<&DrillWindow::Command2_Click>}
//
// `W` is the owner: a window, or the exercise frame a window composes. A
// handler takes the element index of a control array, or nothing.
template <class W>
struct ControlRow {
  std::string_view Name;
  void (*Visit)(W&, std::string_view name, ControlVisitor&) = nullptr;
  void (*Click)(W&, int index) = nullptr;
  void (*ClickAt)(W&, int index, int character) = nullptr;
  void (*GotFocus)(W&, int index) = nullptr;
  void (*KeyPress)(W&, int index, char16_t& code) = nullptr;
  void (*Change)(W&, int index) = nullptr;
  void (*Tick)(W&, int index) = nullptr;
};

namespace detail {

template <class W, class C, class Holder>
auto& ControlOf(W& owner, C Holder::*member) {
  if constexpr (std::is_base_of_v<Holder, W>)
    return owner.*member;
  else
    return owner.Form().*member;
}

template <class C>
void VisitOne(std::string_view name, C& control, ControlVisitor& v) {
  if constexpr (requires {
                  control.size();
                  control.begin();
                }) {
    using Element = typename C::value_type;
    if constexpr (requires(Element e) {
                    e.first;
                    e.second;
                  }) {
      for (auto& [index, element] : control) v.Visit(ControlRef{std::string(name), index}, element);
    } else {
      int index = 0;
      for (auto& element : control) v.Visit(ControlRef{std::string(name), index++}, element);
    }
  } else {
    v.Visit(ControlRef{std::string(name)}, control);
  }
}

}  // namespace detail

// Visits the control `Member` (a member of the owner or of its Form()); a
// control array is visited element by element with its indexes.
template <auto Member, class W>
void Field(W& owner, std::string_view name, ControlVisitor& v) {
  detail::VisitOne(name, detail::ControlOf(owner, Member), v);
}

// Calls the owner's routine `Handler`, with the element index if it takes one.
template <auto Handler, class W>
void On(W& owner, int index) {
  if constexpr (std::is_invocable_v<decltype(Handler), W&, int>)
    (owner.*Handler)(index);
  else
    (owner.*Handler)();
}

// The key press of an answer box: the Hungarian key mapping.
template <class W>
void MapsKeys(W&, int, char16_t& code) {
  MapHungarianKey(code);
}

enum class ControlEvent { Click, GotFocus, Change, Tick };

template <class W>
class ControlTable {
 public:
  ControlTable(std::initializer_list<ControlRow<W>> rows) : rows_(rows) {}
  explicit ControlTable(std::vector<ControlRow<W>> rows) : rows_(std::move(rows)) {}

  void Visit(W& owner, ControlVisitor& v) const {
    for (const auto& row : rows_)
      if (row.Visit) row.Visit(owner, row.Name, v);
  }
  const ControlRow<W>* Row(const ControlRef& control) const {
    if (control.Name.empty()) return nullptr;
    for (const auto& row : rows_)
      if (row.Name == control.Name) return &row;
    return nullptr;
  }
  // Runs the row's handler for the event; false when the table has none.
  bool Run(ControlEvent event, W& owner, const ControlRef& control) const {
    const ControlRow<W>* row = Row(control);
    void (*handler)(W&, int) = nullptr;
    if (row) {
      switch (event) {
        case ControlEvent::Click: handler = row->Click; break;
        case ControlEvent::GotFocus: handler = row->GotFocus; break;
        case ControlEvent::Change: handler = row->Change; break;
        case ControlEvent::Tick: handler = row->Tick; break;
      }
    }
    if (!handler) return false;
    handler(owner, control.Index);
    return true;
  }
  bool KeyPress(W& owner, const ControlRef& control, char16_t& code) const {
    const ControlRow<W>* row = Row(control);
    if (!row || !row->KeyPress) return false;
    row->KeyPress(owner, control.Index, code);
    return true;
  }
  bool ClickAt(W& owner, const ControlRef& control, int character) const {
    const ControlRow<W>* row = Row(control);
    if (!row || !row->ClickAt) return false;
    row->ClickAt(owner, control.Index, character);
    return true;
  }
  const std::vector<ControlRow<W>>& Rows() const { return rows_; }

 private:
  std::vector<ControlRow<W>> rows_;
};

// A window whose controls are declared in one table, `W::Controls()`, and,
// for the exercise windows, in the table of the frame it composes (`Frame()`),
// which answers first.
template <class W>
class TableWindow : public Window {
 public:
  using Window::Window;

  void VisitControls(ControlVisitor& v) override {
    Self().Controls().Visit(Self(), v);
    if constexpr (kHasFrame) Self().Frame().Visit(v);
  }

 protected:
  void OnClick(const ControlRef& c) override { Dispatch(ControlEvent::Click, c); }
  void OnGotFocus(const ControlRef& c) override { Dispatch(ControlEvent::GotFocus, c); }
  void OnChange(const ControlRef& c) override { Dispatch(ControlEvent::Change, c); }
  void OnTick(const ControlRef& c) override { Dispatch(ControlEvent::Tick, c); }
  void OnKeyPress(const ControlRef& c, char16_t& code) override {
    if constexpr (kHasFrame)
      if (Self().Frame().KeyPress(c, code)) return;
    Self().Controls().KeyPress(Self(), c, code);
  }
  // A click on a character of a label; a control with no such handler takes
  // it as a plain click.
  void OnClickAt(const ControlRef& c, int index) override {
    if constexpr (kHasFrame)
      if (Self().Frame().ClickAt(c, index)) return;
    if (!Self().Controls().ClickAt(Self(), c, index)) OnClick(c);
  }

 private:
  static constexpr bool kHasFrame = requires(W & w) { w.Frame(); };

  W& Self() { return static_cast<W&>(*this); }

  void Dispatch(ControlEvent event, const ControlRef& c) {
    if constexpr (kHasFrame)
      if (Self().Frame().Run(event, c)) return;
    Self().Controls().Run(event, Self(), c);
  }
};

}  // namespace zelmo
