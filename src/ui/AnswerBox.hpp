#pragma once

#include <QTextEdit>
#include <functional>

namespace zelmo::ui {

// A text box of a window. Typed characters go through `keyFilter` (the
// window's key press handler) before the box inserts them; Enter calls
// `onEnter` and inserts nothing; pasted and composed text arrives in NFC with
// the program's letters. A key the filter turns into 0 is refused. Pasted or
// composed text past the box's maximum length is cut, and `onRefused` called.
class AnswerBox final : public QTextEdit {
 public:
  explicit AnswerBox(QWidget* parent = nullptr);

  std::function<void(char16_t&)> keyFilter;
  std::function<void()> onEnter;
  std::function<void()> onRefused;

  void setAlignment(Qt::Alignment alignment);
  // Scrolled to the top, caret at the start, nothing selected.
  void Reset();
  // Characters as the core counts them, a line break two.
  void setMaxLength(int characters) { maxLength_ = characters; }
  int maxLength() const { return maxLength_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  // What of `text` fits in place of the selection; calls onRefused if not all.
  QString Fitting(const QString& text);

  // The caret the got-focus handler left, while the click that gave the
  // focus is still to be handled.
  int caretOnFocus_ = -1;
  int maxLength_ = 0;
};

// Text from the keyboard or the clipboard, as the program holds it: NFC, the
// program's letters, and no invisible format characters (such as a byte
// order mark), so that what the box shows is what is judged.
QString ProgramText(const QString& typed);

// Length of widget text as the core counts it (a line break is CR LF there),
// and the longest start of it no longer than `limit`, by the same count.
qsizetype CoreLength(QStringView text);
QString CoreLengthPrefix(const QString& text, qsizetype limit);

}  // namespace zelmo::ui
