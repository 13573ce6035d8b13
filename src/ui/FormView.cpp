#include "FormView.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "AnswerBox.hpp"
#include "PictureStore.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "program/App.hpp"
#include "frame/ExerciseFrame.hpp"

namespace zelmo::ui {
namespace {

Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

void SetColors(QWidget* w, QPalette::ColorRole foreRole, Color fore, QPalette::ColorRole backRole,
               std::optional<Color> back) {
  QPalette p = w->palette();
  p.setColor(foreRole, ToQColor(fore));
  p.setColor(QPalette::Disabled, foreRole, QColor(128, 128, 128));
  if (back) {
    p.setColor(backRole, ToQColor(*back));
    w->setAutoFillBackground(true);
  }
  w->setPalette(p);
}

// Which character of a one-line label's text lies under x, counted in
// characters; -1 when none does.
int CharacterAt(const QLabel* label, qreal x) {
  const QString text = label->text();
  const QFontMetricsF metrics(label->font());
  const QRectF area = label->contentsRect();
  qreal left = area.left();
  const qreal width = metrics.horizontalAdvance(text);
  if (label->alignment() & Qt::AlignHCenter) left += (area.width() - width) / 2;
  else if (label->alignment() & Qt::AlignRight) left = area.right() - width;
  if (x < left) return -1;
  int index = 0;
  for (qsizetype i = 0; i < text.size(); ++index) {
    const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
    left += metrics.horizontalAdvance(text.mid(i, units));
    if (x < left) return index;
    i += units;
  }
  return -1;
}

// What a screen reader says for a control. A label's name is the text it
// shows, with its line breaks as spaces; its role goes into the description.
// Every name and description is set here and nowhere else.
void Describe(QWidget* w, QString name, const std::string& description) {
  name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  name.replace(QChar('\n'), QChar(' '));
  if (w->accessibleName() != name) w->setAccessibleName(name);
  const QString d = ToQString(description);
  if (w->accessibleDescription() != d) w->setAccessibleDescription(d);
}

// A key of the on-screen keypad over the key-help line: it draws nothing
// (the line shows the letters) and takes no focus from the box being typed in.
class KeypadButton final : public QAbstractButton {
 public:
  using QAbstractButton::QAbstractButton;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// Top-level windows are windows (About a dialog) for a screen reader.
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
  auto* view = dynamic_cast<FormView*>(object);
  if (!view) return nullptr;
  return new QAccessibleWidget(view, view->IsDialog() ? QAccessible::Dialog : QAccessible::Window);
}

// A drop-down list painted flat in its designed colour: the style's own
// look would paint a gradient over it.
class FlatComboBox final : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect arrowArea(r.right() - 16, r.top() + 1, 16, r.height() - 2);
    QStyleOption arrow(option);
    arrow.rect = arrowArea.adjusted(4, 4, -4, -4);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = r.adjusted(2, 2, -18, -2);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.drawText(r.adjusted(4, 0, -18, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
  }
};

}  // namespace

// Applies a core control's state to its widget, touching only what differs.
class FormView::Renderer final : public ControlVisitor {
 public:
  explicit Renderer(FormView& view) : view_(view) {}

