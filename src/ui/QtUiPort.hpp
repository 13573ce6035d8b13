#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMessageBox;

#include "BackdropView.hpp"
#include "Bell.hpp"
#include "FormView.hpp"
#include "shared/UiPort.hpp"

namespace zelmo {
class App;
}

namespace zelmo::ui {

// The text with every web and mail address joined so that no line break
// falls inside it.
QString WithUnbrokenAddresses(const QString& text);

// The UI port on Qt: message boxes, the beep, focus and the window views.
class QtUiPort : public UiPort {
 public:
  QtUiPort();
  ~QtUiPort() override;
  void Attach(App& app) { app_ = &app; }
  // Where beeps are heard (the desktop's bell unless replaced).
  void SetBell(std::unique_ptr<Bell> bell) { bell_ = std::move(bell); }

  void Beep() override;
  // Waits in the box's own event loop, then runs `then`.
  void ShowMessage(const Message& message, Continuation then) override;
  void Focus(WindowId window, const ControlRef& control) override;
  void Announce(WindowId window, const ControlRef& control, const std::string& text) override;
  void PlaceCaret(WindowId window, const ControlRef& control, int position) override;
  void ShowWindow(WindowId window) override;
  void UnloadWindow(WindowId window) override;
  void EndProgram() override;
  ScreenSize Screen() const override;

  FormView* View(WindowId window) const;
  // The view of a window without controls (the backdrop).
  BackdropView* Backdrop(WindowId window) const;

  // The box ShowMessage opens for a message.
  static std::unique_ptr<QMessageBox> MakeMessageBox(const Message& message, QWidget* parent);

  // Runs one event's handler, then brings every view up to date and lets the
  // App free windows that unloaded during it.
  virtual void Dispatch(const std::function<void()>& handler);
  void RenderAll();
  // The platform window with this native id has been destroyed from outside
  // (another client): its window is unloaded as if it had been closed.
  void PlatformWindowGone(quintptr nativeId);

 private:
  void KeepBoxInFront();
  // Deletes the views that serve no window again, once no box is open (a box
  // may be the child of one).
  void ReleaseGoneViews();

  App* app_ = nullptr;
  std::unique_ptr<Bell> bell_;
  std::map<WindowId, QPointer<FormView>> views_;
  // Views of unloaded windows, kept hidden: the next load of the same window
  // reuses their widgets instead of building them again.
  std::map<WindowId, QPointer<FormView>> spare_;
  // Carets a window asked for while it loaded, before its view was made.
  std::map<WindowId, std::vector<std::pair<ControlRef, int>>> earlyCarets_;
  std::map<WindowId, QPointer<BackdropView>> backdrops_;
  std::vector<QPointer<FormView>> gone_;
  int depth_ = 0;
  std::unique_ptr<QObject> nativeWatch_;
  QPointer<QWidget> focusAtStart_;  // the focus as the outermost handler began
  QPointer<QMessageBox> modal_;     // the box open now, kept above windows that open meanwhile
};

}  // namespace zelmo::ui
