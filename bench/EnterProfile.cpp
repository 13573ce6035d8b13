// Enter on a right answer in the drill against the one-setText floor (a
// QLineEdit whose Enter sets a QLabel's text once), in one process on a real
// display, without timing by the X server: each Enter is sent to the focused
// box and the event loop runs until its repaint is done. Prints the CPU time
// of each side (median, inter-quartile range); under callgrind, collect with
// --toggle-collect='*TimedEnter<1>*' (the drill) or '*TimedEnter<2>*' (the
// floor) for instruction counts
// (ZELMO_DRAIN_MS=150 gives the slower run time to repaint). ZELMO_WARMUP=N
// first runs N rounds untimed: every picture a task shows drawn once, the
// glyphs cached, the record box full, as in a drill some minutes old; with
// N at least a run's length, no Enter that ends a run is collected either.
// Usage: zelmo_enter_profile [rounds]   (on an X display, default 50)
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "Clock.hpp"
#include "DrillBench.hpp"
#include "Stats.hpp"
#include "Style.hpp"
#include "shared/Random.hpp"

namespace {

using namespace zelmo;

// Runs the event loop for `ms`: long enough for the repaint the Enter
// requested (the platform's update timer) to be done.
void Drain(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

int drainMs = 30;
// Rounds run untimed before the measured ones (ZELMO_WARMUP).
bool warming = false;
// Which side runs (also keeps the compiler from folding the two into one).
volatile int side = 0;
// ZELMO_MARK=1: a failing write(-1, ...) before and after each timed Enter,
// to find its system calls in an strace.
const bool mark = std::getenv("ZELMO_MARK") != nullptr;

constexpr int kDrill = 1, kFloor = 2;

// An Enter of the warm-up, outside the functions collected.
[[gnu::noinline]] void UntimedEnter(QWidget* box) {
  QTest::keyClick(box, Qt::Key_Return);
  Drain(drainMs);
}

// One Enter to the end of its repaint; its own function for each side, to
// collect under callgrind (TimedEnter<1>: the drill, TimedEnter<2>: the floor).
template <int Side>
[[gnu::noinline]] void TimedEnter(QWidget* box) {
  side = Side;
  if (mark) (void)!write(-1, Side == kDrill ? "drill{" : "floor{", 6);
  QTest::keyClick(box, Qt::Key_Return);
  Drain(drainMs);
  if (mark) (void)!write(-1, "}", 1);
}

// ZELMO_PAINTS=1: every widget painted, moved, resized or asked to lay out
// again during a drill Enter, on standard error.
class PaintLog final : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (side == kDrill && (e->type() == QEvent::Paint || e->type() == QEvent::LayoutRequest ||
                           e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
      const QRect r = e->type() == QEvent::Paint ? static_cast<QPaintEvent*>(e)->rect() : QRect();
      std::fprintf(stderr, "%d %s %s (%d,%d %dx%d)\n", int(e->type()), o->metaObject()->className(),
                   qPrintable(o->objectName()), r.x(), r.y(), r.width(), r.height());
    }
    return false;
  }
};

double Cpu() { return bench::ClockMs(CLOCK_PROCESS_CPUTIME_ID); }
double ThreadCpu() { return bench::ClockMs(CLOCK_THREAD_CPUTIME_ID); }
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// What one side's Enter cost beyond the CPU of the process: the main
// thread's part of it and the page faults.
struct Extra {
  std::vector<double> threadMs;
  std::vector<double> faults;
  double t0 = 0;
  long f0 = 0;
  void Start() {
    t0 = ThreadCpu();
    f0 = MinorFaults();
  }
  void Stop() {
    threadMs.push_back(ThreadCpu() - t0);
    faults.push_back(static_cast<double>(MinorFaults() - f0));
  }
};
}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  if (const char* ms = std::getenv("ZELMO_DRAIN_MS")) drainMs = std::max(5, std::atoi(ms));
  const char* warmupText = std::getenv("ZELMO_WARMUP");
  const int warmup = warmupText ? std::max(0, std::atoi(warmupText)) : 0;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zelmo"));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setCursorFlashTime(0);
  PaintLog paintLog;
  if (std::getenv("ZELMO_PAINTS")) application.installEventFilter(&paintLog);
  test::PortRecorder port;
  ClockSeededSource random(12345);
  App app(port, random);
  DrillWindow& drill = bench::OpenDrill(port, app);
  port.Dispatch([&] { drill.Click({"Command1"}); });
  Drain(200);
  bench::EnterFloor floor;
  QLineEdit* edit = floor.edit;
  Drain(200);

  std::vector<double> drillMs, floorMs;
  Extra drillExtra, floorExtra;
  QWidget* drillWindow = port.View(WindowId::Zelmo08d1)->window();
  int runLength = -1;  // tasks in a run, once one has ended
  for (int r = 0; r < warmup + rounds;) {
    warming = r < warmup;
    auto* box = qobject_cast<QTextEdit*>(port.View(WindowId::Zelmo08d1)->Control({"Text1"}));
    if (!box) throw std::runtime_error("the drill has no answer box");
    drillWindow->activateWindow();
    box->setPlainText(ui::ToWidgetText(drill.ExpectedText()));
    box->setFocus();
    Drain(drainMs);
    const int shown = drill.State().TaskCount;
    drillExtra.Start();
    const double d0 = Cpu();
    // An Enter known to end the run is not collected either.
    if (warming || shown == runLength)
      UntimedEnter(box);
    else
      TimedEnter<kDrill>(box);
    const double d = Cpu() - d0;
    drillExtra.Stop();
    side = 0;
    if (drill.State().TaskCount <= shown) {  // the run ended: a new one, not timed
      runLength = shown;
      drillExtra.threadMs.pop_back();
      drillExtra.faults.pop_back();
      port.Dispatch([&] { drill.Click({"Command1"}); });
      port.messages.clear();
      Drain(drainMs);
      continue;
    }
    floor.window.activateWindow();
    edit->setText(QStringLiteral("adott"));
    edit->setFocus();
    Drain(drainMs);
    floorExtra.Start();
    const double f0 = Cpu();
    if (warming)
      UntimedEnter(edit);
    else
      TimedEnter<kFloor>(edit);
    const double f = Cpu() - f0;
    floorExtra.Stop();
    if (warming) {
      for (Extra* e : {&drillExtra, &floorExtra}) {
        e->threadMs.pop_back();
        e->faults.pop_back();
      }
    } else {
      floorMs.push_back(f);
      drillMs.push_back(d);
    }
    ++r;
  }
  const bench::Stat dr = bench::Summary(drillMs), fl = bench::Summary(floorMs);
  const bench::Stat ratio = bench::Summary(bench::Ratios(drillMs, floorMs));
  std::printf("Enter to the end of its repaint, CPU, %d rounds: median (inter-quartile range)\n",
              rounds);
  std::printf("  drill, right answer       %6.3f ms (%.3f-%.3f)\n", dr.median, dr.lo, dr.hi);
  std::printf("  QLineEdit + QLabel floor  %6.3f ms (%.3f-%.3f)\n", fl.median, fl.lo, fl.hi);
  std::printf("  drill / floor             %6.2fx (%.2f-%.2f)\n", ratio.median, ratio.lo, ratio.hi);
  const bench::Stat dt = bench::Summary(drillExtra.threadMs),
                    ft = bench::Summary(floorExtra.threadMs);
  std::printf("of it on the main thread: drill %.3f ms (%.3f-%.3f), floor %.3f ms (%.3f-%.3f)\n",
              dt.median, dt.lo, dt.hi, ft.median, ft.lo, ft.hi);
  const bench::Stat df = bench::Summary(drillExtra.faults), ff = bench::Summary(floorExtra.faults);
  std::printf("page faults an Enter: drill %.0f (%.0f-%.0f), floor %.0f (%.0f-%.0f)\n", df.median,
              df.lo, df.hi, ff.median, ff.lo, ff.hi);
  return 0;
}
