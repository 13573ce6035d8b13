#include "QtUiPort.hpp"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QAbstractButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

#include "Style.hpp"
#include "WindowHints.hpp"
#include "program/App.hpp"
#include "shared/Texts.hpp"

namespace zelmo::ui {

QtUiPort::~QtUiPort() {
  for (auto* views : {&views_, &spare_})
    for (auto& [id, view] : *views)
      if (view) delete view.data();
  for (auto& [id, backdrop] : backdrops_)
    if (backdrop) delete backdrop.data();
}

namespace {

// Watches the X server's events for top-level windows of ours that another
// client destroyed (Qt itself takes no notice of that).
class DestroyWatch final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit DestroyWatch(QtUiPort& port) : port_(port) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY) {
      const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
      // After the event: the view may go away, which Qt must not be inside of.
      const quintptr id = destroyed->window;
      QTimer::singleShot(0, this, [this, id] { port_.PlatformWindowGone(id); });
    }
    return false;
  }

 private:
  QtUiPort& port_;
};

}  // namespace

QtUiPort::QtUiPort() : bell_(MakeDesktopBell()) {
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    auto watch = std::make_unique<DestroyWatch>(*this);
    QCoreApplication::instance()->installNativeEventFilter(watch.get());
    nativeWatch_ = std::move(watch);
  }
}

namespace {

// Whether the X window still exists: Qt destroys windows of its own too.
bool XWindowExists(quintptr nativeId) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return false;
  xcb_connection_t* c = x11->connection();
  const auto cookie = xcb_get_window_attributes(c, static_cast<xcb_window_t>(nativeId));
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, cookie, &error);
  std::free(reply);
  std::free(error);
  return reply != nullptr;
}

}  // namespace

void QtUiPort::PlatformWindowGone(quintptr nativeId) {
  if (!app_ || XWindowExists(nativeId)) return;
  auto matches = [nativeId](QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return w->internalWinId() == nativeId;
    if (auto* w = qobject_cast<QWindow*>(o)) return w->handle() && w->winId() == nativeId;
    return false;
  };
  // A box whose window is gone is answered as with OK.
  if (modal_ && matches(modal_)) {
    modal_->done(QMessageBox::Ok);
    return;
  }
  for (auto& [id, view] : views_)
    if (view && !view->Detached() && view->isVisible() && matches(view)) {
      const WindowId window = id;
      FormView* gone = view;
      Dispatch([&] { app_->Unload(window); });
      // Its platform window is gone: the widgets cannot be shown again. A box
      // open over it may be its child, so it goes once no box is open.
      spare_.erase(window);
      gone_.push_back(gone);
      ReleaseGoneViews();
      return;
    }
  for (auto& [id, backdrop] : backdrops_)
    if (backdrop && backdrop->isVisible() && matches(backdrop)) {
      const WindowId window = id;
      Dispatch([&] { app_->Unload(window); });
      return;
    }
}

void QtUiPort::ReleaseGoneViews() {
  if (modal_) return;
  for (const QPointer<FormView>& view : gone_)
    if (view) view->deleteLater();
  gone_.clear();
}

void QtUiPort::Beep() {
  if (bell_) bell_->Ring();
}

QString WithUnbrokenAddresses(const QString& text) {
  QString out;
  for (const TextPiece& piece : AddressPieces(ToStd(text))) {
    const QString part = ToQString(piece.Text);
    if (!piece.Address) {
      out += part;
      continue;
    }
    for (qsizetype i = 0; i < part.size(); ++i) {
      if (i > 0 && !part.at(i).isLowSurrogate()) out += QChar(0x2060);  // word joiner
      out += part.at(i);
    }
  }
  return out;
}

std::unique_ptr<QMessageBox> QtUiPort::MakeMessageBox(const Message& message, QWidget* parent) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  if (message.Icon == MessageIcon::Exclamation) icon = QMessageBox::Warning;
  if (message.Icon == MessageIcon::Information) icon = QMessageBox::Information;
  // A box without a title of its own shows the program's name.
  const QString title =
      ToQString(message.Title.empty() ? UiText(TextId::ProgramName) : message.Title);
  auto box = std::make_unique<QMessageBox>(icon, title, QString(), QMessageBox::Ok, parent);
  box->button(QMessageBox::Ok)->setText(ToQString(UiText(TextId::MessageOk)));
  const QString text = ToWidgetText(message.Text);
  box->setTextFormat(Qt::PlainText);
  box->setText(WithUnbrokenAddresses(text));
  // A screen reader reads the text without the joiners.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setAccessibleName(text);
  box->setObjectName(QStringLiteral("messageBox"));
  return box;
}

