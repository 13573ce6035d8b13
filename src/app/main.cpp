#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "PlatformChoice.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "SystemProbe.hpp"
#include "shared/Random.hpp"
#include "program/App.hpp"

int main(int argc, char* argv[]) {
  // Qt aborts on a platform it cannot open, so the program chooses first.
  const zelmo::PlatformChoice platform =
      zelmo::ChoosePlatform(zelmo::SystemEnvironment(), zelmo::SystemProbe());
  if (!platform.Notice.empty()) std::fprintf(stderr, "%s\n", platform.Notice.c_str());
  if (platform.Platform.empty()) return 1;
  ::setenv("QT_QPA_PLATFORM", platform.Platform.c_str(), 1);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zelmo"));
  // No display name: the platform would append it to every window title.
  QApplication::setQuitOnLastWindowClosed(false);
  zelmo::ui::InstallStyle();
  zelmo::ui::InstallFontSubstitutes();

  zelmo::ClockSeededSource random;
  zelmo::ui::QtUiPort port;
  zelmo::App app(port, random);
  port.Attach(app);
  port.Dispatch([&] { app.Start(); });
  return QApplication::exec();
}
