#pragma once

#include <QHash>
#include <QMargins>
#include <QWidget>

#include "ControlBindings.hpp"
#include "shared/Window.hpp"

class QAction;
class QMenuBar;

namespace zelmo::ui {
struct FrameHints;
}

namespace zelmo {
class App;
}

namespace zelmo::ui {

class QtUiPort;

// Top-left of a window frame of size `frame` centred on `centre`, never
// above or left of the screen's available area.
QPoint FramePosition(QPointF centre, QSize frame, QRect available);

// Any window of the program: built from the core window's layout, brought up
// to date from its state by Render, and forwarding every event to it. What
// each kind of control does on Qt is in its binding (ControlBindings.hpp);
// this class keeps one record per control and the window as a whole.
class FormView final : public QWidget, private BindingHost {
 public:
  FormView(QtUiPort& port, App& app, Window& window);

  WindowId Id() const { return id_; }
  // Pushes what differs from the core state into the widgets.
  void Render();
  // Shows the mouse pointer the core asks for over the window.
  void ApplyPointer();
  // The core has unloaded the window: no more rendering or events.
  void Detach();
  // The view serves a newly loaded window of the same kind: its widgets are
  // reused, and the next Render brings them up to date.
  void Attach(Window& window);
  bool Detached() const { return window_ == nullptr; }
  // Has a screen reader say `text` now, without moving the focus.
  void Cue(const QString& text);
  bool IsDialog() const { return dialog_; }
  // Shown once without a frame: Qt keeps that frame for the window, so its
  // widgets serve no framed window later.
  bool ShownAsSplash() const { return shownAsSplash_; }
  // Moves the real focus; the core has run its handler already.
  void FocusControl(const ControlRef& control);
  // Puts a box's caret there once its text is shown (UiPort::PlaceCaret).
  void RequestCaret(const ControlRef& control, int position);
#ifdef ZELMO_TEST_HOOKS
  // How many times a control has been rendered (the tests' build only).
  int Renders(const ControlRef& control) const;
#endif

  QWidget* Control(const ControlRef& control) const;
  QAction* MenuAction(const ControlRef& control) const;

  // Object name of a control: its name, and "_index" for array elements.
  static QString ControlName(const ControlRef& control);
  // The size of the client area, large enough for every control.
  static QSize ClientSize(const WindowLayout& layout);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Renderer;
  void Build();
  QWidget* MakeWidget(const ControlRecord& record, QWidget* parent);
  void SetTabOrder();
  void Place();
  void Centre(const QMargins& frame);
  FrameHints Hints() const;

  // BindingHost
  void Send(const std::function<void(Window&)>& handler) override;
  int KnownCaret(const ControlRef& control) override;
  bool Rendering() const override { return rendering_; }
  const ControlRecord* Record(const QString& objectName) const override;
  void Invalidate(const ControlRef& control) override;
  ControlRecord* MutableRecord(const QString& objectName);

  QtUiPort& port_;
  App& app_;
  Window* window_;
  WindowId id_;
  QWidget* canvas_ = nullptr;
  QWidget* cue_ = nullptr;  // an invisible notification a screen reader reads as it shows
  QMenuBar* menuBar_ = nullptr;
  QHash<QString, ControlRecord> records_;  // by object name
  std::vector<std::pair<ControlRef, int>> pendingCarets_;
  bool rendering_ = false;
  bool placed_ = false;
  bool dialog_ = false;
  bool shownAsSplash_ = false;
  QMargins centredFor_;
};

}  // namespace zelmo::ui
