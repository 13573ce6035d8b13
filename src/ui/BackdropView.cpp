/*
 * Shows a maximized window of one plain colour and passes its close requests to the core. The
 * constructor decides once who fills it: if FilledByServer succeeds, paint events do nothing,
 * otherwise each one goes to Paint, which sends the exposed area out through a small reused
 * buffer. Render only keeps the title in step with the core's window, and after Detach it does
 * nothing, since window_ is then null.
 */
#include "BackdropView.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <xcb/xcb.h>

#include "PictureStore.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "program/App.hpp"

namespace zelmo::ui {
namespace {
// The most rows painted at once; an exposed area 1000 rows high takes eight strips, the last of
// 104 rows.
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
  // Comes last because winId() in there creates the native window, which should already have its
  // geometry and state; it also needs color_.
  serverFills_ = FilledByServer();
}

namespace {

// The pixel value of `color` in a true-colour visual's masks.
uint32_t PixelFor(QColor color, const xcb_visualtype_t& visual) {
  auto channel = [](int value, uint32_t mask) -> uint32_t {
    // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    // Scales 0..255 to the mask's range: 128 in the mask 0xF800 has shift 11 and max 31, giving 15
    // and so 0x7800.
    return (static_cast<uint32_t>(value) * max / 255u) << shift;
  };
  return channel(color.red(), visual.red_mask) | channel(color.green(), visual.green_mask) |
         channel(color.blue(), visual.blue_mask);
}

}  // namespace

// On X the server fills the window with its colour itself (the window's
// background pixel), wherever it is exposed: no buffer and no painting in
// the program.
bool BackdropView::FilledByServer() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  const auto window = static_cast<xcb_window_t>(winId());
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!attributes) return false;
  const xcb_visualid_t visualId = attributes->visual;
  std::free(attributes);
  for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem;
       xcb_screen_next(&screen))
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
         xcb_depth_next(&depth))
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
           xcb_visualtype_next(&visual)) {
        if (visual.data->visual_id != visualId) continue;
        // In other visual classes a pixel value is not simply colour bits placed by the masks, so
        // the program paints instead.
        if (visual.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR) return false;
        const uint32_t pixel = PixelFor(color_, *visual.data);
        xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXEL, &pixel);
        return true;
      }
  return false;
}

void BackdropView::Render() {
  if (!window_) return;
  const QString caption = ToQString(window_->Props().Caption);
  if (title() != caption) setTitle(caption);
}

// The platform follows each expose with a paint event for the exposed region.
void BackdropView::exposeEvent(QExposeEvent*) {}

void BackdropView::paintEvent(QPaintEvent* event) {
  if (isExposed() && !serverFills_) Paint(event->region() & QRect(QPoint(0, 0), size()));
}

void BackdropView::Paint(const QRegion& region) {
  // Grows in width only; a narrower window goes on using the wider buffer.
  if (store_.size().width() < width()) store_.resize(QSize(width(), kStripRows));
  for (const QRect& r : region) {
    for (int y = r.top(); y <= r.bottom(); y += kStripRows) {
      // bottom() is the last row inside the rectangle, hence the + 1: rows 100 to 399 give strips
      // at 100, 228 and 356, of 128, 128 and 44 rows.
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
    // Ignored so that Qt does not close the window itself; the core is told by id and decides.
    // Once detached, a close event takes QWindow's usual course.
    event->ignore();
    const WindowId id = id_;
    port_.Dispatch([&] { app_.CloseRequested(id); });
    return true;
  }
  return QWindow::event(event);
}

}  // namespace zelmo::ui
