// Renders the program icon at one size into a PNG:
//   zelmo_icon_png <size> <out.png>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>

#include "PictureStore.hpp"

// Turns the size argument into a square pixmap from the picture store and saves it; exit code 2
// means bad arguments, 1 a picture that could not be made or written.
int main(int argc, char** argv) {
  // Must come before QGuiApplication, which reads the variable; offscreen needs no display, and a
  // non-empty value is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  bool ok = false;
  const int size = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 0;
  if (!ok || size <= 0) {
    QTextStream(stderr) << "usage: zelmo_icon_png <size> <out.png>\n";
    return 2;
  }
  const QPixmap pixmap = zelmo::ui::PictureStore::Instance().Pixmap(zelmo::PictureId::ProgramIcon,
                                                                    1.0, QSize(size, size));
  if (pixmap.isNull() || pixmap.size() != QSize(size, size) ||
      !pixmap.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    QTextStream(stderr) << "zelmo_icon_png: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
