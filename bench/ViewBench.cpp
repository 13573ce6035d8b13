// Work time of opening story 3 and of every jump through the real Qt views
// (widgets built, rendered and painted) on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "Jumps.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "shared/Random.hpp"
#include "program/App.hpp"

namespace {

using zelmo::App;
using zelmo::Window;
using zelmo::WindowId;
using zelmo::bench::Jump;
using zelmo::bench::kJumps;

struct Session {
  zelmo::ui::QtUiPort port;
  zelmo::ClockSeededSource random{12345};
  App app{port, random};

  Session() {
    port.Attach(app);
    port.Dispatch([this] { app.Start(); });
    Click(WindowId::Sobre, "Timer1", true);
    Settle();
  }
  ~Session() {
    port.Dispatch([this] { app.End(); });
    Settle();
  }
  // One event through the port, as the view delivers it.
  void Click(WindowId id, const char* control, bool tick = false) {
    Window* w = app.Find(id);
    if (!w) throw std::runtime_error("window not loaded");
    port.Dispatch([&] { tick ? w->Tick({control}) : w->Click({control}); });
  }
  // Layout, paint and deferred deletes that the event queued.
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

// Besides the total: the event with its view building and rendering
// ("handler_ms"), and the layout and painting after it ("settle_ms").
void BM_ViewJump(benchmark::State& state, const Jump& jump) {
  using Clock = std::chrono::steady_clock;
  double handlerMs = 0;
  double settleMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>();
    if (*jump.opener) s->Click(WindowId::Alap, jump.opener);
    Session::Settle();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    s->Click(jump.from, jump.button);
    const auto t1 = Clock::now();
    Session::Settle();
    const auto t2 = Clock::now();
    state.PauseTiming();
    handlerMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    settleMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    const bool arrived = s->port.View(jump.to) && s->port.View(jump.to)->isVisible();
    s.reset();
    state.ResumeTiming();
    if (!arrived) {
      state.SkipWithError("the jump did not show its window");
      break;
    }
  }
  state.counters["handler_ms"] = benchmark::Counter(handlerMs, benchmark::Counter::kAvgIterations);
  state.counters["settle_ms"] = benchmark::Counter(settleMs, benchmark::Counter::kAvgIterations);
}

// The same jump once every window has been open before: its widgets are reused.
void BM_ViewJumpWarm(benchmark::State& state, const Jump& jump) {
  Session s;
  auto toMenu = [&s] {
    for (WindowId id : {WindowId::Zelmo08d1, WindowId::Zelmo08d3, WindowId::Zelmo08d4})
      if (s.app.Find(id)) s.Click(id, "Command3");
    Session::Settle();
  };
  // Visit every window once.
  for (const char* opener : {"AniButton1", "AniButton3", "AniPushButton3"}) {
    s.Click(WindowId::Alap, opener);
    Session::Settle();
    toMenu();
  }
  for (auto _ : state) {
    state.PauseTiming();
    toMenu();
    if (*jump.opener) s.Click(WindowId::Alap, jump.opener);
    Session::Settle();
    state.ResumeTiming();
    s.Click(jump.from, jump.button);
    Session::Settle();
  }
}

// The offscreen platform warns on every raise(); keep the table readable.
QtMessageHandler previousHandler = nullptr;

void QuietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("does not support raise()"))) return;
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  previousHandler = qInstallMessageHandler(QuietRaise);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  zelmo::ui::InstallFontSubstitutes();
  for (const Jump& j : kJumps)
    benchmark::RegisterBenchmark((std::string("BM_ViewJump/") + j.name).c_str(),
                                 [&j](benchmark::State& st) { BM_ViewJump(st, j); })
        ->Unit(benchmark::kMillisecond);
  for (const Jump& j : kJumps)
    benchmark::RegisterBenchmark((std::string("BM_ViewJumpWarm/") + j.name).c_str(),
                                 [&j](benchmark::State& st) { BM_ViewJumpWarm(st, j); })
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
