#pragma once

#include <QBackingStore>
#include <QWindow>

#include "shared/Window.hpp"

namespace zelmo {
class App;
}

namespace zelmo::ui {

class QtUiPort;

// A window without controls (the backdrop): one colour, its caption and
// icon. On X the server fills it; elsewhere it paints only what was exposed,
// strip by strip through a buffer a few rows high, so a full-screen window
// costs no full-screen image.
class BackdropView final : public QWindow {
 public:
  BackdropView(QtUiPort& port, App& app, zelmo::Window& window);

  WindowId Id() const { return id_; }
  void Render();
  void Detach() { window_ = nullptr; }

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Paint(const QRegion& region);
  bool FilledByServer();

  QtUiPort& port_;
  App& app_;
  zelmo::Window* window_;
  WindowId id_;
  QColor color_;
  QBackingStore store_;
  bool serverFills_ = false;
};

}  // namespace zelmo::ui
