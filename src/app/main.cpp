#include <QApplication>
#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

#include "DefaultLesson.hpp"
#include "LessonFile.hpp"
#include "PlatformChoice.hpp"
#include "QtUiPort.hpp"
#include "SpellCheck.hpp"
#include "Style.hpp"
#include "SystemProbe.hpp"
#include "shared/Random.hpp"
#include "program/App.hpp"

namespace {

const char kNoDisplay[] = "zelmo: no display to open a window on (is DISPLAY set?)";
const char kRetries[] = "ZELMO_DISPLAY_RETRIES";
char** startArguments = nullptr;

struct HeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};
QList<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

// While Qt opens the display: a failure ends in one line, never in Qt's abort.
// A connection the server refused at once is tried again in a fresh process,
// twice at most; what Qt says meanwhile is held and shown only if it starts.
void WhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held.append({type, QByteArray(context.category ? context.category : ""), text});
    return;
  }
  const char* tried = std::getenv(kRetries);
  const int retries = tried ? std::atoi(tried) : 0;
  if (retries < 2 && startArguments) {
    ::setenv(kRetries, std::to_string(retries + 1).c_str(), 1);
    ::execv("/proc/self/exe", startArguments);
  }
  std::fprintf(stderr, "%s\n", kNoDisplay);
  std::fflush(stderr);
  ::_exit(1);
}

void Connected() {
  qInstallMessageHandler(qtHandler);
  ::unsetenv(kRetries);
  for (const HeldMessage& m : std::as_const(held)) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.Category.constData());
    qtHandler(m.Type, context, m.Text);
  }
  held.clear();
}

}  // namespace

int main(int argc, char* argv[]) {
  startArguments = argv;
  // A teacher's check of a lesson file needs no display.
  if (argc >= 2 && std::strcmp(argv[1], "--check-lesson") == 0) {
    if (argc != 3) {
      std::fprintf(stderr, "usage: zelmo --check-lesson FILE\n");
      return 2;
    }
    return zelmo::lesson::CheckLessonFile(argv[2], std::cout, zelmo::SpellingWarnings);
  }
  // Another lesson than the built-in one: refused, as the checker would, before
  // any window opens.
  std::optional<zelmo::lesson::Lesson> lesson;
  if (argc >= 2 && std::strcmp(argv[1], "--lesson") == 0) {
    if (argc < 3) {
      std::fprintf(stderr, "usage: zelmo --lesson FILE\n");
      return 2;
    }
    lesson = zelmo::lesson::OpenLessonFile(argv[2], std::cerr);
    if (!lesson) return 1;
  }
  // Qt aborts on a platform it cannot open, so the program chooses first.
  const zelmo::PlatformChoice platform =
      zelmo::ChoosePlatform(zelmo::SystemEnvironment(), zelmo::SystemProbe());
  if (!platform.Notice.empty()) std::fprintf(stderr, "%s\n", platform.Notice.c_str());
  if (platform.Platform.empty()) return 1;
  ::setenv("QT_QPA_PLATFORM", platform.Platform.c_str(), 1);
  qtHandler = qInstallMessageHandler(WhileConnecting);
  QApplication application(argc, argv);
  Connected();
  zelmo::ReleaseProbeConnection();
  QApplication::setApplicationName(QStringLiteral("zelmo"));
  // No display name: the platform would append it to every window title.
  QApplication::setQuitOnLastWindowClosed(false);
  zelmo::ui::InstallStyle();
  zelmo::ui::InstallFontSubstitutes();

  zelmo::ClockSeededSource random;
  zelmo::ui::QtUiPort port;
  zelmo::App app(port, random, lesson ? *lesson : zelmo::lesson::DefaultLesson());
  port.Attach(app);
  port.Dispatch([&] { app.Start(); });
  return QApplication::exec();
}