  void Visit(const ControlRef& ref, TextBox& box) override {
    QWidget* widget = view_.Control(ref);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      StaticText(ref, label, box);
      return;
    }
    auto* w = static_cast<AnswerBox*>(widget);
    if (!w) return;
    Common(w, box.Visible, box.Enabled);
    if (w->isReadOnly() != box.Locked) w->setReadOnly(box.Locked);
    const QString text = ToWidgetText(box.Text);
    if (w->toPlainText() != text) {
      const QSignalBlocker block(w);
      w->setPlainText(text);
    }
    QPalette p = w->palette();
    const QColor back = ToQColor(box.BackColor), fore = ToQColor(box.ForeColor);
    if (p.color(QPalette::Base) != back || p.color(QPalette::Text) != fore) {
      for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Text, fore);
      }
      w->setPalette(p);
    }
    const ControlLayout* layout = view_.layouts_.value(FormView::ControlName(ref));
    if (layout) {
      const QFont font = ToQFont(layout->Font, box.FontSize);
      if (w->font() != font) w->setFont(font);
    }
    if (box.CaretToEnd || box.CaretRequest >= 0) {
      QTextCursor cursor = w->textCursor();
      if (box.CaretToEnd) {
        cursor.movePosition(QTextCursor::End);
      } else {
        const QString plain = w->toPlainText();
        qsizetype units = 0;
        for (int n = 0; n < box.CaretRequest && units < plain.size(); ++n)
          units += plain.at(units).isHighSurrogate() ? 2 : 1;
        cursor.setPosition(static_cast<int>(std::min(units, plain.size())));
      }
      box.CaretToEnd = false;
      box.CaretRequest = -1;
      w->setTextCursor(cursor);
      w->ensureCursorVisible();
    }
  }

  void Visit(const ControlRef& ref, Button& b) override {
    QWidget* w = view_.Control(ref);
    if (!w) return;
    Common(w, b.Visible, b.Enabled);
    if (auto* push = qobject_cast<QPushButton*>(w)) {
      if (push->text() != ToQString(b.Caption)) push->setText(ToQString(b.Caption));
      if (push->isDefault() != b.Default) push->setDefault(b.Default);
    } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
      if (tool->text() != ToQString(b.Caption)) tool->setText(ToQString(b.Caption));
    }
  }

  void Visit(const ControlRef& ref, Label& l) override {
    auto* w = qobject_cast<QLabel*>(view_.Control(ref));
    if (!w) return;
    Common(w, l.Visible, l.Enabled);
    const ControlLayout* layout = view_.layouts_.value(FormView::ControlName(ref));
    if (w->text() != ToWidgetText(l.Caption)) {
      w->setText(ToWidgetText(l.Caption));
      if (layout && layout->ReportsClickedCharacter) view_.BuildKeypad(w, ref);
    }
    Describe(w, w->text(),
             !l.Description.empty() ? l.Description : layout ? layout->AccessibleDescription : "");
    // The control the label names is called by the label's text.
    if (QWidget* buddy = w->buddy()) {
      const ControlLayout* named = view_.layouts_.value(buddy->objectName());
      Describe(buddy, w->text(), named ? named->AccessibleDescription : "");
    }
  }

  void Visit(const ControlRef& ref, Image& image) override {
    auto* w = qobject_cast<QLabel*>(view_.Control(ref));
    if (!w) return;
    Common(w, image.Visible, image.Enabled);
    const auto shape = image.Border ? QFrame::Box : QFrame::NoFrame;
    if (w->frameShape() != shape) w->setFrameShape(shape);
    const int shown = w->property("picture").toInt();
    const QSize size = w->contentsRect().size();
    if (shown != static_cast<int>(image.Picture) || w->property("pictureSize").toSize() != size) {
      w->setProperty("picture", static_cast<int>(image.Picture));
      w->setProperty("pictureSize", size);
      const ControlLayout* layout = view_.layouts_.value(FormView::ControlName(ref));
      const bool stretch = layout && layout->Stretch;
      const qreal dpr = w->devicePixelRatioF();
      w->setPixmap(PictureStore::Instance().Pixmap(image.Picture, dpr, stretch ? size : QSize()));
      const std::string_view what = PictureDescription(image.Picture);
      Describe(w, QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())),
               layout ? layout->AccessibleDescription : "");
    }
  }

  void Visit(const ControlRef& ref, MenuItem& item) override {
    QAction* a = view_.MenuAction(ref);
    if (!a) return;
    if (a->text() != ToQString(item.Caption)) a->setText(ToQString(item.Caption));
    if (a->isChecked() != item.Checked) a->setChecked(item.Checked);
    if (a->isEnabled() != item.Enabled) a->setEnabled(item.Enabled);
  }

  void Visit(const ControlRef& ref, ComboBox& combo) override {
    auto* w = qobject_cast<QComboBox*>(view_.Control(ref));
    if (!w) return;
    Common(w, combo.Visible, combo.Enabled);
    QStringList items;
    for (const auto& item : combo.Items) items << ToQString(item);
    const QSignalBlocker block(w);
    bool same = w->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = w->itemText(i) == items[i];
    if (!same) {
      w->clear();
      w->addItems(items);
    }
    const int index = static_cast<int>(items.indexOf(ToQString(combo.Text)));
    if (index >= 0 && w->currentIndex() != index) w->setCurrentIndex(index);
  }

  void Visit(const ControlRef& ref, Timer& t) override {
    QTimer* timer = view_.timers_.value(FormView::ControlName(ref));
    if (!timer) return;
    if (timer->interval() != t.Interval) timer->setInterval(t.Interval);
    if (timer->isActive() != t.Enabled) {
      if (t.Enabled) timer->start();
      else timer->stop();
    }
  }

 private:
  // A fixed piece of text: the box's text, colours and size on a label.
  void StaticText(const ControlRef& ref, QLabel* w, TextBox& box) {
    Common(w, box.Visible, box.Enabled);
    const QString text = ToWidgetText(box.Text);
    if (w->text() != text) w->setText(text);
    const ControlLayout* layout = view_.layouts_.value(FormView::ControlName(ref));
    Describe(w, text, layout ? layout->AccessibleDescription : "");
    QPalette p = w->palette();
    const QColor back = ToQColor(box.BackColor), fore = ToQColor(box.ForeColor);
    if (p.color(QPalette::Window) != back || p.color(QPalette::WindowText) != fore) {
      p.setColor(QPalette::Window, back);
      p.setColor(QPalette::WindowText, fore);
      w->setPalette(p);
    }
    if (layout) {
      const QFont font = ToQFont(layout->Font, box.FontSize);
      if (w->font() != font) w->setFont(font);
    }
    box.CaretToEnd = false;
    box.CaretRequest = -1;
  }

  static void Common(QWidget* w, bool visible, bool enabled) {
    if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
    if (w->isEnabled() != enabled) w->setEnabled(enabled);
  }
  FormView& view_;
};

