#pragma once

#include <QTextEdit>
#include <functional>

namespace zelmo::ui {

// A text box of a window. Typed characters go through `keyFilter` (the
// window's key press handler) before the box inserts them; Enter calls
// `onEnter` and inserts nothing; pasted and composed text arrives in NFC with
// the program's letters.
class AnswerBox final : public QTextEdit {
 public:
  explicit AnswerBox(QWidget* parent = nullptr);

  std::function<void(char16_t&)> keyFilter;
  std::function<void()> onEnter;

  void setAlignment(Qt::Alignment alignment);
  // Scrolled to the top, caret at the start, nothing selected.
  void Reset();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  // The caret the got-focus handler left, while the click that gave the
  // focus is still to be handled.
  int caretOnFocus_ = -1;
};

// Text from the keyboard or the clipboard, as the program holds it.
QString ProgramText(const QString& typed);

}  // namespace zelmo::ui
