#pragma once

#include <QTextEdit>
#include <functional>

#include "shared/Input.hpp"

namespace zelmo::ui {

// A text box of a window. It keeps no rule about text: what the learner
// does to it is handed on, and the box shows what the core makes of it.
// A key with a character calls `onTyped`; pasted, dropped or composed text
// calls `onInserted`; Enter calls `onEnter` and inserts nothing. Other keys
// (deleting, moving, undo) work on the box itself, and the view reports the
// text they leave. Positions are in characters as shown (Input.hpp).
class AnswerBox final : public QTextEdit {
 public:
  explicit AnswerBox(QWidget* parent = nullptr);

  std::function<void(char32_t, Selection)> onTyped;
  std::function<void(QStringView, Selection)> onInserted;
  std::function<void()> onEnter;

  void setAlignment(Qt::Alignment alignment);
  // Scrolled to the top, caret at the start, nothing selected.
  void Reset();
  // The selection, or the caret, in characters as shown.
  Selection CurrentSelection() const;
  // Characters as shown before UTF-16 position `units` of the box's text.
  int ShownPosition(int units) const;
  // Shows the text as `text`, changing only the part that differs (the
  // rest keeps its layout, scroll position and undo history).
  void ShowText(const QString& text);
  // A box only a line high: it scrolls sideways instead of wrapping, and
  // up and down by whole lines.
  void setOneLineHigh(bool oneLine);
  // Puts the caret at a position in characters as shown, or at the end,
  // and scrolls it into view by whole lines.
  void PlaceCaret(int position, bool atEnd);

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
  bool oneLineHigh_ = false;
  void SnapToLine();
};

}  // namespace zelmo::ui
