// Writes the place and size of every control of every window of the desktop
// view as JSON (to the file given on the command line, or to stdout), in
// pixels relative to the window's client area. The browser tests compare the
// page with it. Runs on the offscreen platform.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "PortRecorder.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "shared/Random.hpp"
#include "program/App.hpp"

namespace {

using namespace zelmo;

QJsonArray Rect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QJsonObject WindowGeometry(ui::QtUiPort& port, App& app, WindowId id) {
  Window* window = app.Find(id);
  const WindowLayout& layout = window->Layout();
  QJsonObject out;
  if (layout.Maximised) {
    out["maximised"] = true;
    out["controls"] = QJsonObject();
    return out;
  }
  ui::FormView* view = port.View(id);
  auto* canvas = view->findChild<QWidget*>(QStringLiteral("canvas"));
  out["client"] = Rect(QRect(QPoint(0, 0), canvas->size()));
  QJsonObject controls;
  for (const ControlLayout& c : layout.Controls) {
    if (c.SourceOnly || c.Kind == ControlKind::Timer) continue;
    QWidget* w = view->Control(c.Ref);
    if (!w) continue;
    controls[ui::FormView::ControlName(c.Ref)] =
        Rect(QRect(w->mapTo(canvas, QPoint(0, 0)), w->size()));
  }
  out["controls"] = controls;
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ui::InstallFontSubstitutes();

  test::PortRecorder port;
  ClockSeededSource random(2026);
  App app(port, random);
  port.Attach(app);
  QJsonObject all;
  auto take = [&](WindowId id) {
    all[QString::fromStdString(app.Find(id)->Layout().Name)] = WindowGeometry(port, app, id);
  };
  port.Dispatch([&] { app.Start(); });
  take(WindowId::Sobre);
  port.Dispatch([&] { app.Find(WindowId::Sobre)->Tick({"Timer1"}); });  // the main menu
  take(WindowId::Alap);
  take(WindowId::Hatter);
  for (WindowId id : {WindowId::Zelmo08d1, WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    port.Dispatch([&] { app.Show(id); });
    take(id);
  }

  const QByteArray json = QJsonDocument(all).toJson(QJsonDocument::Indented);
  if (argc > 1) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) {
      std::fprintf(stderr, "zelmo_geometry: cannot write %s\n", argv[1]);
      return 1;
    }
  } else {
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
  }
  return 0;
}
