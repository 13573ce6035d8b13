// The floor of a Qt Widgets program: one QApplication showing one QWidget.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("zelmo minimal qt"));
  window.resize(400, 300);
  window.show();
  return QApplication::exec();
}
