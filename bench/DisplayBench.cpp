// What a learner waits for, through the real program on an X display: the
// input goes in as real X events (XTest), and the time runs until the last
// change of any window's pixels as the X server reports it (Damage, read on a
// connection and thread of their own), once nothing more has changed for
// kQuietMs. Beside each time, the CPU time the program spent on it (the
// process's, less the watching thread's). Timed: every jump at the first
// opening of its window and when reopened, Enter on a right answer in the
// drill against a QLineEdit and a QLabel (one setText), and uncovering 100x100 px of the
// backdrop.
// Each jump runs in a process of its own (the bench started again with
// --jump K), so that a first opening is the first in the program's life.
// Usage: zelmo_display_bench [rounds]     (on an X display, no window manager)
//        zelmo_display_bench --enter N    (only the Enter rows, N rounds)
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "Jumps.hpp"
#include "PortRecorder.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "Clock.hpp"
#include "DrillBench.hpp"
#include "Stats.hpp"
#include "XInput.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Random.hpp"
#include "program/App.hpp"

namespace {

using namespace zelmo;
using bench::ClockMs;
using bench::NowMs;
using bench::Stat;
using bench::Summary;

constexpr double kQuietMs = 150;
constexpr double kTimeoutMs = 5000;

struct Sample {
  double wallMs, cpuMs;
};

class Bench {
 public:
  // Runs the event loop until no window has changed for kQuietMs.
  void Settle() {
    WaitQuiet(NowMs());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Times `give` (which sends X input) to the last repaint it brought.
  Sample Time(const std::function<void()>& give) {
    Settle();
    const double cpu0 = ClockMs(CLOCK_PROCESS_CPUTIME_ID) - damage_.OwnCpuMs();
    const double t0 = NowMs();
    give();
    WaitQuiet(t0);
    const double cpu = ClockMs(CLOCK_PROCESS_CPUTIME_ID) - damage_.OwnCpuMs() - cpu0;
    const double last = damage_.LastDamage();
    if (last <= t0) throw std::runtime_error("nothing was repainted");
    return {last - t0, cpu};
  }

  void MovePointer(QPoint p) { input.Move(p.x(), p.y()); }
  // A click on a widget's centre; the pointer moves there first, outside the timing.
  Sample Click(QWidget* w) {
    if (!w || !w->isVisible()) throw std::runtime_error("no such control on show");
    MovePointer(w->mapToGlobal(w->rect().center()));
    return Time([this] { input.Click(); });
  }
  bench::XInput input;

 private:
  // The event loop runs, sleeping between events, until kQuietMs after the
  // latest damage (or `start`).
  void WaitQuiet(double start) {
    QEventLoop loop;
    QTimer check;
    check.setSingleShot(true);
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      const double now = NowMs();
      const double rest = std::max(start, damage_.LastDamage()) + kQuietMs - now;
      if (rest <= 0 || now - start > kTimeoutMs)
        loop.quit();
      else
        check.start(static_cast<int>(rest) + 1);
    });
    check.start(static_cast<int>(kQuietMs));
    loop.exec();
  }
  bench::DamageClock damage_;
};

// Message boxes would wait for a click: they are left out.
struct Session {
  test::PortRecorder port;
  ClockSeededSource random{12345};
  App app{port, random};
  Bench& bench;
  explicit Session(Bench& b) : bench(b) {
    port.Attach(app);
    port.Dispatch([this] { app.Start(); });
    bench.Settle();
    // Past the splash, unless its own timer has done that already.
    if (Window* splash = app.Find(WindowId::Sobre))
      port.Dispatch([splash] { splash->Tick({"Timer1"}); });
    bench.Settle();
  }
  ~Session() {
    port.Dispatch([this] { app.End(); });
    bench.Settle();
  }
  QWidget* Control(WindowId id, const char* name) {
    ui::FormView* view = port.View(id);
    return view ? view->Control({name}) : nullptr;
  }
  Sample Click(WindowId id, const char* name) { return bench.Click(Control(id, name)); }
  void ToMenu() {
    for (WindowId id : {WindowId::Zelmo08d1, WindowId::Zelmo08d3, WindowId::Zelmo08d4})
      if (port.View(id)) Click(id, "Command3");
  }
};

struct Row {
  std::string name;
  std::vector<Sample> samples;
};

std::vector<double> Column(const Row& row, double Sample::*field) {
  std::vector<double> v;
  for (const Sample& s : row.samples) v.push_back(s.*field);
  return v;
}

void Print(const Row& row) {
  const Stat wall = Summary(Column(row, &Sample::wallMs));
  const Stat cpu = Summary(Column(row, &Sample::cpuMs));
  std::printf("%-36s %7.1f (%5.1f-%5.1f) %7.1f (%5.1f-%5.1f)\n", row.name.c_str(), wall.median,
              wall.lo, wall.hi, cpu.median, cpu.lo, cpu.hi);
}

// One jump in a fresh process, so that its first opening is the first in the
// program's life: "wall cpu" of the first opening, then of the reopening
// once every window has been open.
void OneJump(Bench& bench, const bench::Jump& jump) {
  Session s(bench);
  if (*jump.opener) s.Click(WindowId::Alap, jump.opener);
  const Sample first = s.Click(jump.from, jump.button);
  if (!s.port.View(jump.to)) throw std::runtime_error(std::string(jump.name) + " showed nothing");
  s.ToMenu();
  for (const char* opener : {"AniButton1", "AniButton3", "AniPushButton3"}) {
    s.Click(WindowId::Alap, opener);
    s.ToMenu();
  }
  if (*jump.opener) s.Click(WindowId::Alap, jump.opener);
  const Sample again = s.Click(jump.from, jump.button);
  std::printf("%f %f %f %f\n", first.wallMs, first.cpuMs, again.wallMs, again.cpuMs);
}

