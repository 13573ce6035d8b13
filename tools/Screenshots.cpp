// Writes a PNG of each window in the states worth looking at, into the
// folder given on the command line. Runs on the offscreen platform, or on a
// real X display (QT_QPA_PLATFORM=xcb) where each window is taken from the
// screen with the frame and title bar its window manager gives it.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <functional>

#include "PortRecorder.hpp"
#include "QtUiPort.hpp"
#include "Style.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Random.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"
#include "shell/ShellWindows.hpp"
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

namespace {

using namespace zelmo;

// One picture to take: the file name within the output folder, the window to grab, and the steps
// that bring a freshly started program into the wanted state. The steps run inside Dispatch.
struct Shot {
  const char* file;
  WindowId window;
  std::function<void(App&)> drive;
};

void Click(App& app, WindowId id, const char* control) { app.Find(id)->Click({control}); }

// Takes the answer from the drill itself, types it into Text1 and has it judged by Command2. The
// drill must be open and its run started.
void AnswerRight(App& app) {
  auto& drill = *app.Find<DrillWindow>(WindowId::Zelmo08d1);
  drill.TextEdited({"Text1"}, drill.ExpectedText());
  drill.Click({"Command2"});
}

// Starts a basic run and answers until a task of rows first..last is shown.
void BasicTaskIn(App& app, int first, int last) {
  // The loop answers one task after another until the index falls within the range, both ends
  // included: 8 and 13 both end the search for 8..13.
  auto& drill = app.ShowDrill(1);
  drill.Click({"Command1"});
  while (drill.State().TaskIndex < first || drill.State().TaskIndex > last) AnswerRight(app);
}

// Starts a story and answers its first `count` open gaps.
void AnswerGaps(App& app, WindowId id, int count) {
  auto& story = *app.Find<StoryWindow>(id);
  story.Click({"Command1"});
  for (int k = 0; k < count; ++k) {
    // A reference to the live state, not a copy: a right answer moves CurrentGap on, so the next
    // round fills the following gap without any counting here.
    const auto& s = story.State();
    const ControlRef gap{"Text1", s.CurrentGap};
    // The row is the chosen person and the column the gap.
    story.TextEdited(gap, s.ExpectedForms[static_cast<std::size_t>(s.PersonIndex)]
                                         [static_cast<std::size_t>(s.CurrentGap)]);
    story.Click({"Command2"});
  }
}

bool OnRealScreen() { return QGuiApplication::platformName() != QStringLiteral("offscreen"); }

// The window as the learner sees it: on a real screen with its frame, once
// the window manager has framed and drawn it.
QPixmap Grab(QWidget* window) {
  // Offscreen there is no window manager and so no frame to show; the widget is simply rendered
  // into a pixmap.
  if (!OnRealScreen()) return window->grab();
  // The picture is cut out of the screen, so any other window lying on top would show up in it.
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != window && other->isVisible() && other->isWindow() && !other->parentWidget())
      other->hide();
  window->show();
  window->raise();
  window->activateWindow();
  QElapsedTimer clock;
  clock.start();
  // Framing and drawing happen outside this process and take time. Events are handled for 600 ms
  // so that the window can respond meanwhile, with short sleeps to spare the processor.
  while (clock.elapsed() < 600) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  // Window 0 stands for the whole screen, so the rectangle is in screen coordinates;
  // frameGeometry, unlike geometry, includes the title bar and borders.
  return QGuiApplication::primaryScreen()->grabWindow(
      0, window->frameGeometry().x(), window->frameGeometry().y(), window->frameGeometry().width(),
      window->frameGeometry().height());
}

}  // namespace

