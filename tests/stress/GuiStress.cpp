// Drives the real Qt windows on the offscreen platform with random real
// events: mouse clicks on visible controls, key presses, focus moves, menu
// commands, timer ticks and window closes, and now and then a stretch in
// which the learner works through an exercise to its end. Message boxes are
// real modal boxes, answered by the driver; while one is up it also clicks at
// the window behind it, which must change nothing. After every event the
// view is checked against the core (enabled, visible, text, focus).
// Prints events, violations, crashes, caught errors and what was reached.
// Usage: zelmo_gui_stress [events] [seed]
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "EventDriver.hpp"
#include "Keys.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

namespace {

using namespace zelmo;

// These counts and the generator live outside the session, so they carry on over restarts, and
// Steering can see what earlier sessions have finished.
stress::DriverStats stats;
long opened[6] = {};
long backdropCloses = 0;
long clicksBehindBoxes = 0;
std::mt19937_64 rng;

// Returns 0 for an empty range instead of dividing by zero, so callers that index with the result
// must test for an empty list first.
std::size_t Pick(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); }

// The view's topmost window that has controls, and its visible, enabled
// controls of the kinds a learner clicks or types into.
ui::FormView* WorkingView(App& app, ui::QtUiPort& port) {
  // Searches from the last loaded window back and skips those without a FormView, such as the
  // backdrop. Null means that only such windows, or none, are left.
  const auto loaded = app.LoadedWindows();
  for (auto id = loaded.rbegin(); id != loaded.rend(); ++id)
    if (ui::FormView* view = port.View(*id)) return view;
  return nullptr;
}

QList<QWidget*> Targets(QWidget* view) {
  QList<QWidget*> targets;
  // The name is required because events are reported by it. The base class QAbstractButton covers
  // push buttons and tool buttons alike.
  for (QWidget* w : view->findChildren<QWidget*>())
    if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty() &&
        (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTextEdit*>(w) ||
         qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w)))
      targets << w;
  return targets;
}

// The real port, with real modal message boxes that the driver answers.
class DriverPort final : public ui::QtUiPort {
 public:
  void Beep() override {}
  void ShowMessage(const Message& m, Continuation then) override {
    // Before Session has set the pointer there is nothing to check against, but the continuation
    // must still run, or what waits for the answer would not go on.
    if (!app) {
      if (then) then();
      return;
    }
    stress::CountMessage(*app, m, stats);
    if (depth_ > 0) stress::RecordViolation(stats, "a message box opened over another", event);
    ++depth_;
    // Taken before the box appears, to be compared after the clicks behind it.
    const auto loaded = app->LoadedWindows();
    const QString expected = ui::ToWidgetText(m.Text);
    // The box is answered from inside its own event loop. The timer lives in this stack frame, so
    // it depends on the base ShowMessage not returning before the box is closed.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;  // not up yet
      // Stopped before any simulated input, which may process events and would otherwise let this
      // handler start again inside itself.
      answer.stop();
      // Word joiners keep addresses on one line; they are all the box adds.
      if (QString(box->text()).remove(QChar(0x2060)) != expected)
        stress::RecordViolation(stats, "the box shows " + box->text().left(60).toStdString(),
                                event);
      // The learner clicks at the window behind the box: it takes nothing.
      if (rng() % 2 == 0) {
        if (ui::FormView* view = WorkingView(*app, *this)) {
          const QList<QWidget*> targets = Targets(view);
          if (!targets.isEmpty()) {
            ++clicksBehindBoxes;
            QWidget* w =
                targets[static_cast<qsizetype>(Pick(static_cast<std::size_t>(targets.size())))];
            // Through the window system, as a real click comes, so that modality applies.
            if (QWindow* behind = view->windowHandle()) {
              // The centre of the control in window coordinates. For a control 100 wide at x = 450
              // in a window 480 wide this is x = 500, outside, and the click is left out.
              const QPoint at = w->mapTo(view, QPoint(w->width() / 2, w->height() / 2));
              // A control reaching past the window's edge is not clicked there.
              if (QRect(QPoint(0, 0), behind->size()).contains(at))
                QTest::mouseClick(behind, Qt::LeftButton, {}, at);
              // Space and Return would press a focused button, so the keyboard is tried as well,
              // even when the click was left out.
              QTest::keyClick(behind, Qt::Key_Space);
              QTest::keyClick(behind, Qt::Key_Return);
            }
          }
        }
        if (app->LoadedWindows() != loaded)
          stress::RecordViolation(stats, "a window opened or closed behind a message box", event);
      }
      // Compares the pointer only: if the box is no longer the active modal widget, it may be gone
      // and must not be touched.
      if (QApplication::activeModalWidget() == box) {
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
          QTest::mouseClick(ok, Qt::LeftButton);
        else
          box->accept();
      }
    });
    // Must come before the call below, which does not return until the box has been answered.
    answer.start();
    ui::QtUiPort::ShowMessage(m, [this, then = std::move(then)] {
      // Lowered before the continuation runs, because that may show the next message, which
      // follows this box and does not lie over it.
      --depth_;
      if (then) then();
    });
  }
  void ShowWindow(WindowId id) override {
    ++opened[static_cast<int>(id)];
    ui::QtUiPort::ShowWindow(id);
  }
  // Only notes the request, so the process lives on and main can check it and begin another
  // session.
  void EndProgram() override { ended = true; }
  bool ended = false;
  App* app = nullptr;
  std::string event;

 private:
  int depth_ = 0;
};

