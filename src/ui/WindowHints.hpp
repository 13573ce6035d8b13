#pragma once

class QWidget;

namespace zelmo::ui {

// What a window manager may offer on a window's frame.
enum class FrameType {
  AsQtSets,  // the type Qt gives the window (a dialog's, say)
  Normal,
  Splash,  // a start-up window: no frame buttons at all
};

struct FrameHints {
  FrameType Type = FrameType::AsQtSets;
  bool Closable = true;    // a close button (and the window menu)
  bool Resizable = false;  // resizing, minimise and maximise
};

// Writes the hints on the window's X window (Motif hints and the window type), where the platform
// is X11. Qt writes its own hints whenever the window is created or its flags change, so this runs
// after each.
void ApplyFrameHints(QWidget* window, const FrameHints& hints);

// Keeps a window above all others or not, without hiding, moving or
// recreating it: the program's one platform call.
void ApplyTopmost(QWidget* window, bool topmost, const FrameHints& hints);

}  // namespace zelmo::ui