FormView::FormView(QtUiPort& port, App& app, Window& window)
    : QWidget(nullptr), port_(port), app_(app), window_(&window), id_(window.Id()),
      dialog_(window.Layout().Dialog) {
  static const bool installed = [] {
    QAccessible::installFactory(WindowAccessible);
    return true;
  }();
  (void)installed;
  Build();
}

// Tab goes from the designed first control down the window, row by row and
// left to right within a row.
void FormView::SetTabOrder() {
  const WindowLayout& layout = window_->Layout();
  std::vector<QWidget*> order;
  QWidget* first = nullptr;
  for (const auto& c : layout.Controls) {
    QWidget* w = controls_.value(ControlName(c.Ref));
    if (!w || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (!first && (layout.FirstInTabOrder.empty() || ControlName(c.Ref) == ToQString(layout.FirstInTabOrder)))
      first = w;
    else order.push_back(w);
  }
  if (!first) return;
  auto top = [this](QWidget* w) { return w->mapTo(canvas_, QPoint(0, 0)); };
  std::stable_sort(order.begin(), order.end(), [&](QWidget* a, QWidget* b) { return top(a).y() < top(b).y(); });
  // A control starting above the middle of a row's first control is in that row.
  for (std::size_t row = 0; row < order.size();) {
    const int limit = top(order[row]).y() + order[row]->height() / 2;
    std::size_t end = row + 1;
    while (end < order.size() && top(order[end]).y() < limit) ++end;
    std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(row),
                     order.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](QWidget* a, QWidget* b) { return top(a).x() < top(b).x(); });
    row = end;
  }
  QWidget* previous = first;
  for (QWidget* w : order) {
    QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

// The keys of the on-screen keypad, one over each letter's stretch of the line.
void FormView::BuildKeypad(QLabel* label, const ControlRef& ref) {
  for (auto* old : label->findChildren<KeypadButton*>(Qt::FindDirectChildrenOnly)) delete old;
  const QString text = label->text();
  const QFontMetricsF metrics(label->font());
  const QRectF area = label->contentsRect();
  const qreal width = metrics.horizontalAdvance(text);
  qreal left = area.left() + (area.width() - width) / 2;
  const QList<uint> characters = text.toUcs4();
  auto advance = [&](int from, int to) {
    QString part;
    for (int i = from; i < to && i < characters.size(); ++i) part += QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1);
    return metrics.horizontalAdvance(part);
  };
  for (const KeypadKey& key : KeyHelpKeypad()) {
    const qreal x = left + advance(0, key.First);
    const qreal w = advance(key.First, key.End);
    auto* button = new KeypadButton(label);
    button->setObjectName(QStringLiteral("%1_key%2").arg(ControlName(ref)).arg(key.First));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(QRectF(x, area.top(), w, area.height()).toAlignedRect());
    button->setText(ToQString(key.Name));
    Describe(button, ToQString(key.Name), "types the letter into the box last focused");
    const int index = key.First;
    connect(button, &QAbstractButton::clicked, this,
            [this, ref, index] { Dispatch([&](Window& win) { win.ClickAt(ref, index); }); });
    button->show();
  }
}