struct Session {
  // The order matters: app is built from port and random, so it must come after them, and it is
  // then also destroyed before them.
  DriverPort port;
  ClockSeededSource random;
  App app{port, random};
  explicit Session(std::uint64_t seed) : random(seed) {
    // The pointer and the attachment come before Start, so messages shown during the start are
    // counted and the port already knows its App.
    port.app = &app;
    port.Attach(app);
    port.Dispatch([this] { app.Start(); });
  }
};

// Compares every control's widget with its state in the core.
class ViewCheck final : public ControlVisitor {
 public:
  using ControlVisitor::Visit;
  ViewCheck(ui::FormView& view, const WindowLayout& layout, const std::string& event)
      : view_(view), event_(event) {
    // Remembers the controls that rightly have no widget, so that Common does not report them as
    // missing.
    for (const ControlLayout& c : layout.Controls)
      if (c.SourceOnly) sourceOnly_.push_back(c.Ref);
  }

  void Visit(const ControlRef& r, TextBox& c) override {
    // Common reports a missing widget itself and returns null, so nothing more is compared here.
    QWidget* w = Common(r, c.Visible, c.Enabled);
    if (!w) return;
    const QString want = ui::ToWidgetText(c.Text);
    // A text box may be shown by a QTextEdit or by a QLabel. Only the first can be read-only, so
    // the lock is compared there alone.
    if (auto* box = qobject_cast<QTextEdit*>(w)) {
      if (box->toPlainText() != want) Differs(r, "text", box->toPlainText(), want);
      if (box->isReadOnly() != c.Locked) Differs(r, "locked", box->isReadOnly(), c.Locked);
    } else if (auto* label = qobject_cast<QLabel*>(w); label && label->text() != want) {
      Differs(r, "text", label->text(), want);
    }
    // Notes the widget for CheckFocus, which therefore has to run after the controls have been
    // visited.
    focusable_[w] = r;
  }
  void Visit(const ControlRef& r, Button& c) override {
    QWidget* w = Common(r, c.Visible, c.Enabled);
    // qobject_cast passes a null pointer through, so a missing button needs no test of its own.
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button && button->text() != ui::ToQString(c.Caption))
      Differs(r, "caption", button->text(), ui::ToQString(c.Caption));
    if (w) focusable_[w] = r;
  }
  void Visit(const ControlRef& r, Label& c) override {
    auto* label = qobject_cast<QLabel*>(Common(r, c.Visible, c.Enabled));
    if (label && label->text() != ui::ToWidgetText(c.Caption))
      Differs(r, "caption", label->text(), ui::ToWidgetText(c.Caption));
  }
  void Visit(const ControlRef& r, Image& c) override { Common(r, c.Visible, c.Enabled); }
  void Visit(const ControlRef& r, MenuItem& c) override {
    // A menu item is a QAction and not a widget, so it bypasses Common; enabled, checked and
    // caption are compared here, visibility is not.
    QAction* a = view_.MenuAction(r);
    if (!a) return Missing(r);
    if (a->isEnabled() != c.Enabled) Differs(r, "enabled", a->isEnabled(), c.Enabled);
    if (a->isChecked() != c.Checked) Differs(r, "checked", a->isChecked(), c.Checked);
    if (a->text() != ui::ToQString(c.Caption))
      Differs(r, "caption", a->text(), ui::ToQString(c.Caption));
  }
  void Visit(const ControlRef& r, ComboBox& c) override {
    auto* combo = qobject_cast<QComboBox*>(Common(r, c.Visible, c.Enabled));
    if (combo && combo->currentText() != ui::ToQString(c.Text))
      Differs(r, "text", combo->currentText(), ui::ToQString(c.Text));
    if (combo) focusable_[combo] = r;
  }

  // The control with the keyboard focus in the active view is the core's.
  void CheckFocus(Window& window) {
    // Without activation, or under a message box, the keyboard focus says nothing about this view,
    // so the comparison is left out.
    if (QApplication::activeWindow() != &view_ || QApplication::activeModalWidget()) return;
    QWidget* focus = QApplication::focusWidget();
    const auto it = focusable_.find(focus);
    // Focus on nothing, or on a widget that was not noted as focusable, has no counterpart to
    // compare with.
    if (it == focusable_.end()) return;
    if (!(window.FocusedControl() == it->second))
      Report(it->second, "has the focus in the view, the core has it on \"" +
                             ui::FormView::ControlName(window.FocusedControl()).toStdString() +
                             "\"");
  }

 private:
  QWidget* Common(const ControlRef& r, bool visible, bool enabled) {
    QWidget* w = view_.Control(r);
    if (!w) {
      if (std::find(sourceOnly_.begin(), sourceOnly_.end(), r) == sourceOnly_.end()) Missing(r);
      return nullptr;
    }
    // Asks for the widget's own visibility relative to its parent, so a control is not taken for
    // hidden because a window above it is. As the two sides differ here, the view's value must be
    // the opposite of the core's.
    if (w->isVisibleTo(w->parentWidget()) != visible) Differs(r, "visible", !visible, visible);
    if (w->isEnabled() != enabled) Differs(r, "enabled", !enabled, enabled);
    return w;
  }
  void Missing(const ControlRef& r) { Report(r, "has no widget"); }
  void Differs(const ControlRef& r, const char* what, bool view, bool core) {
    // With true in the view and false in the core, "enabled" reads "enabled in the view, not in
    // the core".
    Report(r, std::string(what) + (view ? " in the view" : " not in the view") +
                  (core ? ", in the core" : ", not in the core"));
  }
  void Differs(const ControlRef& r, const char* what, const QString& view, const QString& core) {
    Report(r, std::string(what) + " \"" + view.left(60).toStdString() + "\" in the view, \"" +
                  core.left(60).toStdString() + "\" in the core");
  }
  void Report(const ControlRef& r, const std::string& what) {
    stress::RecordViolation(stats,
                            view_.objectName().toStdString() + "." +
                                ui::FormView::ControlName(r).toStdString() + ": " + what,
                            event_);
  }

  ui::FormView& view_;
  const std::string& event_;
  std::map<QWidget*, ControlRef> focusable_;
  std::vector<ControlRef> sourceOnly_;  // pictures only held for others, never shown
};

