#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "shared/Controls.hpp"
#include "shared/Layout.hpp"
#include "shared/Window.hpp"

class QAction;
class QMenu;
class QObject;
class QTimer;
class QWidget;

namespace zelmo::ui {

// What a window's view keeps of one control: its design and the Qt object
// that shows it (a widget, a menu action or a timer).
struct ControlRecord {
  ControlRef Ref;
  const ControlLayout* Layout = nullptr;  // none for a menu item
  QWidget* Widget = nullptr;
  QAction* Action = nullptr;
  QTimer* Timer = nullptr;
  // The state last rendered: a control whose state has not changed is not
  // rendered again.
  std::variant<std::monostate, TextBox, Button, Label, Image, MenuItem, ComboBox, zelmo::Timer>
      Shown{};
#ifdef ZELMO_TEST_HOOKS
  int Renders = 0;  // how many times it was (the tests' build of the view only)
#endif
};

// What a binding may ask of the window's view: to deliver an event to the
// core window, and whether the view is rendering (edits made by rendering
// are not the learner's).
class BindingHost {
 public:
  virtual ~BindingHost() = default;
  virtual void Send(const std::function<void(Window&)>& handler) = 0;
  // Where the core has a text box's caret (-1 if it has no such box).
  virtual int KnownCaret(const ControlRef& control) = 0;
  virtual bool Rendering() const = 0;
  virtual const ControlRecord* Record(const QString& objectName) const = 0;
  // The learner changed the control's widget: it is rendered again next time
  // even if the core's state stays the same.
  virtual void Invalidate(const ControlRef& control) = 0;
};

// One binding per kind of control: Make builds the Qt object from the design
// and connects its events to the core; Render brings it up to date from the
// core state, which it only reads, touching only what differs (a text set
// again would move the caret). Every accessible name and description is set
// through Describe.
struct TextBoxBinding {
  static QWidget* Make(BindingHost& host, const ControlRecord& record, QWidget* parent);
  static void Render(BindingHost& host, const ControlRecord& record, const TextBox& state);
};
struct ButtonBinding {
  static QWidget* Make(BindingHost& host, const ControlRecord& record, QWidget* parent);
  static void Render(BindingHost& host, const ControlRecord& record, const Button& state);
};
// Labels and 3-D panels; the key help is also a keypad of buttons.
struct LabelBinding {
  static QWidget* Make(BindingHost& host, const ControlRecord& record, QWidget* parent);
  static void Render(BindingHost& host, const ControlRecord& record, const Label& state);
};
struct ImageBinding {
  static QWidget* Make(BindingHost& host, const ControlRecord& record, QWidget* parent);
  static void Render(BindingHost& host, const ControlRecord& record, const Image& state);
};
struct ComboBoxBinding {
  static QWidget* Make(BindingHost& host, const ControlRecord& record, QWidget* parent);
  static void Render(BindingHost& host, const ControlRecord& record, const ComboBox& state);
};
struct MenuItemBinding {
  static QAction* Make(BindingHost& host, const ControlRecord& record, const MenuItemLayout& item,
                       QMenu* menu);
  static void Render(BindingHost& host, const ControlRecord& record, const MenuItem& state);
};
struct TimerBinding {
  static QTimer* Make(BindingHost& host, const ControlRecord& record, QObject* owner);
  static void Render(BindingHost& host, const ControlRecord& record, const Timer& state);
};

// What a screen reader says for a control: its name, from the core's text
// (SpokenName: the text a label shows, on one line), and its role in the
// description.
void Describe(QWidget* widget, std::string_view text, const std::string& description);
// The keys of the window's on-screen keypad come next in the tab order after
// `box`, the box a letter pressed there goes into.
void PlaceKeypadAfter(QWidget* box);

}  // namespace zelmo::ui
