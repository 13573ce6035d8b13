// Memory of the desktop drill over a long run: the real Qt windows on the
// offscreen platform, a right answer to every task (a new run where one
// ends), the heap in use and the anonymous memory read after 100 tasks and
// at the end. A view that keeps something per task grows between the two.
// Usage: zelmo_drill_memory [tasks]   (default 10000)
#include <malloc.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "DrillBench.hpp"
#include "PortRecorder.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"
#include "shared/Random.hpp"
#include "shared/Text.hpp"
#include "shell/ShellWindows.hpp"

namespace {

using namespace zelmo;

struct Memory {
  double heapKiB, anonKiB;
};

Memory Now() {
  Memory m{static_cast<double>(mallinfo2().uordblks) / 1024.0, 0};
  std::ifstream rollup("/proc/self/smaps_rollup");
  for (std::string line; std::getline(rollup, line);)
    if (line.rfind("Anonymous:", 0) == 0) m.anonKiB = std::atof(line.c_str() + 10);
  return m;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const long tasks = argc > 1 ? std::max(2000L, std::atol(argv[1])) : 10000;
  QApplication application(argc, argv);
  test::PortRecorder port;
  ClockSeededSource random(2026);
  App app(port, random);
  DrillWindow& drill = bench::OpenDrill(port, app);

  Memory at100{}, at1000{};
  long runs = 0;
  bool running = false;
  for (long done = 0; done < tasks;) {
    if (!running) {
      port.Dispatch([&] { drill.Click({"Command1"}); });
      ++runs;
      running = true;
      port.messages.clear();
      port.titles.clear();
    }
    const int shown = drill.State().TaskCount;
    const std::string expected = drill.ExpectedText();
    // Typed into the box with the focus, as a learner types, then Enter.
    QWidget* box = port.View(WindowId::Zelmo08d1)->focusWidget();
    if (!box) {
      std::fprintf(stderr, "no answer box has the focus\n");
      return 1;
    }
    const QString typed = ui::ToQString(expected);
    const QString has =
        qobject_cast<QTextEdit*>(box) ? qobject_cast<QTextEdit*>(box)->toPlainText() : QString();
    if (!typed.startsWith(has)) {
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_Backspace);
    }
    for (QChar c : typed.startsWith(has) ? typed.mid(has.size()) : typed) {
      // A Hungarian letter by the key that types it.
      for (const KeyPair& p : HungarianKeyPairs())
        if (c.unicode() == p.Letter) c = QChar(p.Typed);
      const int key = c.isLetterOrNumber() || c.isPunct() || c.isSpace() ? c.toUpper().unicode()
                                                                         : int{Qt::Key_unknown};
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &release);
    }
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    if (drill.State().TaskCount <= shown) running = false;  // the run is over
    if (++done == 100 || done == 1000) {
      malloc_trim(0);
      (done == 100 ? at100 : at1000) = Now();
    }
  }
  malloc_trim(0);
  const Memory end = Now();
  std::printf("drill, %ld tasks in %ld runs (Qt views, offscreen)\n", tasks, runs);
  std::printf("  after 100 tasks: heap in use %.0f KiB, anonymous %.0f KiB\n", at100.heapKiB,
              at100.anonKiB);
  std::printf("  after 1000 tasks: heap in use %.0f KiB, anonymous %.0f KiB\n", at1000.heapKiB,
              at1000.anonKiB);
  std::printf("  after %ld tasks: heap in use %.0f KiB, anonymous %.0f KiB\n", tasks, end.heapKiB,
              end.anonKiB);
  std::printf("  growth: %.1f bytes a task in the heap from task 100, %.1f from task 1000\n",
              (end.heapKiB - at100.heapKiB) * 1024.0 / static_cast<double>(tasks - 100),
              (end.heapKiB - at1000.heapKiB) * 1024.0 / static_cast<double>(tasks - 1000));
  return 0;
}