void QtUiPort::ShowMessage(const Message& message, Continuation then) {
  RenderAll();  // the learner sees what the handler did before the box
  const QPointer<QWidget> owner = QApplication::activeWindow();
  std::unique_ptr<QMessageBox> box = MakeMessageBox(message, owner);
  // Above the program's windows, which stay on top themselves.
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  box->winId();
  ApplyFrameHints(box.get(), {});
  const QPointer<QMessageBox> open = box.get();
  const QPointer<QMessageBox> outer = modal_;
  modal_ = box.get();
  box->exec();
  modal_ = outer;
  if (!open) (void)box.release();  // deleted with its parent meanwhile
  box.reset();
  ReleaseGoneViews();
  // The window the box came from takes the focus back, window manager or not.
  if (owner && owner->isVisible()) owner->activateWindow();
  if (then) then();
}

void QtUiPort::Focus(WindowId window, const ControlRef& control) {
  if (FormView* view = View(window)) view->FocusControl(control);
}

// The text becomes the control's description at once, before a focus move
// the handler makes next: a screen reader reads it with the focus, or, on
// the control that has the focus, as the description changes.
void QtUiPort::Announce(WindowId window, const ControlRef& control, const std::string& text) {
  FormView* view = View(window);
  const QString description = ToQString(text);
  if (view && control.Name.empty()) {
    if (view->isActiveWindow()) view->Cue(description);
    return;
  }
  QWidget* w = view ? view->Control(control) : nullptr;
  if (!w) return;
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
  // The control keeps the focus: the screen reader is told at once. A
  // control that got the focus in this handler is read with it.
  const bool kept = depth_ == 0 || w == focusAtStart_;
  if (kept && w->hasFocus() && w->isActiveWindow()) view->Cue(description);
}

void QtUiPort::PlaceCaret(WindowId window, const ControlRef& control, int position) {
  if (FormView* view = View(window))
    view->RequestCaret(control, position);
  else
    earlyCarets_[window].emplace_back(control, position);
}

void QtUiPort::ShowWindow(WindowId id) {
  if (!app_) return;
  if (Window* window = app_->Find(id); window && window->Layout().Controls.empty()) {
    BackdropView* backdrop = Backdrop(id);
    if (!backdrop) {
      backdrop = new BackdropView(*this, *app_, *window);
      backdrops_[id] = backdrop;
    }
    backdrop->Render();
    backdrop->showMaximized();
    KeepBoxInFront();
    return;
  }
  FormView* view = View(id);
  if (!view) {
    Window* window = app_->Find(id);
    if (!window) return;
    if (auto spare = spare_.find(id); spare != spare_.end() && spare->second) {
      view = spare->second;
      spare_.erase(spare);
      view->Attach(*window);
    } else {
      view = new FormView(*this, *app_, *window);
    }
    views_[id] = view;
    if (auto early = earlyCarets_.find(id); early != earlyCarets_.end()) {
      for (const auto& [control, position] : early->second) view->RequestCaret(control, position);
      earlyCarets_.erase(early);
    }
    view->Render();
    view->show();
    if (!window->FocusedControl().Name.empty()) view->FocusControl(window->FocusedControl());
  } else {
    view->Render();
    view->show();
  }
  view->raise();
  view->activateWindow();
  KeepBoxInFront();
}

// A window that opens while a message box is shown opens behind the box.
void QtUiPort::KeepBoxInFront() {
  if (!modal_) return;
  modal_->raise();
  modal_->activateWindow();
}

void QtUiPort::UnloadWindow(WindowId id) {
  if (auto backdrop = backdrops_.find(id); backdrop != backdrops_.end()) {
    if (BackdropView* view = backdrop->second) {
      view->Detach();
      view->hide();
      view->deleteLater();
    }
    backdrops_.erase(backdrop);
    return;
  }
  earlyCarets_.erase(id);
  auto it = views_.find(id);
  if (it == views_.end()) return;
  if (FormView* view = it->second) {
    view->Detach();
    view->hide();
    if (view->ShownAsSplash()) {
      gone_.push_back(view);
      ReleaseGoneViews();
    } else {
      spare_[id] = view;
    }
  }
  views_.erase(it);
}

void QtUiPort::EndProgram() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }

ScreenSize QtUiPort::Screen() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  return {static_cast<float>(r.width() * kTwipsPerPixel),
          static_cast<float>(r.height() * kTwipsPerPixel)};
}

BackdropView* QtUiPort::Backdrop(WindowId id) const {
  auto it = backdrops_.find(id);
  return it == backdrops_.end() ? nullptr : it->second.data();
}

FormView* QtUiPort::View(WindowId id) const {
  auto it = views_.find(id);
  return it == views_.end() ? nullptr : it->second.data();
}

void QtUiPort::Dispatch(const std::function<void()>& handler) {
  if (depth_ == 0) focusAtStart_ = QApplication::focusWidget();
  ++depth_;
  handler();
  --depth_;
  RenderAll();
  if (depth_ == 0 && app_) app_->ReleaseUnloaded();
}

void QtUiPort::RenderAll() {
  for (auto& [id, view] : views_)
    if (view && !view->Detached()) view->Render();
  for (auto& [id, backdrop] : backdrops_)
    if (backdrop) backdrop->Render();
}

}  // namespace zelmo::ui