void CheckViews(Session& s, const std::string& event) {
  for (WindowId id : s.app.LoadedWindows()) {
    Window* window = s.app.Find(id);
    // A window whose layout has no controls is shown as a backdrop, not as a FormView, so only its
    // presence is checked.
    if (window->Layout().Controls.empty()) {
      if (!s.port.Backdrop(id) || !s.port.Backdrop(id)->isVisible())
        stress::RecordViolation(stats, "a loaded backdrop is not shown", event);
      continue;
    }
    ui::FormView* view = s.port.View(id);
    if (!view || !view->isVisible()) {
      stress::RecordViolation(stats, "a loaded window is not shown", event);
      continue;
    }
    // Made anew for every window and event, because it holds widget pointers and a reference to
    // the event's name that are good only for this pass.
    ViewCheck check(*view, window->Layout(), event);
    window->VisitControls(check);
    check.CheckFocus(*window);
  }
}

// The learner at work: the exercise done least so far is opened, started
// and answered, mostly right, sometimes wrong, and in story 4 as "én" with
// the "-ok" forms that earn the hint.
class Steering {
 public:
  explicit Steering(Session& s) : s_(s) {}

  // One step towards the target; returns the event's name (empty: none).
  std::string Step() {
    // Worked out anew at each step, so the target moves on by itself once an exercise has been
    // finished.
    const int target = Target();
    const int open = stress::OpenExercise(s_.app);
    ui::FormView* view = WorkingView(s_.app, s_.port);
    if (!view) return {};
    if (s_.app.Find(WindowId::Sobre)) {
      // Ticks the timer by hand instead of waiting for it in real time.
      s_.port.Dispatch([this] { s_.app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
      return "the start-up timer";
    }
    if (open != target) {
      // Plus is reached in two steps: from the menu, AniButton1 opens the drill window as the
      // basic exercise, and the next step clicks "Plus" there.
      if (open == static_cast<int>(stress::Exercise::Basic) &&
          target == static_cast<int>(stress::Exercise::Plus))
        return Click(view, "Plus");
      if (open >= 0) {
        view->close();  // back to the menu
        return "close the exercise";
      }
      ui::FormView* menu = s_.port.View(WindowId::Alap);
      if (!menu) return {};
      // Indexed by the value of Exercise. The first two entries are equal because the basic and
      // the Plus exercise share a window.
      static const char* const kMenu[] = {"AniButton1", "AniButton1", "AniPushButton1",
                                          "AniButton3", "AniPushButton3"};
      return Click(menu, kMenu[target]);
    }
    ControlRef box;
    std::string answer = stress::RightAnswer(s_.app, box);
    auto* gap = box.Name.empty() ? nullptr : qobject_cast<QTextEdit*>(view->Control(box));
    // Typing makes sense only when the gap takes input and Next is enabled; otherwise the exercise
    // has to be started first.
    const bool running =
        gap && gap->isVisible() && gap->isEnabled() && !gap->isReadOnly() && Running(view);
    if (!running) {
      // HintAnswer gives something only for the person at index 1, so that person is chosen while
      // no hint has been seen yet.
      if (target == static_cast<int>(stress::Exercise::Story4) && stats.Hints == 0) {
        auto* persons = view->findChild<QComboBox*>(QStringLiteral("Combo1"));
        if (persons && persons->isEnabled() && persons->currentIndex() != 1) {
          persons->setCurrentIndex(1);
          // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user,
          // so it is emitted by hand.
          emit persons->activated(1);
          return "choose the person \"én\"";
        }
      }
      return Click(view, "Command1");
    }
    // Where a hint is possible it is given in one of three tries. Otherwise one answer in twelve
    // gets an "x" added, to go through the rejection as well.
    if (const std::string hint = stress::HintAnswer(s_.app, box); !hint.empty() && rng() % 3 == 0)
      answer = hint;
    else if (rng() % 12 == 0)
      answer += "x";
    gap->setFocus();
    // Selecting and deleting first removes what an earlier wrong answer left, or the new one would
    // be added to it.
    QTest::keyClick(gap, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(gap, Qt::Key_Delete);
    const QString text = ui::ToQString(answer);
    // A character whose key types a Hungarian letter ("6-os") is pasted.
    const bool typeable = std::none_of(text.begin(), text.end(), [](QChar c) {
      const auto pairs = HungarianKeyPairs();
      return std::any_of(pairs.begin(), pairs.end(),
                         [c](const KeyPair& p) { return p.Typed == c.unicode(); });
    });
    // A single such character is enough to have the whole answer pasted.
    if (typeable) {
      QTest::keyClicks(gap, test::KeysFor(text));
    } else {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(gap, Qt::Key_V, Qt::ControlModifier);
    }
    QTest::keyClick(gap, Qt::Key_Return);
    return typeable ? "type an answer" : "paste an answer";
  }

 private:
  // The exercise finished least often.
  static int Target() {
    int best = 0;
    // The strict comparison gives ties to the lower index: counts 2, 1, 1, 3, 1 pick exercise 1,
    // and all zeros pick 0.
    for (int e = 1; e < stress::kExercises; ++e)
      if (stats.FinishedBy[e] < stats.FinishedBy[best]) best = e;
    return best;
  }
  static bool Running(ui::FormView* view) {
    auto* next = view->findChild<QPushButton*>(QStringLiteral("Command2"));
    return next && next->isEnabled();
  }
  static std::string Click(ui::FormView* view, const char* name) {
    QWidget* w = view->findChild<QWidget*>(QString::fromLatin1(name));
    // An empty result tells main that nothing happened, and it makes a random event instead, so a
    // hidden or disabled button does not hold the steering up.
    if (!w || !w->isVisible() || !w->isEnabled()) return {};
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    return std::string("click ") + name;
  }
  Session& s_;
};

const int kKeys[] = {
    Qt::Key_A,         Qt::Key_E,          Qt::Key_K,      Qt::Key_M,           Qt::Key_Space,
    Qt::Key_Semicolon, Qt::Key_Apostrophe, Qt::Key_0,      Qt::Key_BracketLeft, Qt::Key_Equal,
    Qt::Key_Minus,     Qt::Key_Backspace,  Qt::Key_Return, Qt::Key_Tab,         Qt::Key_Left,
    Qt::Key_End,       Qt::Key_Z};

// One random event of a learner who tries everything.
std::string RandomStep(Session& s, ui::FormView* view) {
  const QList<QWidget*> targets = Targets(view);
  auto* focused = qobject_cast<QTextEdit*>(QApplication::focusWidget());
  switch (rng() % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
      if (!targets.isEmpty()) {
        QWidget* w =
            targets[static_cast<qsizetype>(Pick(static_cast<std::size_t>(targets.size())))];
        // The entry is set directly and activated emitted for it, as a real choice would do. An
        // empty combo box just gets a mouse click.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0) {
          combo->setCurrentIndex(static_cast<int>(Pick(static_cast<std::size_t>(combo->count()))));
          emit combo->activated(combo->currentIndex());
        } else {
          // A random column at half height, so controls that react to the position get different
          // ones. The lower bound of 1 keeps a control without width at x = 0.
          const QPoint at(static_cast<int>(Pick(static_cast<std::size_t>(std::max(1, w->width())))),
                          w->height() / 2);
          QTest::mouseClick(w, Qt::LeftButton, {}, at);
        }
        return "click " + w->objectName().toStdString();
      }
      return {};
    case 4:
    case 5:
    case 6:
      if (focused) {
        // One key in five is sent with Shift, which reaches the shifted characters without listing
        // them.
        QTest::keyClick(focused, static_cast<Qt::Key>(kKeys[Pick(std::size(kKeys))]),
                        rng() % 5 == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        return "key";
      }
      if (!targets.isEmpty()) {
        targets[static_cast<qsizetype>(Pick(static_cast<std::size_t>(targets.size())))]->setFocus();
        return "focus";
      }
      return {};
    case 7:
      // Actions without a name are passed over, since the report could not say which one was
      // triggered.
      if (const auto actions = view->findChildren<QAction*>(); !actions.isEmpty()) {
        QAction* a =
            actions[static_cast<qsizetype>(Pick(static_cast<std::size_t>(actions.size())))];
        if (!a->objectName().isEmpty()) {
          a->trigger();
          return "menu " + a->objectName().toStdString();
        }
      }
      return {};
    case 8:
      // Waits 0 to 2 ms with events being processed, so running timers and repaints get their
      // turn.
      QTest::qWait(static_cast<int>(rng() % 3));
      if (rng() % 20 == 0 && s.app.Find(WindowId::Sobre))
        s.port.Dispatch([&] { s.app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
      return "time passes";
    default:
      // About one random event in 60 closes the window, rarely enough for the others to build up
      // some state.
      if (rng() % 6 == 0) {
        view->close();
        return "close";
      }
      return {};
  }
}

}  // namespace

// The offscreen platform's notes on what it cannot do are no findings.
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Drops only messages that start with this text; others still reach stderr.
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

int main(int argc, char* argv[]) {
  // Has to be set before QApplication is constructed, because that is where Qt chooses its
  // platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietAboutThePlatform);
  QApplication application(argc, argv);
  // Between two sessions no window is open, and by default Qt would then ask the application to
  // quit.
  QApplication::setQuitOnLastWindowClosed(false);
  ui::InstallFontSubstitutes();
  const long events = argc > 1 ? std::atol(argv[1]) : 20000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  rng.seed(seed);

  stress::InvariantChecker checker;
  stress::TrapWatch trap(stats);
  auto session = std::make_unique<Session>(seed);
  auto steering = std::make_unique<Steering>(*session);
  int diligent = 0;

  for (long i = 0; i < events; ++i) {
    ++stats.Events;
    std::string event;
    try {
      ui::FormView* view = WorkingView(session->app, session->port);
      const auto loaded = session->app.LoadedWindows();
      // A pass finds one of three states: only a backdrop, which is closed; nothing loaded, which
      // starts a session; or a working window, which gets an event.
      if (!view && !loaded.empty()) {
        // Only the backdrop is left: the learner closes it, and the program ends.
        if (ui::BackdropView* backdrop = session->port.Backdrop(loaded.back())) {
          event = "close the backdrop";
          // Closing it must unload the last window and end the program. The next pass then finds
          // nothing loaded and starts again.
          backdrop->close();
          ++backdropCloses;
          if (!session->app.LoadedWindows().empty())
            stress::RecordViolation(stats, "the backdrop did not close", event);
          if (!session->port.ended)
            stress::RecordViolation(stats, "the program did not end", event);
        }
      } else if (!view) {
        ++stats.Restarts;
        // Released first because it holds a reference to the session that is about to be replaced.
        steering.reset();
        session = std::make_unique<Session>(rng());
        steering = std::make_unique<Steering>(*session);
        checker.Reset();
        trap.Book("start again");
        continue;
      } else {
        // The learner works in the window in front, as a click into it makes it.
        if (QApplication::activeWindow() != view && !QApplication::activeModalWidget()) {
          view->activateWindow();
          // Activation arrives as an event, so it has to be processed before the step. CheckFocus
          // compares only in an active view.
          QCoreApplication::processEvents();
        }
        // Stretches in which the learner works through the exercises.
        if (diligent == 0 && rng() % 500 == 0) diligent = 300;
        if (diligent > 0) {
          --diligent;
          // Set before the step, because a message box may report a violation while the step is
          // still running and its own name is not yet known.
          session->port.event = "working through an exercise";
          event = steering->Step();
        }
        session->port.event = "a random event";
        // Also steps in when the steering found nothing it could do, so the pass is not wasted.
        if (event.empty()) event = RandomStep(*session, view);
      }
      session->port.event = event;
      // main does not enter QApplication::exec, so objects waiting in deleteLater are deleted
      // here, after the step has finished with its widgets.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const std::exception& e) {
      ++stats.Crashes;
      stress::RecordViolation(stats, std::string("escaped: ") + e.what(), event);
    } catch (...) {
      ++stats.Crashes;
      stress::RecordViolation(stats, "escaped an unknown error", event);
    }
    // Runs after failed steps too. The trap comes first, so a caught error is listed ahead of the
    // differences it may have caused.
    trap.Book(event);
    checker.Check(session->app, event, stats);
    CheckViews(*session, event);
  }

  std::printf(
      "gui events %ld  violations %ld  crashes %ld  caught errors %ld  restarts %ld  (seed %llu)\n",
      stats.Events, stats.Violations, stats.Crashes, stats.Caught, stats.Restarts, seed);
  std::printf("reached: %s\n", stress::ReachedLine(stats).c_str());
  std::printf(
      "clicks behind a message box %ld; backdrop closed %ld times; windows opened: sobre %ld alap "
      "%ld "
      "hatter %ld zelmo08d1 %ld zelmo08d3 %ld zelmo08d4 %ld\n",
      clicksBehindBoxes, backdropCloses, opened[0], opened[1], opened[2], opened[3], opened[4],
      opened[5]);
  // A normal run reaches every exercise's end and the hint.
  std::string missing;
  // Shorter runs cannot be expected to get through all exercises, so they are not asked to. With
  // 5000 events and no hint seen, missing stays empty and the run can still succeed.
  if (events >= 20000) {
    for (int e = 0; e < stress::kExercises; ++e)
      if (stats.FinishedBy[e] == 0) missing += std::string(" ") + stress::ExerciseName(e) + ",";
    if (stats.Hints == 0) missing += " the -ik hint,";
    if (!missing.empty()) std::printf("not reached:%s\n", missing.c_str());
  }
  for (const std::string& v : stats.FirstViolations) std::printf("  %s\n", v.c_str());
  // Unlike the core driver, this one also fails when a full-length run left an exercise unfinished
  // or did not see the hint, since it would then have checked less than it should.
  return stats.Violations == 0 && stats.Crashes == 0 && stats.Caught == 0 && missing.empty() ? 0
                                                                                             : 1;
}
