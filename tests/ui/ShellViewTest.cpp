/*
 * Runs the real App behind the Qt view and checks what the learner meets when moving between
 * windows: the start-up timer, the menu, the jumps between exercises and a window opened a second
 * time. Every test builds its own Session, whose constructor starts the program. From there a test
 * waits for the start-up timer, ticks it by hand, or shows an exercise directly. Calls made
 * straight on the program's windows go through port.Dispatch, while clicks and keys are sent to
 * the widgets. Messages, titles and beeps are read back from the port.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "RecordingPort.hpp"
#include "ScriptedSource.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

using namespace zelmo;

class ShellViewTest : public QObject {
  Q_OBJECT

  struct Session : test::AppSession {
    Session() {
      port.Dispatch([this] { app.Start(); });
    }
    // Counts which of the menu and the three exercises have a view. The start-up window and the
    // backdrop are left out, so a result of 1 after a jump means that the old window closed and
    // exactly one other took its place.
    int ExerciseOrMenuViews() const {
      int n = 0;
      for (WindowId id :
           {WindowId::Alap, WindowId::Zelmo08d1, WindowId::Zelmo08d3, WindowId::Zelmo08d4})
        if (port.View(id)) ++n;
      return n;
    }
  };

 private slots:
  // QtTest calls this once before the first test, so the substitutes are in place before any
  // window lays out its text.
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void theStartUpWindowGivesWayToTheMenuOnItsTimer() {
    Session s;
    QVERIFY(s.port.View(WindowId::Sobre));
    QCOMPARE(s.port.View(WindowId::Sobre)->cursor().shape(), Qt::WaitCursor);
    QVERIFY(!(s.port.View(WindowId::Sobre)->windowFlags() & Qt::WindowCloseButtonHint));
    QElapsedTimer clock;
    clock.start();
    // The macro keeps the event loop running, which lets the real timer fire, and it stops waiting
    // as soon as the menu has a view. The 5000 ms are an upper limit, not a fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(s.port.View(WindowId::Alap) != nullptr, 5000);
    // The clock starts after the window is already up, so this is a lower bound for how long the
    // window stayed, not a measure of the timer's interval.
    QVERIFY(clock.elapsed() >= 700);
    QVERIFY(!s.port.View(WindowId::Sobre));
    QVERIFY(s.port.Backdrop(WindowId::Hatter) && s.port.Backdrop(WindowId::Hatter)->isVisible());
    QCOMPARE(s.port.Backdrop(WindowId::Hatter)->title(), QStringLiteral("   Z E L M O  !"));
    QCOMPARE(s.port.View(WindowId::Alap)->windowTitle(),
             QStringLiteral("  Zelmo!   ---   8. lecke"));
  }

  void theHowToMessageIsExact() {
    Session s;
    // Ticking by hand stands in for the timer and opens the menu before Dispatch returns, so the
    // next line can use its view without waiting.
    s.port.Dispatch([&] { s.app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
    QAction* how = s.port.View(WindowId::Alap)->MenuAction({"mnuHow"});
    QVERIFY(how);
    QCOMPARE(how->text(), QStringLiteral("&How to ..."));
    how->trigger();
    QCOMPARE(s.port.messages.size(), 1);
    // Compared character by character, so the padding and the \r\n line ends count too. The last
    // line ends in a single backslash, doubled here for the C++ literal.
    QCOMPARE(s.port.messages[0],
             QStringLiteral("You can type the special Hungarian characters (á, é etc.) on an "
                            "English keyboard this way: \r\n"
                            "                    á  = '\r\n"
                            "                    é = ;\r\n"
                            "                    í = `\r\n"
                            "                    ó = =\r\n"
                            "                    ö = 0\r\n"
                            "                    ő = [\r\n"
                            "                    ú = ]\r\n"
                            "                    ü = -\r\n"
                            "                    ű = \\"));
    QCOMPARE(s.port.titles[0], QStringLiteral("How to ..."));
  }

  void aJumpFromEachExerciseWindowLeavesOneOpen() {
    struct Jump {
      WindowId from;
      const char* button;
    };
    // The rows form a chain: every `from` is the window opened by the row before it. The path runs
    // 08d1, 08d3, 08d4, 08d1, 08d4, 08d3, 08d1 and ends at the menu, so a row can't be moved or
    // dropped without mending its neighbours.
    const Jump jumps[] = {
        {WindowId::Zelmo08d1, "Command10"}, {WindowId::Zelmo08d3, "Command12"},
        {WindowId::Zelmo08d4, "Command5"},  {WindowId::Zelmo08d1, "Command11"},
        {WindowId::Zelmo08d4, "Command11"}, {WindowId::Zelmo08d3, "Command6"},
        {WindowId::Zelmo08d1, "Command3"},
    };
    Session s;
    s.port.Dispatch([&] { s.app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
    // The menu's button opens 08d1, the window that the first row of the table starts from.
    QTest::mouseClick(s.port.View(WindowId::Alap)->findChild<QWidget*>("AniButton1"),
                      Qt::LeftButton);
    for (const Jump& j : jumps) {
      ui::FormView* from = s.port.View(j.from);
      QVERIFY2(from, j.button);
      auto* button = from->findChild<QPushButton*>(j.button);
      QVERIFY2(button && button->isEnabled(), j.button);
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(s.ExerciseOrMenuViews(), 1);
      QVERIFY2(!s.port.View(j.from), j.button);
      // Objects queued with deleteLater aren't destroyed by themselves while a test function runs
      // outside the event loop. Flushing them here keeps leftovers of one jump from living on into
      // the next.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(s.port.View(WindowId::Alap));
  }

  void aWindowOpenedAgainShowsItsFreshState() {
    Session s;
    s.port.Dispatch([&] { s.app.Show(WindowId::Zelmo08d3); });
    auto* story = s.app.Find<StoryWindow>(WindowId::Zelmo08d3);
    // Taken before the gap is answered and kept as a copy, because the text of the box is compared
    // with it after the window has been closed and opened again.
    const QString base = ui::ToQString(story->State().BaseForms[0]);
    s.port.Dispatch([&] {
      story->Click({"Command1"});
      // The first index is the person and the second the gap, so this is the right answer for gap
      // 0 with the person set at opening.
      story->TextEdited({"Text1", 0}, story->State().ExpectedForms[0][0]);
      story->Click({"Command2"});
    });
    ui::FormView* first = s.port.View(WindowId::Zelmo08d3);
    auto* gap = first->findChild<QTextEdit*>("Text1_0");
    QVERIFY(gap->isReadOnly());
    const QColor answered = gap->palette().color(QPalette::Base);
    // The way back goes through the other story: Command12 leads from 08d3 to 08d4, and Command11
    // there returns to 08d3.
    QTest::mouseClick(first->findChild<QPushButton*>("Command12"), Qt::LeftButton);
    QTest::mouseClick(s.port.View(WindowId::Zelmo08d4)->findChild<QPushButton*>("Command11"),
                      Qt::LeftButton);
    ui::FormView* again = s.port.View(WindowId::Zelmo08d3);
    QCOMPARE(again, first);  // the widgets are reused for the new window
    gap = again->findChild<QTextEdit*>("Text1_0");
    QCOMPARE(gap->toPlainText(), base);
    QVERIFY(!gap->isReadOnly());
    // Looked up again because `story` belonged to the window that was closed; the view is the same
    // object, but the StoryWindow behind it need not be.
    auto* fresh = s.app.Find<StoryWindow>(WindowId::Zelmo08d3);
    QCOMPARE(gap->palette().color(QPalette::Base), ui::ToQColor(fresh->Form().Text1[0].BackColor));
    // The line before shows that view and program agree; this one rules out that both still hold
    // the colour of the answered gap.
    QVERIFY(gap->palette().color(QPalette::Base) != answered);
    QCOMPARE(again->windowTitle(), QStringLiteral("  Zelmo!   ---   8. lecke: 3."));
  }

  void enterOutsideTheTextBoxesPressesAButton() {
    Session s;
    s.port.Dispatch([&] { s.app.ShowDrill(1); });
    ui::FormView* drill = s.port.View(WindowId::Zelmo08d1);
    QTest::mouseClick(drill->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* solution = drill->findChild<QPushButton*>("Command8");
    solution->setFocus();
    QTest::keyClick(solution, Qt::Key_Return);  // the focused button
    QCOMPARE(s.port.messages.size(), 1);
    QVERIFY(s.port.messages[0].startsWith(QStringLiteral("The correct solution is: ")));

    s.port.Dispatch([&] {
      s.app.Show(WindowId::Zelmo08d3);
      s.app.Unload(WindowId::Zelmo08d1);
    });
    ui::FormView* story = s.port.View(WindowId::Zelmo08d3);
    QTest::mouseClick(story->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* persons = story->findChild<QComboBox*>("Combo1");
    persons->setFocus();
    // A combo box is no push button, so Return falls through to the default one. Gap 0 still holds
    // its unchanged base form, which is a wrong answer, hence one beep and the message.
    QTest::keyClick(persons, Qt::Key_Return);  // the default button: Next judges gap 0
    QCOMPARE(s.port.beeps, 1);
    // The list still holds the solution message from the drill, so the newest entry is the one to
    // look at.
    QCOMPARE(s.port.messages.last(), test::ExpectedText("WrongAnswer"));
  }

  void clickingALetterOfTheKeyHelpTypesIt() {
    Session s;
    s.port.Dispatch([&] { s.app.ShowDrill(1); });
    ui::FormView* view = s.port.View(WindowId::Zelmo08d1);
    QTest::mouseClick(view->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* answer = view->findChild<QTextEdit*>("Text1");
    answer->setFocus();
    QTest::keyClicks(answer, "hazamsz");
    // Seven letters put the caret at 7, and two steps left bring it to 5, between "hazam" and
    // "sz". The inserted é makes "hazamész" and moves the caret to 6.
    QTest::keyClick(answer, Qt::Key_Left);
    QTest::keyClick(answer, Qt::Key_Left);
    QTest::mouseClick(view->findChild<QPushButton*>("Command9"), Qt::LeftButton);
    auto* help = view->findChild<QLabel*>("Label5");
    QVERIFY(help->isVisible());
    QCOMPARE(help->text(), QStringLiteral("á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( "
                                          "[ );  ú ( ] );  ü ( - );  ű ( \\ )"));
    // Click in the middle of the é.
    const QFontMetricsF metrics(help->font());
    const QString text = help->text();
    // The label's text is centred, so half of the width left over lies before its first character.
    const qreal left = help->contentsRect().left() +
                       (help->contentsRect().width() - metrics.horizontalAdvance(text)) / 2;
    const int at = static_cast<int>(text.indexOf(QChar(u'é')));
    // The first é stands at index 11: the advance of the 11 characters before it leads to its left
    // edge, and half of its own advance to its middle.
    const qreal x = left + metrics.horizontalAdvance(text.left(at)) +
                    metrics.horizontalAdvance(QChar(u'é')) / 2;
    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(static_cast<int>(x), help->height() / 2));
    QCOMPARE(answer->toPlainText(), QStringLiteral("hazamész"));
    QCOMPARE(answer->textCursor().position(), 6);
    // The letter went in without taking the focus from the box.
    QVERIFY(QTest::qWaitForWindowActive(view));
    QVERIFY(answer->hasFocus());
  }
};

// Supplies main() with a QApplication. The .moc file has to be included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(ShellViewTest)
#include "ShellViewTest.moc"
