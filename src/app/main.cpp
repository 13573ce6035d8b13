#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "QtUiPort.hpp"
#include "Style.hpp"
#include "shared/Random.hpp"
#include "program/App.hpp"

namespace {

// Whether a local X server answers on DISPLAY (":N" or ":N.S").
bool LocalXServerAnswers(const std::string& display) {
  if (display.empty() || display.front() != ':') return true;  // remote: let Qt try
  const std::string number = display.substr(1, display.find('.') - 1);
  const std::string path = "/tmp/.X11-unix/X" + number;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

bool HaveDisplay() {
  auto env = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  if (!env("QT_QPA_PLATFORM").empty() || !env("WAYLAND_DISPLAY").empty()) return true;
  const std::string display = env("DISPLAY");
  return !display.empty() && LocalXServerAnswers(display);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HaveDisplay()) {
    std::fprintf(stderr, "zelmo: no display to open a window on (is DISPLAY set?)\n");
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zelmo"));
  // No display name: the platform would append it to every window title.
  QApplication::setQuitOnLastWindowClosed(false);
  zelmo::ui::InstallFontSubstitutes();

  zelmo::ClockSeededSource random;
  zelmo::ui::QtUiPort port;
  zelmo::App app(port, random);
  port.Attach(app);
  port.Dispatch([&] { app.Start(); });
  return QApplication::exec();
}
