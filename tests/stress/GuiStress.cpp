// Drives the real Qt windows on the offscreen platform with random real
// events: mouse clicks on visible controls, key presses, focus moves, menu
// commands, timer ticks and window closes. Message boxes are recorded, not
// shown. Prints events, violations and crashes.
// Usage: zelmo_gui_stress [events] [seed]
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <random>

#include "EventDriver.hpp"
#include "Keys.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "program/App.hpp"

namespace {

using namespace zelmo;

long opened[6] = {};
long finished = 0;
long backdropCloses = 0;

class QuietPort final : public ui::QtUiPort {
 public:
  void Beep() override {}
  void ShowMessage(const Message& m) override {
    if (m.Text.rfind("This exercise has been accomplished", 0) == 0) ++finished;
    RenderAll();
  }
  void ShowWindow(WindowId id) override {
    ++opened[static_cast<int>(id)];
    ui::QtUiPort::ShowWindow(id);
  }
  void EndProgram() override { ended = true; }
  bool ended = false;
};

struct Session {
  QuietPort port;
  ClockSeededSource random;
  App app{port, random};
  explicit Session(std::uint64_t seed) : random(seed) {
    port.Attach(app);
    port.Dispatch([this] { app.Start(); });
  }
};

const int kKeys[] = {Qt::Key_A, Qt::Key_E, Qt::Key_K, Qt::Key_M, Qt::Key_Space, Qt::Key_Semicolon,
                     Qt::Key_Apostrophe, Qt::Key_0, Qt::Key_BracketLeft, Qt::Key_Equal,
                     Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Left,
                     Qt::Key_End, Qt::Key_Z};

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ui::InstallFontSubstitutes();
  const long events = argc > 1 ? std::atol(argv[1]) : 20000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::mt19937_64 rng(seed);

  stress::DriverStats stats;
  stress::InvariantChecker checker;
  auto session = std::make_unique<Session>(seed);
  int diligent = 0;

  for (long i = 0; i < events; ++i) {
    ++stats.Events;
    // The window a learner works in: the last one loaded that has controls.
    const auto loaded = session->app.LoadedWindows();
    ui::FormView* view = nullptr;
    for (auto id = loaded.rbegin(); !view && id != loaded.rend(); ++id) view = session->port.View(*id);
    if (!view && !loaded.empty()) {
      // Only the backdrop is left: the learner closes it, and the program ends.
      if (ui::BackdropView* backdrop = session->port.Backdrop(loaded.back())) {
        backdrop->close();
        ++backdropCloses;
        checker.Check(session->app, "close the backdrop", stats);
        if (!session->app.LoadedWindows().empty())
          stress::RecordViolation(stats, "the backdrop did not close", "close the backdrop");
        if (!session->port.ended) stress::RecordViolation(stats, "the program did not end", "close the backdrop");
        continue;
      }
    }
    if (!view) {
      ++stats.Restarts;
      session = std::make_unique<Session>(rng());
      checker.Reset();
      continue;
    }
    QList<QWidget*> targets;
    for (QWidget* w : view->findChildren<QWidget*>())
      if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty() &&
          (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w)))
        targets << w;
    auto* focused = qobject_cast<QTextEdit*>(QApplication::focusWidget());
    std::string event;
    // Now and then a stretch in which the learner just works through the exercise.
    if (diligent == 0 && rng() % 200 == 0) diligent = 300;
    const unsigned kind = diligent > 0 ? (--diligent, rng() % 5 == 0 ? 0u : 9u) : static_cast<unsigned>(rng() % 10);
    switch (kind) {
      case 0: case 1: case 2: case 3:
        if (diligent > 0) {
          if (auto* start = view->findChild<QPushButton*>("Command1"); start && start->isVisible() && start->isEnabled()) {
            event = "start";
            QTest::mouseClick(start, Qt::LeftButton);
          }
        } else if (!targets.isEmpty()) {
          QWidget* w = targets[static_cast<qsizetype>(rng() % static_cast<std::size_t>(targets.size()))];
          event = "click " + w->objectName().toStdString();
          if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0) {
            combo->setCurrentIndex(static_cast<int>(rng() % static_cast<std::size_t>(combo->count())));
            emit combo->activated(combo->currentIndex());
          } else {
            const QPoint at(static_cast<int>(rng() % static_cast<std::size_t>(std::max(1, w->width()))),
                            w->height() / 2);
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
          }
        }
        break;
      case 4: case 5: case 6:
        if (focused) {
          const int key = kKeys[rng() % std::size(kKeys)];
          event = "key";
          QTest::keyClick(focused, static_cast<Qt::Key>(key),
                          rng() % 5 == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (!targets.isEmpty()) {
          event = "focus";
          targets[static_cast<qsizetype>(rng() % static_cast<std::size_t>(targets.size()))]->setFocus();
        }
        break;
      case 7:
        if (const auto actions = view->findChildren<QAction*>(); !actions.isEmpty()) {
          QAction* a = actions[static_cast<qsizetype>(rng() % static_cast<std::size_t>(actions.size()))];
          if (!a->objectName().isEmpty()) {
            event = "menu " + a->objectName().toStdString();
            a->trigger();
          }
        }
        break;
      case 8:
        event = "time passes";
        QTest::qWait(static_cast<int>(rng() % 3));
        if (rng() % 20 == 0 && session->app.Find(WindowId::Sobre))
          session->port.Dispatch([&] { session->app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
        break;
      case 9:
        if (ControlRef box; diligent > 0 || rng() % 2 == 0) {
          // The learner types the right answer on the English keyboard.
          const std::string right = stress::RightAnswer(session->app, box);
          auto* answer = box.Name.empty() ? nullptr
                                          : view->findChild<QTextEdit*>(ui::FormView::ControlName(box));
          if (answer && answer->isVisible() && answer->isEnabled() && !answer->isReadOnly()) {
            event = "type the answer";
            answer->setFocus();
            QTest::keyClick(answer, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(answer, Qt::Key_Delete);
            QTest::keyClicks(answer, test::KeysFor(ui::ToQString(right)));
            QTest::keyClick(answer, Qt::Key_Return);
          }
        } else if (rng() % 6 == 0) {
          event = "close";
          view->close();
        }
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    checker.Check(session->app, event, stats);
  }
  std::printf("gui events %ld  violations %ld  crashes %ld  restarts %ld  (seed %llu)\n", stats.Events,
              stats.Violations, stats.Crashes, stats.Restarts, seed);
  std::printf("exercises accomplished %ld; backdrop closed %ld times; windows opened: sobre %ld alap %ld hatter %ld zelmo08d1 %ld zelmo08d3 %ld zelmo08d4 %ld\n",
              finished, backdropCloses, opened[0], opened[1], opened[2], opened[3], opened[4], opened[5]);
  for (const std::string& v : stats.FirstViolations) std::printf("  %s\n", v.c_str());
  return stats.Violations == 0 ? 0 : 1;
}