QString FormView::ControlName(const ControlRef& c) {
  QString name = ToQString(c.Name);
  if (c.Index >= 0) name += QStringLiteral("_%1").arg(c.Index);
  return name;
}

QSize FormView::ClientSize(const WindowLayout& layout) {
  // The design size is the outer size of the window; the client area is
  // at least that less the frame, and never cuts off a control.
  int right = Px(layout.Width) - 8, bottom = Px(layout.Height) - 30;
  for (const auto& c : layout.Controls) {
    if (c.SourceOnly || c.Kind == ControlKind::Timer || !c.Parent.empty()) continue;
    const QRect r = Px(c.Place);
    right = std::max(right, r.right() + 5);
    bottom = std::max(bottom, r.bottom() + 5);
  }
  return {right, bottom};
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
        QAction* a = m->addAction(QString());
        a->setObjectName(ControlName(item.Ref));
        a->setCheckable(item.Checkable);
        const ControlRef ref = item.Ref;
        connect(a, &QAction::triggered, this, [this, ref] { Dispatch([&](Window& w) { w.Click(ref); }); });
        actions_.insert(ControlName(item.Ref), a);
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
    layouts_.insert(ControlName(c.Ref), &c);
    refs_.insert(ControlName(c.Ref), c.Ref);
    if (c.Kind == ControlKind::Timer) {
      auto* timer = new QTimer(this);
      timer->setObjectName(ControlName(c.Ref));
      timer->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % late
      const ControlRef ref = c.Ref;
      connect(timer, &QTimer::timeout, this, [this, ref] { Dispatch([&](Window& w) { w.Tick(ref); }); });
      timers_.insert(ControlName(c.Ref), timer);
      continue;
    }
    QWidget* parent = c.Parent.empty() ? canvas_ : controls_.value(ToQString(c.Parent), canvas_);
    QWidget* w = MakeControl(c, parent);
    w->setObjectName(ControlName(c.Ref));
    w->setGeometry(Px(c.Place));
    const bool showsText = c.Kind == ControlKind::Label || c.Kind == ControlKind::Panel ||
                           c.Kind == ControlKind::Image || c.StaticText;
    if (!showsText) Describe(w, ToQString(c.AccessibleName), c.AccessibleDescription);
    if (c.Cursor != PictureId::None) {
      // The pointer's hot spot is the tip of its finger.
      const QScreen* screen = QGuiApplication::primaryScreen();
      const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
      w->setCursor(QCursor(PictureStore::Instance().Pixmap(c.Cursor, dpr), 11, 1));
    }
    w->installEventFilter(this);
    controls_.insert(ControlName(c.Ref), w);
  }

  for (const auto& c : layout.Controls)
    if (!c.Buddy.empty())
      if (auto* label = qobject_cast<QLabel*>(controls_.value(ControlName(c.Ref))))
        label->setBuddy(controls_.value(ToQString(c.Buddy)));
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

