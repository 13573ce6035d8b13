#include "BackdropView.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>

#include "PictureStore.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "program/App.hpp"

namespace zelmo::ui {
namespace {
constexpr int kStripRows = 128;
}

BackdropView::BackdropView(QtUiPort& port, App& app, zelmo::Window& window)
    : port_(port),
      app_(app),
      window_(&window),
      id_(window.Id()),
      color_(ToQColor(window.Layout().BackColor)),
      store_(this) {
  setObjectName(ToQString(window.Layout().Name));
  setIcon(PictureStore::Instance().Icon(PictureId::ProgramIcon));
  const QScreen* screen = QGuiApplication::primaryScreen();
  setGeometry(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
  setWindowState(Qt::WindowMaximized);
}

void BackdropView::Render() {
  if (!window_) return;
  const QString caption = ToQString(window_->Props().Caption);
  if (title() != caption) setTitle(caption);
}

// The platform follows each expose with a paint event for the exposed region.
void BackdropView::exposeEvent(QExposeEvent*) {}

void BackdropView::paintEvent(QPaintEvent* event) {
  if (isExposed()) Paint(event->region() & QRect(QPoint(0, 0), size()));
}

void BackdropView::Paint(const QRegion& region) {
  if (store_.size().width() < width()) store_.resize(QSize(width(), kStripRows));
  for (const QRect& r : region) {
    for (int y = r.top(); y <= r.bottom(); y += kStripRows) {
      const QRect strip(0, 0, r.width(), std::min(kStripRows, r.bottom() + 1 - y));
      store_.beginPaint(strip);
      QPainter painter(store_.paintDevice());
      painter.fillRect(strip, color_);
      painter.end();
      store_.endPaint();
      // The strip holds the window's pixels from (r.x, y) on.
      store_.flush(strip.translated(r.left(), y), this, QPoint(-r.left(), -y));
    }
  }
}

bool BackdropView::event(QEvent* event) {
  if (event->type() == QEvent::Close && window_) {
    event->ignore();
    const WindowId id = id_;
    port_.Dispatch([&] { app_.CloseRequested(id); });
    return true;
  }
  return QWindow::event(event);
}

}  // namespace zelmo::ui
