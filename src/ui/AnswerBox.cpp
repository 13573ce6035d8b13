#include "AnswerBox.hpp"

#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>
#include <QMimeData>
#include <QTextDocument>
#include <QTextOption>

#include "Style.hpp"
#include "shared/Text.hpp"

namespace zelmo::ui {

QString ProgramText(const QString& typed) {
  return ToQString(FoldTypedText(ToStd(typed.normalized(QString::NormalizationForm_C))));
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
  folded.setCommitString(ProgramText(event->commitString()), event->replacementStart(),
                         event->replacementLength());
  QTextEdit::inputMethodEvent(&folded);
}

bool AnswerBox::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText();
}

void AnswerBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText() || isReadOnly()) return;
  insertPlainText(ProgramText(source->text()));
}

}  // namespace zelmo::ui
