// What the drill's benchmarks share: the program opened at the drill, and the
// floor Enter in the drill is measured against.
#pragma once

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "PortRecorder.hpp"
#include "Style.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"

namespace zelmo::bench {

// Starts the program, with its style and fonts, past its start-up window,
// and opens the drill.
inline DrillWindow& OpenDrill(test::PortRecorder& port, App& app) {
  ui::InstallStyle();
  ui::InstallFontSubstitutes();
  port.Attach(app);
  port.Dispatch([&] { app.Start(); });
  port.Dispatch([&] { app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
  port.Dispatch([&] { app.ShowDrill(1); });
  return *app.Find<DrillWindow>(WindowId::Zelmo08d1);
}

// The floor of Enter: a QLineEdit whose Enter sets a QLabel's text once and
// clears the box, shown at the bottom of the screen, off the drill's boxes.
struct EnterFloor {
  QWidget window;
  QLabel* label = new QLabel(QStringLiteral("Hova mész?"), &window);
  QLineEdit* edit = new QLineEdit(&window);
  int answers = 0;

  EnterFloor() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(edit);
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] {
      label->setText(QStringLiteral("%1. mondat: %2").arg(++answers).arg(edit->text()));
      edit->clear();
    });
    window.resize(300, 60);
    window.move(0, QGuiApplication::primaryScreen()->geometry().height() - 80);
    window.show();
  }
};

}  // namespace zelmo::bench
