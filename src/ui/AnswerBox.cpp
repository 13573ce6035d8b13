#include "AnswerBox.hpp"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace zelmo::ui {

AnswerBox::AnswerBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::WidgetWidth);
  document()->setDocumentMargin(1);
  connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
    if (oneLineHigh_) QTimer::singleShot(0, this, &AnswerBox::SnapToLine);
  });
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

int AnswerBox::ShownPosition(int units) const {
  const QString text = toPlainText();
  int shown = 0;
  for (qsizetype i = 0; i < std::min<qsizetype>(units, text.size()); ++i)
    if (!text.at(i).isLowSurrogate()) ++shown;
  return shown;
}

Selection AnswerBox::CurrentSelection() const {
  const QTextCursor cursor = textCursor();
  return {ShownPosition(cursor.selectionStart()), ShownPosition(cursor.selectionEnd())};
}

void AnswerBox::ShowText(const QString& text) {
  const QString shown = toPlainText();
  if (shown == text) return;
  if (shown.isEmpty() || text.isEmpty()) {
    if (text.isEmpty())
      clear();
    else
      setPlainText(text);
    return;
  }
  qsizetype head = 0;
  const qsizetype common = std::min(shown.size(), text.size());
  while (head < common && shown.at(head) == text.at(head)) ++head;
  if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
  qsizetype tail = 0;
  while (tail < common - head &&
         shown.at(shown.size() - 1 - tail) == text.at(text.size() - 1 - tail))
    ++tail;
  if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) --tail;
  QTextCursor cursor(document());
  cursor.setPosition(static_cast<int>(head));
  cursor.setPosition(static_cast<int>(shown.size() - tail), QTextCursor::KeepAnchor);
  cursor.insertText(text.mid(head, text.size() - head - tail));
}

void AnswerBox::PlaceCaret(int position, bool atEnd) {
  QTextCursor cursor = textCursor();
  if (atEnd) {
    cursor.movePosition(QTextCursor::End);
  } else {
    const QString plain = toPlainText();
    qsizetype units = 0;
    for (int n = 0; n < position && units < plain.size(); ++n)
      units += plain.at(units).isHighSurrogate() ? 2 : 1;
    cursor.setPosition(static_cast<int>(std::min(units, plain.size())));
  }
  // A box with the focus takes the cursor even where it is (its caret shows
  // again); in another one an unmoved cursor is left as it is. Taking it
  // scrolls it into view.
  if (hasFocus() || cursor != textCursor())
    setTextCursor(cursor);
  else
    ensureCursorVisible();
  SnapToLine();
}

void AnswerBox::setOneLineHigh(bool oneLine) {
  oneLineHigh_ = oneLine;
  if (oneLine) setLineWrapMode(QTextEdit::NoWrap);
}

// A box a line high is scrolled by whole lines: it shows the caret's line
// from its top or, when that line is empty, the line above with the word on
// it; never a line cut in half. The text edit scrolls the caret into view
// itself after an edit, so this runs once it has.
void AnswerBox::SnapToLine() {
  if (!oneLineHigh_) return;
  const QTextCursor cursor = textCursor();
  QTextBlock block = cursor.block();
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  layout->blockBoundingRect(block);  // lays the block out
  if (!block.layout() || block.layout()->lineCount() == 0) return;
  QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
  if (!line.isValid()) return;
  if (block.length() <= 1 && line.lineNumber() == 0 && block.previous().isValid()) {
    block = block.previous();
    line = block.layout()->lineAt(block.layout()->lineCount() - 1);
  }
  const qreal top = layout->blockBoundingRect(block).top() + line.y();
  // Room below the last line, so that every line can be scrolled to the top.
  if (QTextFrameFormat f = document()->rootFrame()->frameFormat();
      f.bottomMargin() < viewport()->height()) {
    f.setBottomMargin(viewport()->height());
    document()->rootFrame()->setFrameFormat(f);
  }
  verticalScrollBar()->setValue(static_cast<int>(top));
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
  const bool character = !text.isEmpty() && text.at(0).unicode() >= 0x20 &&
                         text.at(0).unicode() != 0x7F &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  if (!character || isReadOnly() || !onTyped) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  for (char32_t code : text.toUcs4()) onTyped(code, CurrentSelection());
  event->accept();
}

void AnswerBox::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty() || isReadOnly() || !onInserted) {
    QTextEdit::inputMethodEvent(event);
    return;
  }
  Selection where = CurrentSelection();
  if (event->replacementLength() > 0 || event->replacementStart() != 0) {
    const int at = textCursor().position() + event->replacementStart();
    where = {ShownPosition(at), ShownPosition(at + event->replacementLength())};
  }
  QInputMethodEvent rest(event->preeditString(), event->attributes());
  QTextEdit::inputMethodEvent(&rest);
  const QString commit = event->commitString();
  onInserted(commit, where);
}

bool AnswerBox::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void AnswerBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText() || isReadOnly() || !onInserted) return;
  const QString text = source->text();
  onInserted(text, CurrentSelection());
}

}  // namespace zelmo::ui
