// A floor for the first painted pixels: one QApplication showing a window
// with one line of text, so the first paint loads a font and lays out text.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("Zelmo: magyar gyakorló feladatok"));
  window.setWindowTitle(QStringLiteral("zelmo label qt"));
  window.setAlignment(Qt::AlignCenter);
  window.resize(400, 300);
  window.show();
  return QApplication::exec();
}
