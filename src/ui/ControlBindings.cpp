#include "ControlBindings.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "AnswerBox.hpp"
#include "PictureStore.hpp"
#include "Style.hpp"
#include "frame/ExerciseFrame.hpp"
#include "shared/Input.hpp"
#include "shared/Texts.hpp"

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

void Common(QWidget* w, bool visible, bool enabled) {
  if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
  if (w->isEnabled() != enabled) w->setEnabled(enabled);
}

const std::string& DescriptionOf(const ControlRecord& r) {
  static const std::string none;
  return r.Layout ? r.Layout->AccessibleDescription : none;
}

// Calls `released` when the left button is let go over the widget.
class ReleaseFilter final : public QObject {
 public:
  ReleaseFilter(QObject* parent, std::function<void(QMouseEvent*)> released)
      : QObject(parent), released_(std::move(released)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) released_(static_cast<QMouseEvent*>(event));
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(QMouseEvent*)> released_;
};

// Which character of a one-line label's text lies under x, counted in
// characters; -1 when none does.
int CharacterAt(const QLabel* label, qreal x) {
  const QString text = label->text();
  const QFontMetricsF metrics(label->font());
  const QRectF area = label->contentsRect();
  qreal left = area.left();
  const qreal width = metrics.horizontalAdvance(text);
  if (label->alignment() & Qt::AlignHCenter)
    left += (area.width() - width) / 2;
  else if (label->alignment() & Qt::AlignRight)
    left = area.right() - width;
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

// A key of the on-screen keypad over the key-help line: it draws only its
// focus (the line shows the letters). A click takes no focus from the box
// being typed in; Tab reaches it right after that box, and Enter or Space
// presses it.
class KeypadButton final : public QAbstractButton {
 public:
  using QAbstractButton::QAbstractButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
};

// The keys of the on-screen keypad, one over each letter's stretch of the line.
void BuildKeypad(BindingHost& host, QLabel* label, const ControlRef& ref) {
  for (auto* old : label->findChildren<KeypadButton*>(Qt::FindDirectChildrenOnly)) delete old;
  const QFontMetricsF metrics(label->font());
  const QRectF area = label->contentsRect();
  const QList<uint> characters = label->text().toUcs4();
  auto advance = [&](int from, int to) {
    QString part;
    for (int i = from; i < to && i < characters.size(); ++i)
      part += QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1);
    return metrics.horizontalAdvance(part);
  };
  const qreal left = area.left() + (area.width() - metrics.horizontalAdvance(label->text())) / 2;
  for (const KeypadKey& key : KeyHelpKeypad()) {
    auto* button = new KeypadButton(label);
    button->setObjectName(QStringLiteral("%1_key%2").arg(label->objectName()).arg(key.First));
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(
        QRectF(left + advance(0, key.First), area.top(), advance(key.First, key.End), area.height())
            .toAlignedRect());
    button->setText(ToQString(key.Name));
    Describe(button, key.Name, UiText(TextId::KeypadKeyRole));
    const int index = key.First;
    QObject::connect(button, &QAbstractButton::clicked, label,
                     [&host, ref, index] { host.Send([&](Window& w) { w.ClickAt(ref, index); }); });
    button->show();
  }
  if (auto* box = dynamic_cast<AnswerBox*>(label->window()->focusWidget());
      box && !box->isReadOnly())
    PlaceKeypadAfter(box);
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
    QStyleOption arrow(option);
    arrow.rect = QRect(r.right() - 16, r.top() + 1, 16, r.height() - 2).adjusted(4, 4, -4, -4);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = r.adjusted(2, 2, -18, -2);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(r.adjusted(4, 0, -18, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
  }
};

// Qt's raster engine shares out a fill of 96 rows or more among its thread
// pool's threads. A scroll bar as tall as the record box, repainted on each
// new line, paid more for waking them than for its pixels: this style draws
// a tall scroll bar band by band, each into an image of fewer rows, all on
// the calling thread. Each band starts with the groove's opaque fill of the
// whole bar, so it holds exactly the pixels the bar drawn at once has there
// (a clip instead would not do: Qt draws a clipped one-pixel outline with
// other pixels). A bar drawn otherwise (turned, see-through) is drawn whole.
class BandedScrollBarStyle final : public QProxyStyle {
 public:
  // Device rows a band may have: fewer than 96.
  static constexpr int kBandRows = 95;
  using QProxyStyle::polish;
  using QProxyStyle::QProxyStyle;

  // The bar's groove covers all of it: what lies below need not be drawn
  // first (the style it draws with says otherwise of every scroll bar).
  void polish(QWidget* widget) override {
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollBar*>(widget) && !styleHint(SH_ScrollBar_Transient, nullptr, widget))
      widget->setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const QRect all = option->rect;
    const qreal dpr = painter->device()->devicePixelRatio();
    const int rows = std::max(1, static_cast<int>(kBandRows / dpr));
    if (control != CC_ScrollBar || all.height() <= rows ||
        !(option->subControls & SC_ScrollBarGroove) ||
        styleHint(SH_ScrollBar_Transient, option, widget) ||
        painter->transform().type() > QTransform::TxTranslate || painter->opacity() < 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    for (int top = all.top(); top <= all.bottom(); top += rows) {
      const QRect band(all.left(), top, all.width(), std::min(rows, all.bottom() + 1 - top));
      QImage image((QSizeF(band.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(dpr);
      image.fill(Qt::transparent);
      QPainter part(&image);
      part.translate(-band.topLeft());
      part.setFont(painter->font());
      part.setRenderHints(painter->renderHints());
      QProxyStyle::drawComplexControl(control, option, &part, widget);
      part.end();
      painter->drawImage(band.topLeft(), image);
    }
  }
};

// One banded style for every vertical scroll bar, over a fresh instance of the
// style the program's own style draws with; none if that style cannot be
// made again by name (the scroll bar then keeps the program's style).
QStyle* BandedStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    QStyle* base = QApplication::style();
    if (auto* proxy = qobject_cast<QProxyStyle*>(base)) base = proxy->baseStyle();
    QStyle* again = base ? QStyleFactory::create(base->name()) : nullptr;
    if (!again) return nullptr;
    style = new BandedScrollBarStyle(again);
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

void PlaceKeypadAfter(QWidget* box) {
  QWidget* previous = box;
  // (KeypadButton has no meta-object of its own: findChildren would find every button.)
  for (auto* button : box->window()->findChildren<QAbstractButton*>()) {
    auto* key = dynamic_cast<KeypadButton*>(button);
    // Not another window's, opened from this one.
    if (!key || key->window() != box->window()) continue;
    QWidget::setTabOrder(previous, key);
    previous = key;
  }
}

void Describe(QWidget* w, std::string_view text, const std::string& description) {
  const QString name = ToQString(SpokenName(text));
  if (w->accessibleName() != name) w->setAccessibleName(name);
  const QString d = ToQString(description);
  if (w->accessibleDescription() != d) w->setAccessibleDescription(d);
}

// ---- text box: an answer box, or a fixed piece drawn as a label ----

QWidget* TextBoxBinding::Make(BindingHost& host, const ControlRecord& r, QWidget* parent) {
  const ControlLayout& c = *r.Layout;
  const ControlRef ref = r.Ref;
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
  if (c.VerticalScroll)
    if (QStyle* banded = BandedStyle()) box->verticalScrollBar()->setStyle(banded);
  // A single-line box, or one only a line high, scrolls sideways instead
  // of wrapping into a line that would not be seen.
  if (!c.MultiLine) box->setLineWrapMode(QTextEdit::NoWrap);
  box->setOneLineHigh(OneLineHigh(c));
  // Centred text in a bordered box has the whole width inside the frame,
  // so a word that just fits the box is not wrapped.
  if (c.Border && c.Alignment == Align::Center) box->document()->setDocumentMargin(0);
  Describe(box, c.AccessibleName, c.AccessibleDescription);
  if (!c.TabStop) box->setFocusPolicy(Qt::ClickFocus);
  // Every edit goes to the core, which says what the box now holds.
  box->onTyped = [&host, ref](char32_t code, Selection where) {
    host.Send([&](Window& w) { w.KeyTyped(ref, code, where); });
  };
  box->onInserted = [&host, ref](QStringView text, Selection where) {
    const std::u16string_view units(text.utf16(), static_cast<std::size_t>(text.size()));
    host.Invalidate(ref);
    host.Send([&](Window& w) { w.TextInserted(ref, units, where); });
  };
  box->onEnter = [&host] { host.Send([](Window& w) { w.EnterPressed(); }); };
  // The caret the learner moves, told to the core unless it has it there
  // already (it put it there, or an edit told it). The caret is not drawn
  // from the core's state: nothing is rendered for it.
  QObject::connect(box, &QTextEdit::cursorPositionChanged, box, [&host, box, ref] {
    if (host.Rendering()) return;
    const int caret = box->ShownPosition(box->textCursor().position());
    if (host.KnownCaret(ref) == caret) return;
    host.Send([&](Window& w) { w.CaretMoved(ref, caret); });
  });
  QObject::connect(box, &QTextEdit::textChanged, box, [&host, box, ref] {
    if (host.Rendering()) return;
    const std::string text = ToStd(box->toPlainText());
    const int caret = box->ShownPosition(box->textCursor().position());
    host.Invalidate(ref);
    host.Send([&](Window& w) { w.TextEdited(ref, text, caret); });
  });
  return box;
}

void TextBoxBinding::Render(BindingHost&, const ControlRecord& r, const TextBox& box) {
  if (auto* label = qobject_cast<QLabel*>(r.Widget)) {
    // A fixed piece of text: the box's text, colours and size on a label.
    Common(label, box.Visible, box.Enabled);
    const QString text = ToWidgetText(box.Text);
    if (label->text() != text) label->setText(text);
    Describe(label, box.Text, DescriptionOf(r));
    QPalette p = label->palette();
    const QColor back = ToQColor(box.BackColor), fore = ToQColor(box.ForeColor);
    if (p.color(QPalette::Window) != back || p.color(QPalette::WindowText) != fore) {
      p.setColor(QPalette::Window, back);
      p.setColor(QPalette::WindowText, fore);
      label->setPalette(p);
    }
    const QFont font = ToQFont(r.Layout->Font, box.FontSize);
    if (label->font() != font) label->setFont(font);
    return;
  }
  auto* w = dynamic_cast<AnswerBox*>(r.Widget);
  if (!w) return;
  Common(w, box.Visible, box.Enabled);
  Describe(w, ToStd(w->accessibleName()),
           box.Description.empty() ? DescriptionOf(r) : box.Description);
  if (w->isReadOnly() != box.Locked) w->setReadOnly(box.Locked);
  {
    const QSignalBlocker block(w);
    // The program's own text in a box nobody edits (the record of solved
    // sentences) is no edit to undo, and a history kept there would grow
    // with every task; in a box the learner works in, what the core put in
    // for a key or a paste is the learner's edit and can be undone.
    QTextDocument* document = w->document();
    if (document->isUndoRedoEnabled() == box.Locked) document->setUndoRedoEnabled(!box.Locked);
    w->ShowText(ToWidgetText(box.Text));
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
  const QFont font = ToQFont(r.Layout->Font, box.FontSize);
  if (w->font() != font) w->setFont(font);
}

// ---- command button, and the picture button of the main menu ----

QWidget* ButtonBinding::Make(BindingHost& host, const ControlRecord& r, QWidget* parent) {
  const ControlLayout& c = *r.Layout;
  const ControlRef ref = r.Ref;
  QAbstractButton* button = nullptr;
  if (c.Kind == ControlKind::PictureButton) {
    auto* tool = new QToolButton(parent);
    tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tool->setIcon(PictureStore::Instance().Face(c.Picture));
    tool->setIconSize(QSize(32, 32));
    button = tool;
  } else {
    auto* push = new QPushButton(parent);
    push->setAutoDefault(false);
    button = push;
  }
  button->setFont(ToQFont(c.Font));
  if (c.Cursor != PictureId::None) {
    // The pointer's hot spot is the tip of its finger.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
    button->setCursor(QCursor(PictureStore::Instance().Pixmap(c.Cursor, dpr), 11, 1));
  }
  Describe(button, c.AccessibleName, c.AccessibleDescription);
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [&host, ref] { host.Send([&](Window& w) { w.Click(ref); }); });
  return button;
}

void ButtonBinding::Render(BindingHost&, const ControlRecord& r, const Button& b) {
  auto* w = qobject_cast<QAbstractButton*>(r.Widget);
  if (!w) return;
  Common(w, b.Visible, b.Enabled);
  if (w->text() != ToQString(b.Caption)) w->setText(ToQString(b.Caption));
  if (auto* push = qobject_cast<QPushButton*>(w); push && push->isDefault() != b.Default)
    push->setDefault(b.Default);
}

// ---- label and 3-D panel ----

QWidget* LabelBinding::Make(BindingHost& host, const ControlRecord& r, QWidget* parent) {
  const ControlLayout& c = *r.Layout;
  auto* label = new QLabel(parent);
  label->setFont(ToQFont(c.Font));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  if (c.Kind == ControlKind::Panel) {
    // A raised frame with a caption; it may hold other controls.
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setLineWidth(2);
    label->setAlignment(ToQt(c.Alignment) | Qt::AlignVCenter);
  } else {
    label->setAlignment(ToQt(c.Alignment) | Qt::AlignTop);
    if (c.Border) label->setFrameShape(QFrame::Box);
  }
  SetColors(label, QPalette::WindowText, c.ForeColor.value_or(kBlack), QPalette::Window,
            c.BackColor);
  if (c.ReportsClickedCharacter) {
    const ControlRef ref = r.Ref;
    label->installEventFilter(new ReleaseFilter(label, [&host, label, ref](QMouseEvent* e) {
      const int index = CharacterAt(label, e->position().x());
      host.Send([&](Window& w) { w.ClickAt(ref, index); });
    }));
  }
  return label;
}

void LabelBinding::Render(BindingHost& host, const ControlRecord& r, const Label& l) {
  auto* w = qobject_cast<QLabel*>(r.Widget);
  if (!w) return;
  Common(w, l.Visible, l.Enabled);
  if (w->text() != ToWidgetText(l.Caption)) {
    w->setText(ToWidgetText(l.Caption));
    if (r.Layout->ReportsClickedCharacter) BuildKeypad(host, w, r.Ref);
  }
  Describe(w, l.Caption, !l.Description.empty() ? l.Description : DescriptionOf(r));
  // The control the label names is called by the label's text.
  if (QWidget* buddy = w->buddy()) {
    const ControlRecord* named = host.Record(buddy->objectName());
    // A list is described by the entry it shows ("Ki?", "Kati és Péter").
    const auto* list = qobject_cast<QComboBox*>(buddy);
    Describe(buddy, l.Caption,
             list    ? ToStd(list->currentText())
             : named ? DescriptionOf(*named)
                     : std::string());
  }
}

// ---- image ----

QWidget* ImageBinding::Make(BindingHost& host, const ControlRecord& r, QWidget* parent) {
  auto* image = new QLabel(parent);
  image->setAlignment(Qt::AlignCenter);
  image->setProperty("picture", -1);
  image->setLineWidth(1);
  const ControlRef ref = r.Ref;
  image->installEventFilter(new ReleaseFilter(
      image, [&host, ref](QMouseEvent*) { host.Send([&](Window& w) { w.Click(ref); }); }));
  return image;
}

void ImageBinding::Render(BindingHost&, const ControlRecord& r, const Image& image) {
  auto* w = qobject_cast<QLabel*>(r.Widget);
  if (!w) return;
  Common(w, image.Visible, image.Enabled);
  const auto shape = image.Border ? QFrame::Box : QFrame::NoFrame;
  if (w->frameShape() != shape) w->setFrameShape(shape);
  const QSize size = w->contentsRect().size();
  if (w->property("picture").toInt() == static_cast<int>(image.Picture) &&
      w->property("pictureSize").toSize() == size)
    return;
  w->setProperty("picture", static_cast<int>(image.Picture));
  w->setProperty("pictureSize", size);
  const qreal dpr = w->devicePixelRatioF();
  w->setPixmap(
      PictureStore::Instance().Pixmap(image.Picture, dpr, r.Layout->Stretch ? size : QSize()));
  const std::string what = PictureDescription(image.Picture);
  Describe(w, what, DescriptionOf(r));
}

// ---- drop-down list ----

QWidget* ComboBoxBinding::Make(BindingHost& host, const ControlRecord& r, QWidget* parent) {
  const ControlLayout& c = *r.Layout;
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
  Describe(combo, c.AccessibleName, c.AccessibleDescription);
  const ControlRef ref = r.Ref;
  QObject::connect(combo, &QComboBox::activated, combo,
                   [&host, ref](int index) { host.Send([&](Window& w) { w.Chose(ref, index); }); });
  return combo;
}

void ComboBoxBinding::Render(BindingHost&, const ControlRecord& r, const ComboBox& combo) {
  auto* w = qobject_cast<QComboBox*>(r.Widget);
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
  if (combo.ListIndex >= 0 && combo.ListIndex < w->count() && w->currentIndex() != combo.ListIndex)
    w->setCurrentIndex(combo.ListIndex);
  // What the screen reader says after the list's name and role: the entry shown.
  Describe(w, ToStd(w->accessibleName()), ToStd(w->currentText()));
}

// ---- menu item ----

QAction* MenuItemBinding::Make(BindingHost& host, const ControlRecord& r,
                               const MenuItemLayout& item, QMenu* menu) {
  QAction* a = menu->addAction(QString());
  a->setCheckable(item.Checkable);
  const ControlRef ref = r.Ref;
  QObject::connect(a, &QAction::triggered, a,
                   [&host, ref] { host.Send([&](Window& w) { w.Click(ref); }); });
  return a;
}

void MenuItemBinding::Render(BindingHost&, const ControlRecord& r, const MenuItem& item) {
  QAction* a = r.Action;
  if (!a) return;
  if (a->text() != ToQString(item.Caption)) a->setText(ToQString(item.Caption));
  if (a->isChecked() != item.Checked) a->setChecked(item.Checked);
  if (a->isEnabled() != item.Enabled) a->setEnabled(item.Enabled);
}

// ---- timer ----

QTimer* TimerBinding::Make(BindingHost& host, const ControlRecord& r, QObject* owner) {
  auto* timer = new QTimer(owner);
  timer->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % late
  const ControlRef ref = r.Ref;
  QObject::connect(timer, &QTimer::timeout, timer,
                   [&host, ref] { host.Send([&](Window& w) { w.Tick(ref); }); });
  return timer;
}

void TimerBinding::Render(BindingHost&, const ControlRecord& r, const Timer& t) {
  QTimer* timer = r.Timer;
  if (!timer) return;
  if (timer->interval() != t.Interval) timer->setInterval(t.Interval);
  if (timer->isActive() != t.Enabled) {
    if (t.Enabled)
      timer->start();
    else
      timer->stop();
  }
}

}  // namespace zelmo::ui
