#include "FormView.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <variant>

#include "AnswerBox.hpp"
#include "PictureStore.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "WindowHints.hpp"
#include "program/App.hpp"

namespace zelmo::ui {
namespace {

// The control getting the focus, while its got-focus handler runs: its caret
// events are not told.
const QObject* caretHeld = nullptr;
QAccessible::UpdateHandler platformHandler = nullptr;

void HoldCaretEvents(QAccessibleEvent* event) {
  if (caretHeld && event->type() == QAccessible::TextCaretMoved && event->object() == caretHeld)
    return;
  // The platform's own handling is what runs without a handler installed.
  QAccessible::installUpdateHandler(platformHandler);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(HoldCaretEvents);
}

// Top-level windows are windows (About a dialog) for a screen reader.
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
  if (object->objectName() == QStringLiteral("screenReaderCue"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  auto* view = dynamic_cast<FormView*>(object);
  if (!view) return nullptr;
  return new QAccessibleWidget(view, view->IsDialog() ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

// Hands every control's state to the binding of its kind.
class FormView::Renderer final : public ControlVisitor {
 public:
  explicit Renderer(FormView& view) : view_(view) {}
  void Visit(const ControlRef& r, TextBox& c) override { Bind<TextBoxBinding>(r, c); }
  void Visit(const ControlRef& r, Button& c) override { Bind<ButtonBinding>(r, c); }
  void Visit(const ControlRef& r, Label& c) override { Bind<LabelBinding>(r, c); }
  void Visit(const ControlRef& r, Image& c) override { Bind<ImageBinding>(r, c); }
  void Visit(const ControlRef& r, MenuItem& c) override { Bind<MenuItemBinding>(r, c); }
  void Visit(const ControlRef& r, ComboBox& c) override { Bind<ComboBoxBinding>(r, c); }
  void Visit(const ControlRef& r, Timer& c) override { Bind<TimerBinding>(r, c); }

 private:
  template <class Binding, class State>
  void Bind(const ControlRef& ref, State& state) {
    ControlRecord* record = view_.MutableRecord(FormView::ControlName(ref));
    if (!record) return;
    if (const State* last = std::get_if<State>(&record->Shown); last && Same(*last, state)) return;
    Binding::Render(view_, *record, state);
    record->Shown = state;
#ifdef ZELMO_TEST_HOOKS
    ++record->Renders;
#endif
  }
  // The caret is placed on request (UiPort::PlaceCaret), not drawn from the state.
  static bool Same(const TextBox& shown, TextBox state) {
    state.Caret = shown.Caret;
    return shown == state;
  }
  template <class State>
  static bool Same(const State& shown, const State& state) {
    return shown == state;
  }
  FormView& view_;
};

FormView::FormView(QtUiPort& port, App& app, Window& window)
    : QWidget(nullptr),
      port_(port),
      app_(app),
      window_(&window),
      id_(window.Id()),
      dialog_(window.Layout().Dialog) {
  static const bool installed = [] {
    QAccessible::installFactory(WindowAccessible);
    platformHandler = QAccessible::installUpdateHandler(HoldCaretEvents);
    return true;
  }();
  (void)installed;
  Build();
}

// Tab follows the core's tab order, through the controls the view lets
// take the focus by Tab.
void FormView::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const ControlRef& ref : TabOrder(window_->Layout())) {
    QWidget* w = Control(ref);
    if (!w || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

// The same as ControlKey, made without a decoder: every render looks up each
// control by it (a name never starts with a byte order mark).
QString FormView::ControlName(const ControlRef& c) {
  QString name = QString::fromUtf8(c.Name.data(), static_cast<qsizetype>(c.Name.size()));
  if (c.Index >= 0) name += u'_' + QString::number(c.Index);
  return name;
}

QSize FormView::ClientSize(const WindowLayout& layout) {
  const PixelSize size = zelmo::ClientSize(layout);
  return {size.Width, size.Height};
}

void FormView::Build() {
  const WindowLayout& layout = window_->Layout();
  setObjectName(ToQString(layout.Name));
  setAttribute(Qt::WA_DeleteOnClose, false);
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (layout.CloseButton) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (layout.Maximised) flags |= Qt::WindowMinMaxButtonsHint;
  setWindowFlags(flags);
  setWindowIcon(PictureStore::Instance().Icon(PictureId::ProgramIcon));
  setFont(ToQFont(layout.Font));

  int top = 0;
  if (!layout.Menus.empty()) {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    // The platform's menu font in every window, not the window's design font.
    QFont menuFont = QApplication::font("QMenuBar");
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    menuBar_->setFont(menuFont);
    for (const auto& menu : layout.Menus) {
      QMenu* m = menuBar_->addMenu(ToQString(menu.Caption));
      for (const auto& item : menu.Items) {
        ControlRecord record{item.Ref};
        record.Action = MenuItemBinding::Make(*this, record, item, m);
        record.Action->setObjectName(ControlName(item.Ref));
        records_.insert(ControlName(item.Ref), record);
      }
    }
    top = menuBar_->sizeHint().height();
  }

  canvas_ = new QWidget(this);
  canvas_->setObjectName(QStringLiteral("canvas"));
  canvas_->setAutoFillBackground(true);
  QPalette p = canvas_->palette();
  p.setColor(QPalette::Window, ToQColor(layout.BackColor));
  canvas_->setPalette(p);

  for (const auto& c : layout.Controls) {
    if (c.SourceOnly) continue;
    ControlRecord record{c.Ref, &c};
    if (c.Kind == ControlKind::Timer) {
      record.Timer = TimerBinding::Make(*this, record, this);
      record.Timer->setObjectName(ControlName(c.Ref));
    } else {
      const ControlRecord* holder = c.Parent.empty() ? nullptr : Record(ToQString(c.Parent));
      record.Widget = MakeWidget(record, holder && holder->Widget ? holder->Widget : canvas_);
      record.Widget->setObjectName(ControlName(c.Ref));
      record.Widget->setGeometry(Px(c.Place));
      record.Widget->installEventFilter(this);
    }
    records_.insert(ControlName(c.Ref), record);
  }

  for (const auto& c : layout.Controls)
    if (!c.Buddy.empty())
      if (auto* label = qobject_cast<QLabel*>(Control(c.Ref))) label->setBuddy(Control({c.Buddy}));
  SetTabOrder();

  if (layout.Maximised) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    canvas_->setGeometry(0, top, area.width(), area.height() - top);
    setWindowState(Qt::WindowMaximized);
  } else {
    const QSize client = ClientSize(layout);
    canvas_->setGeometry(0, top, client.width(), client.height());
    if (menuBar_) menuBar_->setGeometry(0, 0, client.width(), top);
    setFixedSize(client.width(), client.height() + top);
  }
}

QWidget* FormView::MakeWidget(const ControlRecord& record, QWidget* parent) {
  switch (record.Layout->Kind) {
    case ControlKind::TextBox: return TextBoxBinding::Make(*this, record, parent);
    case ControlKind::Button:
    case ControlKind::PictureButton: return ButtonBinding::Make(*this, record, parent);
    case ControlKind::Label:
    case ControlKind::Panel: return LabelBinding::Make(*this, record, parent);
    case ControlKind::Image: return ImageBinding::Make(*this, record, parent);
    case ControlKind::ComboBox: return ComboBoxBinding::Make(*this, record, parent);
    case ControlKind::Timer: break;
  }
  return new QWidget(parent);
}

const ControlRecord* FormView::Record(const QString& objectName) const {
  auto it = records_.constFind(objectName);
  return it == records_.constEnd() ? nullptr : &*it;
}

ControlRecord* FormView::MutableRecord(const QString& objectName) {
  auto it = records_.find(objectName);
  return it == records_.end() ? nullptr : &*it;
}

void FormView::Invalidate(const ControlRef& control) {
  if (ControlRecord* r = MutableRecord(ControlName(control))) r->Shown = std::monostate{};
}

int FormView::KnownCaret(const ControlRef& control) {
  const TextBox* box = window_ ? window_->FindTextBox(control) : nullptr;
  return box ? box->Caret : -1;
}

#ifdef ZELMO_TEST_HOOKS
int FormView::Renders(const ControlRef& control) const {
  const ControlRecord* r = Record(ControlName(control));
  return r ? r->Renders : 0;
}
#endif

void FormView::RequestCaret(const ControlRef& control, int position) {
  pendingCarets_.emplace_back(control, position);
}

QWidget* FormView::Control(const ControlRef& c) const {
  const ControlRecord* r = Record(ControlName(c));
  return r ? r->Widget : nullptr;
}

QAction* FormView::MenuAction(const ControlRef& c) const {
  const ControlRecord* r = Record(ControlName(c));
  return r ? r->Action : nullptr;
}

void FormView::Send(const std::function<void(Window&)>& handler) {
  if (!window_) return;
  Window* window = window_;
  port_.Dispatch([&] { handler(*window); });
}

void FormView::Render() {
  if (!window_) return;
  rendering_ = true;
  const WindowProps& props = window_->Props();
  if (windowTitle() != ToQString(props.Caption)) setWindowTitle(ToQString(props.Caption));
  ApplyTopmost(this, props.Topmost, Hints());
  if (isVisible()) ApplyPointer();
  Renderer renderer(*this);
  window_->VisitControls(renderer);
  // The carets the core asked for, now that the texts are shown.
  for (const auto& [control, position] : std::exchange(pendingCarets_, {}))
    if (auto* box = dynamic_cast<AnswerBox*>(Control(control)))
      box->PlaceCaret(position, position == UiPort::kCaretAtEnd);
  Place();
  rendering_ = false;
}

// A window not shown yet takes its pointer once shown (QtUiPort::ShowWindow):
// set before, Qt would load the pointer's pictures (the hourglass has dozens)
// before it asks for the window to be mapped.
void FormView::ApplyPointer() {
  if (!window_) return;
  const Qt::CursorShape shape =
      window_->Props().Pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor;
  if (cursor().shape() != shape) setCursor(shape);
}

namespace {
// The frame the window manager puts around a window, as last seen on any
// window; every window of the program has the same kind of frame.
QMargins knownFrame;
}  // namespace

QPoint FramePosition(QPointF centre, QSize frame, QRect available) {
  const QPoint centred(static_cast<int>(centre.x() - frame.width() / 2.0),
                       static_cast<int>(centre.y() - frame.height() / 2.0));
  return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}

void FormView::Place() {
  if (placed_ || window_->Layout().Maximised) return;
  placed_ = true;
  Centre(knownFrame);
}

void FormView::Centre(const QMargins& frame) {
  // The frame is centred where the core centred the design size.
  const WindowProps& props = window_->Props();
  const QPointF centre((props.Left + props.Width / 2) / kTwipsPerPixel,
                       (props.Top + props.Height / 2) / kTwipsPerPixel);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QSize outer = size().grownBy(frame);
  centredFor_ = frame;
  move(FramePosition(centre, outer, available));
}

// Once the window manager has framed the window, its frame is known: centre
// the frame again if it is not the one the window was placed for.
void FormView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!window_ || !placed_ || !isVisible() || window_->Layout().Maximised) return;
  const QRect outer = frameGeometry(), inner = geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame.isNull() || frame == centredFor_) return;
  knownFrame = frame;
  Centre(frame);
}

void FormView::Attach(Window& window) {
  window_ = &window;
  placed_ = false;
  pendingCarets_.clear();
  for (ControlRecord& r : records_) r.Shown = std::monostate{};
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // A freshly loaded window shows every box from its start, nothing selected.
  for (AnswerBox* box : canvas_->findChildren<AnswerBox*>()) box->Reset();
}

void FormView::Detach() {
  window_ = nullptr;
  for (const ControlRecord& r : std::as_const(records_))
    if (r.Timer) r.Timer->stop();
}

// Orca 43 reads no description change of Qt 6.4 (the event carries no text),
// but it reads a notification as it is shown.
void FormView::Cue(const QString& text) {
  if (!cue_) {
    // On a pixel no control covers: showing it repaints only that pixel of
    // the canvas, not the control over it.
    const QRect area = canvas_->rect();
    QPoint spot;
    for (const QPoint corner : {area.bottomRight(), area.topRight(), area.bottomLeft()})
      if (!canvas_->childAt(corner)) {
        spot = corner;
        break;
      }
    cue_ = new QWidget(canvas_);
    cue_->setObjectName(QStringLiteral("screenReaderCue"));
    cue_->setGeometry(spot.x(), spot.y(), 1, 1);
    cue_->setFocusPolicy(Qt::NoFocus);
    cue_->lower();
  }
  cue_->hide();
  cue_->setAccessibleName(text);
  cue_->show();
}

void FormView::FocusControl(const ControlRef& control) {
  if (QWidget* w = Control(control)) w->setFocus(Qt::OtherFocusReason);
}

FrameHints FormView::Hints() const {
  FrameHints hints;
  // The start-up window can be neither closed nor minimised.
  const bool splash = window_ && !window_->MayClose();
  hints.Type = splash ? FrameType::Splash : FrameType::Normal;
  hints.Closable = !splash && window_ && window_->Layout().CloseButton;
  hints.Resizable = window_ && window_->Layout().Maximised;
  return hints;
}

// Before the window is mapped: the window manager reads the hints then.
void FormView::showEvent(QShowEvent* event) {
  const FrameHints hints = Hints();
  shownAsSplash_ = shownAsSplash_ || hints.Type == FrameType::Splash;
  ApplyFrameHints(this, hints);
  QWidget::showEvent(event);
}

void FormView::closeEvent(QCloseEvent* event) {
  if (!window_) {
    event->accept();
    return;
  }
  event->ignore();
  const WindowId id = id_;
  port_.Dispatch([&] { app_.CloseRequested(id); });
}

// Enter that no control took: on a button it presses that button, elsewhere
// (the person list, say) the default button.
void FormView::keyPressEvent(QKeyEvent* event) {
  if (window_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
      button->click();
    else
      Send([](Window& w) { w.EnterPressed(); });
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && window_) {
    const QString name = watched->objectName();
    if (const ControlRecord* record = Record(name)) {
      const ControlRef ref = record->Ref;
      // Back from a message box or another window: the handler runs again.
      const bool returned =
          static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
      // Qt tells a screen reader of the focus only after this event; a caret
      // moved by the got-focus handler (to the end of the text) would reach it
      // first and make Orca move its focus without a word. The caret is where
      // the screen reader finds it when it reads the control.
      const QObject* held = std::exchange(caretHeld, watched);
      Send([&](Window& w) {
        if (returned)
          w.FocusReturned(ref);
        else
          w.GotFocus(ref);
      });
      caretHeld = held;
      if (auto* box = dynamic_cast<AnswerBox*>(watched); box && !box->isReadOnly())
        PlaceKeypadAfter(box);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zelmo::ui