void Jumps(int rounds) {
  const std::size_t count = std::size(bench::kJumps);
  std::vector<Row> first(count), again(count);
  for (int r = 0; r < rounds; ++r)
    for (std::size_t k = 0; k < count; ++k) {
      const std::string command =
          "/proc/" + std::to_string(getpid()) + "/exe --jump " + std::to_string(k);
      FILE* out = popen(command.c_str(), "r");
      Sample f{}, a{};
      const bool read =
          out && std::fscanf(out, "%lf %lf %lf %lf", &f.wallMs, &f.cpuMs, &a.wallMs, &a.cpuMs) == 4;
      if (out) pclose(out);
      if (!read) throw std::runtime_error(std::string(bench::kJumps[k].name) + " failed");
      first[k].samples.push_back(f);
      again[k].samples.push_back(a);
    }
  for (std::size_t k = 0; k < count; ++k) {
    first[k].name = std::string(bench::kJumps[k].name) + ", first opening";
    again[k].name = std::string(bench::kJumps[k].name) + ", reopened";
    Print(first[k]);
    Print(again[k]);
  }
}

// Enter on a right answer in the drill (the answer put in the box
// beforehand), taking turns with the floor: a QLineEdit whose Enter clears it
// and sets a QLabel's text once. Each round times both, so the ratio is taken
// round by round.
void Enter(Bench& bench, int rounds) {
  Row drillRow{"drill: Enter, right answer", {}};
  Row floorRow{"QLineEdit + QLabel: Enter, one setText", {}};
  Session s(bench);
  s.Click(WindowId::Alap, "AniButton1");
  s.Click(WindowId::Zelmo08d1, "Command1");
  auto& drill = *s.app.Find<DrillWindow>(WindowId::Zelmo08d1);
  QWidget* drillWindow = s.port.View(WindowId::Zelmo08d1)->window();

  zelmo::bench::EnterFloor floor;
  QLineEdit* edit = floor.edit;
  bench.Settle();

  bool runStarted = true;
  for (int r = 0; r < rounds;) {
    auto* box = qobject_cast<QTextEdit*>(s.Control(WindowId::Zelmo08d1, "Text1"));
    if (!box) throw std::runtime_error("the drill has no answer box");
    drillWindow->activateWindow();
    box->setPlainText(ui::ToWidgetText(drill.ExpectedText()));
    box->setFocus();
    bench.MovePointer(box->mapToGlobal(box->rect().center()));
    const int shown = drill.State().TaskCount;
    const Sample drillSample = bench.Time([&] { bench.input.Enter(); });
    if (drill.State().TaskCount <= shown) {
      // The last task of a run ends it rather than bringing a new sentence:
      // not timed; a new run. A run that ends at its first answer took none.
      if (runStarted) throw std::runtime_error("the right answer was not taken");
      s.Click(WindowId::Zelmo08d1, "Command1");
      runStarted = true;
      continue;
    }
    runStarted = false;
    drillRow.samples.push_back(drillSample);

    floor.window.activateWindow();
    edit->setText(QStringLiteral("adott"));
    edit->setFocus();
    bench.MovePointer(edit->mapToGlobal(edit->rect().center()));
    floorRow.samples.push_back(bench.Time([&] { bench.input.Enter(); }));
    if (!edit->text().isEmpty()) throw std::runtime_error("Enter did not clear the QLineEdit");
    ++r;
  }
  Print(drillRow);
  Print(floorRow);
  const Stat wall =
      Summary(bench::Ratios(Column(drillRow, &Sample::wallMs), Column(floorRow, &Sample::wallMs)));
  const Stat cpu =
      Summary(bench::Ratios(Column(drillRow, &Sample::cpuMs), Column(floorRow, &Sample::cpuMs)));
  std::printf("%-36s %6.2fx (%4.2f-%4.2f) %6.2fx (%4.2f-%4.2f)\n", "drill / floor, round by round",
              wall.median, wall.lo, wall.hi, cpu.median, cpu.lo, cpu.hi);
}

// A 100x100 window of the bench's own over the backdrop, then taken away.
void Uncover(Bench& bench, int rounds) {
  Row row{"backdrop: 100x100 uncovered", {}};
  Session s(bench);
  const int y = QGuiApplication::primaryScreen()->geometry().height() - 120;
  for (int r = 0; r < rounds; ++r) {
    bench.input.ShowCover(20, y, 100, 100);
    bench.Settle();
    row.samples.push_back(bench.Time([&] { bench.input.HideCover(); }));
  }
  Print(row);
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;  // or --jump K
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zelmo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Zelmo"));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setCursorFlashTime(0);  // a blinking caret would never let the windows rest
  ui::InstallFontSubstitutes();
  try {
    if (argc > 2 && std::string(argv[1]) == "--jump") {
      const auto k = static_cast<std::size_t>(std::atoi(argv[2]));
      if (k >= std::size(bench::kJumps)) return 2;
      Bench bench;
      OneJump(bench, bench::kJumps[k]);
      return 0;
    }
    Bench bench;
    if (argc > 2 && std::string(argv[1]) == "--enter") {  // Enter alone, for a profiler
      const int n = std::max(1, std::atoi(argv[2]));
      Enter(bench, n);
      return 0;
    }
    std::printf(
        "On the display, input to the last repaint, %d rounds: median (inter-quartile range)\n",
        rounds);
    std::printf("%-36s %21s %21s\n", "", "wall (ms)", "CPU (ms)");
    std::fflush(stdout);
    Jumps(rounds);
    Enter(bench, rounds);
    Uncover(bench, rounds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelmo_display_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
