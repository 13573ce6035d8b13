#include "AnswerBox.hpp"

#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>
#include <QMimeData>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <utility>

#include "Style.hpp"
#include "shared/Text.hpp"

namespace zelmo::ui {

QString ProgramText(const QString& typed) {
  QString visible = typed;
  visible.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
  return ToQString(FoldTypedText(ToStd(visible.normalized(QString::NormalizationForm_C))));
}

namespace {

// Units and core characters of the character that starts at `i`.
std::pair<qsizetype, qsizetype> CharacterAt(QStringView text, qsizetype i) {
  const QChar c = text[i];
  if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return {2, 1};
  if (c == QChar('\n') || c == QChar::ParagraphSeparator) return {1, 2};
  return {1, 1};
}

}  // namespace

qsizetype CoreLength(QStringView text) {
  qsizetype length = 0;
  for (qsizetype i = 0; i < text.size();) {
    const auto [units, characters] = CharacterAt(text, i);
    i += units;
    length += characters;
  }
  return length;
}

QString CoreLengthPrefix(const QString& text, qsizetype limit) {
  qsizetype length = 0, i = 0;
  while (i < text.size()) {
    const auto [units, characters] = CharacterAt(text, i);
    if (length + characters > limit) break;
    i += units;
    length += characters;
  }
  return text.left(i);
}

QString AnswerBox::Fitting(const QString& text) {
  if (maxLength_ <= 0) return text;
  const QTextCursor cursor = textCursor();
  const qsizetype kept = CoreLength(toPlainText()) - CoreLength(cursor.selectedText());
  const qsizetype room = std::max<qsizetype>(0, maxLength_ - kept);
  // Cut before the text is normalised: a huge paste is never handled whole.
  QString fitting = CoreLengthPrefix(text, room);
  bool cut = fitting.size() < text.size();
  fitting = ProgramText(fitting);
  if (CoreLength(fitting) > room) {  // normalising can lengthen a text
    fitting = CoreLengthPrefix(fitting, room);
    cut = true;
  }
  if (cut && onRefused) onRefused();
  return fitting;
}

AnswerBox::AnswerBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::WidgetWidth);
  document()->setDocumentMargin(1);
}

void AnswerBox::setAlignment(Qt::Alignment alignment) {
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(alignment);
  document()->setDefaultTextOption(option);
}

void AnswerBox::Reset() {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

void AnswerBox::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);  // the got-focus handler runs in here
  caretOnFocus_ = event->reason() == Qt::MouseFocusReason ? textCursor().position() : -1;
}

// A click that gives the box the focus leaves the caret where the got-focus
// handler put it (at the end), not under the pointer.
void AnswerBox::mousePressEvent(QMouseEvent* event) {
  const int caret = std::exchange(caretOnFocus_, -1);
  QTextEdit::mousePressEvent(event);
  if (caret < 0 || event->button() != Qt::LeftButton) return;
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::min(caret, static_cast<int>(document()->characterCount()) - 1));
  setTextCursor(cursor);
}

void AnswerBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (onEnter) onEnter();
    event->accept();
    return;
  }
  const QString text = event->text();
  const bool plainCharacter = text.size() == 1 && text.at(0).isPrint() &&
                              !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  if (!plainCharacter || isReadOnly()) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  char16_t code = text.at(0).unicode();
  if (keyFilter) keyFilter(code);
  if (code == 0) {  // refused
    event->accept();
    return;
  }
  code = FoldTypedLetter(code);
  if (code == text.at(0).unicode()) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent mapped(event->type(), event->key(), event->modifiers(), QString(QChar(code)),
                   event->isAutoRepeat(), static_cast<quint16>(event->count()));
  QTextEdit::keyPressEvent(&mapped);
  event->setAccepted(mapped.isAccepted());
}

void AnswerBox::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty()) {
    QTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent folded(event->preeditString(), event->attributes());
  folded.setCommitString(Fitting(event->commitString()), event->replacementStart(),
                         event->replacementLength());
  QTextEdit::inputMethodEvent(&folded);
}

bool AnswerBox::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void AnswerBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText() || isReadOnly()) return;
  const QString text = Fitting(source->text());
  if (!text.isEmpty()) insertPlainText(text);
}

}  // namespace zelmo::ui
