/*
 * Drives the whole program without a screen: each test clicks buttons, ticks timers or asks for a
 * close, then looks at which windows are loaded and what the recorder noted. The start-up window
 * gives way to the menu, the menu to an exercise, and exercises to each other or back to the menu,
 * while the backdrop stays until the end. Most checks come down to that hand-over: the new window
 * is shown before the old one goes, and one menu or exercise window is left. The remaining tests
 * cover the message texts, the on-top switch and typing through the key help.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingUi.hpp"
#include "ScriptedSource.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"
#include "shell/ShellWindows.hpp"

namespace zelmo {
namespace {

// The exercise windows add their number to this title, as in ": 2a.", so the tests build the
// expected captions from it.
const std::string kMenuTitle = "  Zelmo!   ---   8. lecke";

// Starts the program afresh for each test, with only the start-up window open; a test that needs
// the menu calls ToMenu first. The app is built on the recorder and the random source, so both are
// declared before it and outlive it.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override { app.Start(); }
  // This accessor and the two below dereference what Find returns, which is null for a window that
  // is not loaded. Call them only while the window is up, and fetch it again after it was closed
  // and reopened.
  SobreWindow& Sobre() { return *app.Find<SobreWindow>(WindowId::Sobre); }
  AlapWindow& Menu() { return *app.Find<AlapWindow>(WindowId::Alap); }
  DrillWindow& Drill() { return *app.Find<DrillWindow>(WindowId::Zelmo08d1); }
  // Timer1 is what ends the start-up phase; ticking it by hand spares the test any real waiting.
  void ToMenu() { Sobre().Tick({"Timer1"}); }
  bool Loaded(WindowId id) { return app.Find(id) != nullptr; }
  // The backdrop and the start-up or About window are not counted, so a result of 1 means that the
  // menu or a single exercise is open, but not both.
  int ExerciseOrMenuWindows() {
    int n = 0;
    for (WindowId id : app.LoadedWindows())
      if (id != WindowId::Hatter && id != WindowId::Sobre) ++n;
    return n;
  }

  test::RecordingUi ui;
  test::ScriptedSource random;
  App app{ui, random};
};

TEST_F(Shell, TheStartUpWindowGivesWayToTheMenuOnItsFirstTick) {
  EXPECT_EQ(app.LoadedWindows(), std::vector<WindowId>{WindowId::Sobre});
  EXPECT_EQ(Sobre().Props().Pointer, MousePointer::Hourglass);
  EXPECT_FALSE(Sobre().Command1.Visible);
  EXPECT_TRUE(Sobre().Props().Topmost);
  EXPECT_TRUE(Sobre().Timer1.Enabled && Sobre().Timer2.Enabled);
  EXPECT_EQ(Sobre().Props().Caption, "  About Zelmo!");
  app.CloseRequested(WindowId::Sobre);  // the learner cannot close it
  EXPECT_TRUE(Loaded(WindowId::Sobre));
  // The refused close must not count as the end of the start-up either; the flag turns 1 only with
  // the tick below.
  EXPECT_EQ(app.Shared().SplashDone, 0);

  ToMenu();
  EXPECT_FALSE(Loaded(WindowId::Sobre));
  EXPECT_EQ(app.Shared().SplashDone, 1);
  EXPECT_EQ(Menu().Props().Caption, kMenuTitle);
  EXPECT_TRUE(Menu().Props().Topmost);
  EXPECT_EQ(app.Find(WindowId::Hatter)->Props().Caption, "   Z E L M O  !");
  // The backdrop opens first, then the menu, then sobre goes.
  EXPECT_EQ(ui.shown, (std::vector<WindowId>{WindowId::Sobre, WindowId::Hatter, WindowId::Alap}));
  EXPECT_EQ(ui.unloaded, std::vector<WindowId>{WindowId::Sobre});
}

TEST_F(Shell, TheLogoCyclesItsThreeFramesByTicks) {
  // The picture shown before any tick is the first entry, so four ticks give five frames and the
  // fourth entry is the wrap back to frame 1.
  std::vector<PictureId> frames{Sobre().Image1.Picture};
  for (int k = 0; k < 4; ++k) {
    Sobre().Tick({"Timer2"});
    frames.push_back(Sobre().Image1.Picture);
  }
  EXPECT_EQ(frames, (std::vector<PictureId>{PictureId::LogoFrame1, PictureId::LogoFrame2,
                                            PictureId::LogoFrame3, PictureId::LogoFrame1,
                                            PictureId::LogoFrame2}));
}

TEST_F(Shell, TheMenuOpensEachExerciseAndCloseBringsItBack) {
  ToMenu();
  struct Case {
    const char* button;
    WindowId window;
    std::string caption;
    std::string heading;
  };
  // Exercises 1 and 2a share one window and are told apart by caption and heading. An empty
  // heading marks a story window, for which the drill checks are skipped.
  const Case cases[] = {
      {"AniButton1", WindowId::Zelmo08d1, kMenuTitle + ": 1.", "1. Put in the right verb forms."},
      {"AniPushButton1", WindowId::Zelmo08d1, kMenuTitle + ": 2a.",
       "2a. Answer the question according to the sign."},
      {"AniButton3", WindowId::Zelmo08d3, kMenuTitle + ": 3.", ""},
      {"AniPushButton3", WindowId::Zelmo08d4, kMenuTitle + ": 4.", ""},
  };
  for (const auto& c : cases) {
    // Forgets what was shown earlier, so that front() below is the first window this click opened.
    ui.shown.clear();
    Menu().Click({c.button});
    EXPECT_FALSE(Loaded(WindowId::Alap)) << c.button;
    ASSERT_TRUE(Loaded(c.window)) << c.button;
    EXPECT_EQ(ExerciseOrMenuWindows(), 1);
    EXPECT_EQ(app.Find(c.window)->Props().Caption, c.caption);
    EXPECT_EQ(ui.shown.front(), c.window);  // shown before the menu went
    if (!c.heading.empty()) {
      EXPECT_EQ(Drill().Form().Label2.Caption, c.heading);
      EXPECT_TRUE(Drill().Form().Label3.Visible);
    }
    app.Find(c.window)->Click({"Command3"});  // Close
    EXPECT_FALSE(Loaded(c.window));
    ASSERT_TRUE(Loaded(WindowId::Alap));
    EXPECT_EQ(Menu().Props().Caption, kMenuTitle);
    EXPECT_TRUE(Loaded(WindowId::Hatter));
  }
  Menu().Click({"AniButton4"});  // 2b is never offered
  // The count is still 1 because the menu itself stayed, not because an exercise opened.
  EXPECT_EQ(ExerciseOrMenuWindows(), 1);
  EXPECT_FALSE(Menu().Label4.Enabled);
}

TEST_F(Shell, EveryJumpLeavesExactlyOneExerciseWindow) {
  ToMenu();
  struct Jump {
    WindowId from;
    const char* button;
    WindowId to;
    int mode;
    std::string heading;
  };
  // The rows form a chain: each jump starts in the window where the one before it ended, so a row
  // can't be moved or dropped alone. Mode 0 marks a story window, which has no mode or heading to
  // check. Coming from a story, 2a has a shorter heading than when it is opened from the menu.
  const Jump jumps[] = {
      {WindowId::Zelmo08d1, "Command10", WindowId::Zelmo08d3, 0, ""},
      {WindowId::Zelmo08d3, "Command12", WindowId::Zelmo08d4, 0, ""},
      {WindowId::Zelmo08d4, "Command11", WindowId::Zelmo08d3, 0, ""},
      {WindowId::Zelmo08d3, "Command5", WindowId::Zelmo08d1, 1, "1. Put in the right verb forms."},
      {WindowId::Zelmo08d1, "Command11", WindowId::Zelmo08d4, 0, ""},
      {WindowId::Zelmo08d4, "Command6", WindowId::Zelmo08d1, 2, "2a. Answer the questions."},
      {WindowId::Zelmo08d1, "Command10", WindowId::Zelmo08d3, 0, ""},
      {WindowId::Zelmo08d3, "Command6", WindowId::Zelmo08d1, 2, "2a. Answer the questions."},
      {WindowId::Zelmo08d1, "Command11", WindowId::Zelmo08d4, 0, ""},
      {WindowId::Zelmo08d4, "Command5", WindowId::Zelmo08d1, 1, "1. Put in the right verb forms."},
  };
  // Opens the drill, the window the first jump starts from.
  Menu().Click({"AniButton1"});
  for (const auto& j : jumps) {
    ASSERT_TRUE(Loaded(j.from));
    app.Find(j.from)->Click({j.button});
    EXPECT_FALSE(Loaded(j.from)) << j.button;
    EXPECT_TRUE(Loaded(j.to)) << j.button;
    EXPECT_EQ(ExerciseOrMenuWindows(), 1);
    if (j.mode != 0) {
      EXPECT_EQ(app.Shared().ExerciseMode, j.mode);
      EXPECT_EQ(Drill().Form().Label2.Caption, j.heading);
      // The button of the exercise already on screen is disabled: in mode 1 Command5 is off, in
      // mode 2 it is on.
      EXPECT_EQ(Drill().Form().Command5.Enabled, j.mode != 1);
    }
    // Unloaded windows are freed here, between events, and not inside the click that unloaded
    // them. The chain comes back to the same ids, so each return has to work after the old window
    // is gone.
    app.ReleaseUnloaded();
  }
  // A story window's own number and 2b take no click.
  app.Find(WindowId::Zelmo08d1)->Click({"Command10"});
  app.Find(WindowId::Zelmo08d3)->Click({"Command11"});
  app.Find(WindowId::Zelmo08d3)->Click({"Command7"});
  EXPECT_TRUE(Loaded(WindowId::Zelmo08d3));
}

TEST_F(Shell, EndClosesEverythingAndTheLastWindowEndsTheProgram) {
  ToMenu();
  Menu().Click({"Command1"});
  EXPECT_TRUE(app.LoadedWindows().empty());
  EXPECT_EQ(ui.ended, 1);

  // A second program, because the first has already ended. It shows the other way out: closing an
  // exercise by its title bar doesn't bring the menu back as Command3 does, and the program ends
  // only when the backdrop, the last window, is closed too.
  test::RecordingUi otherUi;
  App other(otherUi, random);
  other.Start();
  other.Find(WindowId::Sobre)->Tick({"Timer1"});
  other.Find<AlapWindow>(WindowId::Alap)->Click({"AniButton1"});
  other.CloseRequested(WindowId::Zelmo08d1);  // title bar: nothing else opens
  EXPECT_EQ(other.LoadedWindows(), std::vector<WindowId>{WindowId::Hatter});
  EXPECT_EQ(otherUi.ended, 0);
  other.CloseRequested(WindowId::Hatter);
  EXPECT_EQ(otherUi.ended, 1);
}

// About is the start-up window opened again, but now it has a working button, no Timer1 to replace
// it and the normal pointer; only the logo timer still runs. It opens beside the menu or the
// exercise instead of taking its place.
TEST_F(Shell, AboutFromTheMenuAndFromAnExercise) {
  ToMenu();
  Menu().Click({"mnuAbout"});
  ASSERT_TRUE(Loaded(WindowId::Sobre));
  EXPECT_TRUE(Loaded(WindowId::Alap));
  EXPECT_TRUE(Sobre().Command1.Visible && Sobre().Command1.Enabled);
  EXPECT_FALSE(Sobre().Timer1.Enabled);
  EXPECT_TRUE(Sobre().Timer2.Enabled);
  EXPECT_EQ(Sobre().Props().Pointer, MousePointer::Default);
  Sobre().Click({"Image2"});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Title, "About Zelmo!");
  EXPECT_EQ(ui.messages[0].Icon, MessageIcon::Information);
  const std::string& text = ui.messages[0].Text;
  EXPECT_EQ(text.substr(0, 6), "     Z");
  EXPECT_NE(text.find("\r\n\r\n     "), std::string::npos);
  EXPECT_NE(text.find("please contact me:  \r\n" + std::string(49, ' ') + "zelmo@example.org"),
            std::string::npos);
  app.CloseRequested(WindowId::Sobre);  // the About window may be closed
  EXPECT_FALSE(Loaded(WindowId::Sobre));

  Menu().Click({"AniButton1"});
  Drill().Click({"mnuAbout"});
  EXPECT_TRUE(Loaded(WindowId::Sobre) && Loaded(WindowId::Zelmo08d1));
  Sobre().Click({"Command1"});
  EXPECT_FALSE(Loaded(WindowId::Sobre));
  // Opening and closing About leaves the start-up marked as done.
  EXPECT_EQ(app.Shared().SplashDone, 1);
}

// There is no ToMenu here on purpose: the click comes while the start-up window is still up. The
// second check is needed because the first compares two texts from the same function.
TEST_F(Shell, TheInformationMessageHasItsLineBreaksAlsoDuringStartUp) {
  Sobre().Click({"Image2"});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Text, SobreWindow::InformationText("\r\n"));
  EXPECT_NE(ui.messages[0].Text.find("\r\n"), std::string::npos);
}

// The second paragraph says what the program is where it runs; the rest and
// the layout are the same.
TEST_F(Shell, TheInformationSaysWhereTheProgramRuns) {
  const std::string desktop =
      "It is a normal desktop application, written in C++ with the Qt toolkit.";
  const std::string browser = "It runs in a web browser; written in C++, compiled to WebAssembly.";
  // The two strings are held by reference, so they must stay declared before this table and live
  // as long as it does.
  const struct {
    Platform platform;
    const std::string& says;
    const std::string& not_;
  } cases[] = {{Platform::Desktop, desktop, browser}, {Platform::Browser, browser, desktop}};
  std::vector<std::string> rest;
  for (const auto& c : cases) {
    ui.platform = c.platform;
    ui.messages.clear();
    Sobre().Click({"Image2"});
    ASSERT_EQ(ui.messages.size(), 1u);
    std::string text = ui.messages[0].Text;
    EXPECT_EQ(text, SobreWindow::InformationText("\r\n", c.platform));
    const std::size_t at = text.find(c.says);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(c.not_), std::string::npos);
    EXPECT_EQ(text.substr(at + c.says.size(), 4), "\r\n\r\n") << "it ends the second paragraph";
    // Cuts the platform's own sentence out and keeps what is left; the two remainders must then
    // match to the last space and line break.
    rest.push_back(text.erase(at, c.says.size()));
  }
  EXPECT_EQ(rest[0], rest[1]);
}

TEST_F(Shell, HowToTextsAreExact) {
  ToMenu();
  Menu().Click({"mnuHow"});
  // Compared as a whole, so the indentation, the double space after the first á and the space
  // before the first line break all count.
  const std::string expected =
      "You can type the special Hungarian characters (á, é etc.) on an English keyboard this "
      "way: \r\n"
      "                    á  = '\r\n                    é = ;\r\n                    í = `\r\n"
      "                    ó = =\r\n                    ö = 0\r\n                    ő = [\r\n"
      "                    ú = ]\r\n                    ü = -\r\n                    ű = \\";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (Message{expected, MessageIcon::Information, "How to ..."}));

  Menu().Click({"AniButton1"});
  Drill().Click({"Command1"});
  // Without this click the focus would already be in the answer box, and the last check could not
  // show that closing the help puts it back there.
  Drill().Click({"Command9"});  // "&Char" takes the focus
  Drill().Click({"mnuHow"});
  EXPECT_EQ(ui.messages.back().Text,
            "Click the \"Start\" button and put your solution in the gap. Then press the "
            "\"Enter\" key. Go on.\r\n\r\nIf you want to see how to type the special Hungarian "
            "characters (á, é etc.) on an English keyboard, click the \"Char\" button. If you "
            "want that information to desappear, click again.");
  EXPECT_EQ(ui.messages.back().Title, kMenuTitle + ": 1.");
  EXPECT_EQ(Drill().FocusedControl(), ControlRef{"Text1"});
}

TEST_F(Shell, OnTopAlternatesAndCharTogglesTheKeyHelp) {
  ToMenu();
  Menu().Click({"AniButton1"});
  DrillWindow& d = Drill();
  // Both flags are tested together because the menu's check mark must agree with the window's
  // state; the || below likewise demands that both are off.
  EXPECT_TRUE(d.Props().Topmost && d.Frame().mnuOntop.Checked);
  d.Click({"mnuOntop"});
  EXPECT_FALSE(d.Props().Topmost || d.Frame().mnuOntop.Checked);
  d.Click({"mnuOntop"});
  EXPECT_TRUE(d.Props().Topmost && d.Frame().mnuOntop.Checked);

  EXPECT_FALSE(d.Frame().KeyHelp.Visible);
  d.Click({"Command9"});
  EXPECT_TRUE(d.Frame().KeyHelp.Visible);
  d.Click({"Command9"});
  EXPECT_FALSE(d.Frame().KeyHelp.Visible);
}

TEST_F(Shell, TheKeyHelpTypesTheClickedLetterAtTheCaret) {
  ToMenu();
  Menu().Click({"AniButton1"});
  DrillWindow& d = Drill();
  d.Click({"Command1"});
  // The caret is set to 5, behind "hazam", so the é goes in there and gives "hazamész" with the
  // caret at 6. The next letter, á, lands behind it, which gives "hazaméász".
  d.TextEdited({"Text1"}, "hazamsz");
  d.CaretMoved({"Text1"}, 5);
  d.Click({"Command9"});  // the focus leaves the answer box
  // Character 11 of the key help is the é; 14 is inside its "( ; )".
  d.ClickAt({"Label5"}, 14);
  EXPECT_EQ(d.Form().Text1.Text, "hazamész");
  EXPECT_EQ(d.FocusedControl(), ControlRef{"Text1"});
  EXPECT_EQ(ui.carets.back().Control, ControlRef{"Text1"});
  // The caret moves on by one letter, however many bytes é takes up in the string.
  EXPECT_EQ(ui.carets.back().Position, 6);
  EXPECT_EQ(d.Form().Text1.Caret, 6);
  d.ClickAt({"Label5"}, 0);
  EXPECT_EQ(d.Form().Text1.Text, "hazaméász");
  d.ClickAt({"Label5"}, -1);  // beside the letters: nothing
  EXPECT_EQ(d.Form().Text1.Text, "hazaméász");
  // The locked box after the gap takes nothing.
  d.GotFocus({"Text3"});
  d.ClickAt({"Label5"}, 0);
  // The text is still the place phrase of the current task with the space in front of it.
  EXPECT_EQ(d.Form().Text3.Text,
            " " + d.State().PlacePhrases[static_cast<std::size_t>(d.State().TaskIndex)]);
}

}  // namespace
}  // namespace zelmo
