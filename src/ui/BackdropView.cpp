#include "BackdropView.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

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

void BackdropView::exposeEvent(QExposeEvent*) {
  if (isExposed()) Paint();
}

void BackdropView::Paint() {
  const int w = width();
  store_.resize(QSize(w, kStripRows));
  for (int y = 0; y < height(); y += kStripRows) {
    const QRect strip(0, 0, w, kStripRows);
    store_.beginPaint(strip);
    QPainter painter(store_.paintDevice());
    painter.fillRect(strip, color_);
    painter.end();
    store_.endPaint();
    // The buffer holds window rows y .. y + kStripRows.
    store_.flush(QRect(0, y, w, kStripRows), this, QPoint(0, -y));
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