QWidget* FormView::MakeControl(const ControlLayout& c, QWidget* parent) {
  const ControlRef ref = c.Ref;
  switch (c.Kind) {
    case ControlKind::TextBox: {
      if (c.StaticText) {
        auto* text = new QLabel(parent);
        text->setFont(ToQFont(c.Font));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(c.MultiLine);
        text->setAlignment(ToQt(c.Alignment) | Qt::AlignTop);
        text->setMargin(1);
        text->setAutoFillBackground(true);
        return text;
      }
      auto* box = new AnswerBox(parent);
      box->setFont(ToQFont(c.Font));
      box->setAlignment(ToQt(c.Alignment));
      box->setFrameShape(c.Border ? QFrame::StyledPanel : QFrame::NoFrame);
      box->setVerticalScrollBarPolicy(c.VerticalScroll ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
      // A single-line box, or one only a line high, scrolls sideways instead
      // of wrapping into a line that would not be seen.
      const bool oneLineHigh = Px(c.Place).height() < 2 * QFontMetrics(box->font()).lineSpacing();
      if (!c.MultiLine || oneLineHigh) box->setLineWrapMode(QTextEdit::NoWrap);
      // Centred text in a bordered box has the whole width inside the frame,
      // so a word that just fits the box is not wrapped.
      if (c.Border && c.Alignment == Align::Center) box->document()->setDocumentMargin(0);
      box->keyFilter = [this, ref](char16_t& code) {
        if (window_) window_->KeyPress(ref, code);
      };
      box->onEnter = [this] { Dispatch([](Window& w) { w.EnterPressed(); }); };
      connect(box, &QTextEdit::cursorPositionChanged, this, [this, box, ref] {
        if (!window_) return;
        const int units = box->textCursor().position();
        window_->CaretMoved(ref, static_cast<int>(box->toPlainText().left(units).toUcs4().size()));
      });
      connect(box, &QTextEdit::textChanged, this, [this, box, ref] {
        if (rendering_) return;
        const std::string text = ToCoreText(box->toPlainText());
        Dispatch([&](Window& w) { w.TextEdited(ref, text); });
      });
      return box;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      label->setFont(ToQFont(c.Font));
      label->setWordWrap(true);
      label->setAlignment(ToQt(c.Alignment) | Qt::AlignTop);
      label->setTextFormat(Qt::PlainText);
      if (c.Border) label->setFrameShape(QFrame::Box);
      SetColors(label, QPalette::WindowText, c.ForeColor.value_or(kBlack), QPalette::Window,
                c.BackColor);
      return label;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(parent);
      button->setFont(ToQFont(c.Font));
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this,
              [this, ref] { Dispatch([&](Window& w) { w.Click(ref); }); });
      return button;
    }
    case ControlKind::PictureButton: {
      auto* button = new QToolButton(parent);
      button->setFont(ToQFont(c.Font));
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      button->setIcon(PictureStore::Instance().Face(c.Picture));
      button->setIconSize(QSize(32, 32));
      connect(button, &QToolButton::clicked, this,
              [this, ref] { Dispatch([&](Window& w) { w.Click(ref); }); });
      return button;
    }
    case ControlKind::Image: {
      auto* image = new QLabel(parent);
      image->setAlignment(Qt::AlignCenter);
      image->setProperty("picture", -1);
      image->setLineWidth(1);
      return image;
    }
    case ControlKind::ComboBox: {
      auto* combo = c.BackColor ? new FlatComboBox(parent) : new QComboBox(parent);
      combo->setFont(ToQFont(c.Font));
      combo->setEditable(false);
      if (c.BackColor) {
        QPalette p = combo->palette();
        for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
          p.setColor(role, ToQColor(*c.BackColor));
        combo->setPalette(p);
        combo->view()->setPalette(p);  // the open list too
        combo->view()->setAutoFillBackground(true);
      }
      connect(combo, &QComboBox::activated, this, [this, combo, ref](int) {
        const std::string text = ToStd(combo->currentText());
        Dispatch([&](Window& w) {
          if (ComboBox* state = w.FindComboBox(ref)) state->Text = text;
          w.Click(ref);
        });
      });
      return combo;
    }
    case ControlKind::Panel: {
      // A raised frame with a caption; it may hold other controls.
      auto* panel = new QLabel(parent);
      panel->setFont(ToQFont(c.Font));
      panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
      panel->setLineWidth(2);
      panel->setAlignment(ToQt(c.Alignment) | Qt::AlignVCenter);
      panel->setWordWrap(true);
      SetColors(panel, QPalette::WindowText, c.ForeColor.value_or(kBlack), QPalette::Window,
                c.BackColor);
      return panel;
    }
    case ControlKind::Timer: break;
  }
  return new QWidget(parent);
}