int main(int argc, char* argv[]) {
  // Must come before the QApplication, which picks its platform when it is constructed. A value
  // set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ui::InstallStyle();
  ui::InstallFontSubstitutes();
  // Without an argument the pictures go to the current folder; a missing folder is created.
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  QDir().mkpath(out.path());

  const WindowId drill = WindowId::Zelmo08d1;
  const Shot shots[] = {
      {"startup.png", WindowId::Sobre, [](App&) {}},
      {"about.png", WindowId::Sobre,
       [](App& app) {
         // The first tick leaves the start-up window for the menu. OpenAbout then brings up the
         // same window id again, so it is looked up afresh for the second tick.
         app.Find(WindowId::Sobre)->Tick({"Timer1"});
         app.OpenAbout();
         app.Find(WindowId::Sobre)->Tick({"Timer2"});
       }},
      {"menu.png", WindowId::Alap, [](App& app) { app.Find(WindowId::Sobre)->Tick({"Timer1"}); }},
      {"backdrop.png", WindowId::Hatter,
       [](App& app) { app.Find(WindowId::Sobre)->Tick({"Timer1"}); }},
      {"drill-ready.png", drill,
       [](App& app) {
         // Command9 shows the key help; the run is deliberately not started, so the drill is seen
         // in its ready state.
         app.ShowDrill(1);
         Click(app, WindowId::Zelmo08d1, "Command9");
       }},
      {"drill-basic.png", drill,
       [](App& app) {
         app.ShowDrill(1);
         Click(app, WindowId::Zelmo08d1, "Command1");
         AnswerRight(app);
         AnswerRight(app);
       }},
      {"drill-group-megy.png", drill, [](App& app) { BasicTaskIn(app, 0, 7); }},
      {"drill-group-lep.png", drill, [](App& app) { BasicTaskIn(app, 8, 13); }},
      {"drill-group-szall.png", drill, [](App& app) { BasicTaskIn(app, 14, 18); }},
      {"drill-plus.png", drill,
       [](App& app) {
         app.ShowDrill(1);
         Click(app, WindowId::Zelmo08d1, "Plus");
         Click(app, WindowId::Zelmo08d1, "Command1");
         AnswerRight(app);
       }},
      {"drill-2a-yes.png", drill,
       [](App& app) {
         // Command6 is clicked before the start. Right answers then follow until RandValue is 0;
         // the "no" picture further down waits for 1 in the same way.
         auto& d = app.ShowDrill(1);
         Click(app, WindowId::Zelmo08d1, "Command6");
         Click(app, WindowId::Zelmo08d1, "Command1");
         while (d.State().RandValue != 0) AnswerRight(app);
       }},
      {"story3.png", WindowId::Zelmo08d3,
       [](App& app) {
         app.Show(WindowId::Zelmo08d3);
         AnswerGaps(app, WindowId::Zelmo08d3, 7);
         Click(app, WindowId::Zelmo08d3, "Command10");
       }},
      {"story4.png", WindowId::Zelmo08d4,
       [](App& app) {
         app.Show(WindowId::Zelmo08d4);
         AnswerGaps(app, WindowId::Zelmo08d4, 5);
       }},
      {"drill-2a-no.png", drill,
       [](App& app) {
         auto& d = app.ShowDrill(1);
         Click(app, WindowId::Zelmo08d1, "Command6");
         Click(app, WindowId::Zelmo08d1, "Command1");
         while (d.State().RandValue != 1) AnswerRight(app);
       }},
  };

  // Every shot gets its own port, random source and App with the same seed, so no picture depends
  // on the steps of the ones before it.
  for (const Shot& shot : shots) {
    test::PortRecorder port;  // message boxes would block: printed instead
    port.onMessage = [](const Message& m) { std::printf("  message: %s\n", m.Text.c_str()); };
    ClockSeededSource random(2026);
    App app(port, random);
    // The App takes the port in its constructor, so the port can learn of the App only afterwards,
    // and it does so before the first Dispatch.
    port.Attach(app);
    port.Dispatch([&] { app.Start(); });
    port.Dispatch([&] { shot.drive(app); });
    const QString path = out.filePath(QString::fromLatin1(shot.file));
    // A backdrop is no FormView, so it is looked for first and taken from the screen by its window
    // id, after pending events have let it draw.
    if (ui::BackdropView* backdrop = port.Backdrop(shot.window)) {
      QApplication::processEvents();
      backdrop->screen()->grabWindow(backdrop->winId()).save(path);
      std::printf("%s\n", qPrintable(path));
      continue;
    }
    ui::FormView* view = port.View(shot.window);
    // A shot whose window has no view writes no file and prints no path; the run goes on with the
    // next.
    if (!view) continue;
    Grab(view).save(path);
    std::printf("%s\n", qPrintable(path));
  }

  // The information message behind the About window's notepad.
  const auto box = ui::QtUiPort::MakeMessageBox(
      {SobreWindow::InformationText("\r\n"), MessageIcon::Information, "About Zelmo!"}, nullptr);
  // show() returns at once, whereas exec() would block until someone closed the box and leave
  // nothing to grab.
  box->show();
  QApplication::processEvents();
  // The box owns itself through `box`, declared after the QApplication and so destroyed before it,
  // as widgets must be.
  Grab(box.get()).save(out.filePath(QStringLiteral("about-information.png")));
  const auto howTo = ui::QtUiPort::MakeMessageBox(
      {AlapWindow::HowToText("\r\n"), MessageIcon::Information, "How to ..."}, nullptr);
  howTo->show();
  QApplication::processEvents();
  Grab(howTo.get()).save(out.filePath(QStringLiteral("menu-howto.png")));
  return 0;
}