QWidget* FormView::Control(const ControlRef& c) const { return controls_.value(ControlName(c)); }

QAction* FormView::MenuAction(const ControlRef& c) const { return actions_.value(ControlName(c)); }

void FormView::Dispatch(const std::function<void(Window&)>& handler) {
  if (!window_) return;
  Window* window = window_;
  port_.Dispatch([&] { handler(*window); });
}

void FormView::Render() {
  if (!window_) return;
  rendering_ = true;
  const WindowProps& props = window_->Props();
  if (windowTitle() != ToQString(props.Caption)) setWindowTitle(ToQString(props.Caption));
  ApplyTopmost(this, props.Topmost);
  const Qt::CursorShape cursorShape =
      props.Pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor;
  if (cursor().shape() != cursorShape) setCursor(cursorShape);
  Renderer renderer(*this);
  window_->VisitControls(renderer);
  Place();
  rendering_ = false;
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
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // A freshly loaded window shows every box from its start, nothing selected.
  for (AnswerBox* box : canvas_->findChildren<AnswerBox*>()) box->Reset();
}

void FormView::Detach() {
  window_ = nullptr;
  for (QTimer* t : std::as_const(timers_)) t->stop();
}

void FormView::FocusControl(const ControlRef& control) {
  if (QWidget* w = Control(control)) w->setFocus(Qt::OtherFocusReason);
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
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) button->click();
    else Dispatch([](Window& w) { w.EnterPressed(); });
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && window_) {
    const QString name = watched->objectName();
    if (refs_.contains(name)) {
      const ControlRef ref = refs_.value(name);
      // Back from a message box or another window: the handler runs again.
      const bool returned =
          static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
      Dispatch([&](Window& w) {
        if (returned) w.FocusReturned(ref);
        else w.GotFocus(ref);
      });
    }
  } else if (event->type() == QEvent::MouseButtonRelease && window_ &&
             qobject_cast<QLabel*>(watched)) {
    auto* label = static_cast<QLabel*>(watched);
    const QString name = watched->objectName();
    const ControlRef ref = refs_.value(name);
    const ControlLayout* layout = layouts_.value(name);
    if (layout && layout->ReportsClickedCharacter) {
      const int index = CharacterAt(label, static_cast<QMouseEvent*>(event)->position().x());
      Dispatch([&](Window& w) { w.ClickAt(ref, index); });
    } else if (layout && layout->Kind == ControlKind::Image) {
      Dispatch([&](Window& w) { w.Click(ref); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zelmo::ui
