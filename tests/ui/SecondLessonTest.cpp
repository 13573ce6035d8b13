// The example lesson of docs/examples, written from scratch, run end to end
// in the desktop view: its drill (basic, Plus, 2a) and its one story.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "Keys.hpp"
#include "LessonFile.hpp"
#include "RecordingPort.hpp"
#include "ScriptedSource.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

using namespace zelmo;

namespace {

lesson::Lesson Lesson9() {
  std::string why;
  const auto text = lesson::ReadLessonText(ZELMO_SOURCE_DIR "/docs/examples/lesson09.toml", why);
  if (!text) qFatal("%s", why.c_str());
  lesson::ReadResult read = lesson::LoadLesson(*text);
  if (!read.Loaded) qFatal("lesson09.toml does not load");
  return *read.Loaded;
}

const QString kDone = QStringLiteral(
    "This exercise has been accomplished. If you want to restart it, click on the \"Restart\" "
    "button.");

}  // namespace

class SecondLessonTest : public QObject {
  Q_OBJECT

  struct Session {
    Session() { port.Attach(app); }
    lesson::Lesson taught = Lesson9();
    test::RecordingPort port;
    test::ScriptedSource random;
    App app{port, random, taught};

    QWidget* View(WindowId id) { return port.View(id); }
    QWidget* Button(WindowId id, const char* name) { return View(id)->findChild<QWidget*>(name); }
    QTextEdit* Box(WindowId id, const QString& name) {
      return View(id)->findChild<QTextEdit*>(name);
    }
    // Answers the drill's tasks with what each expects, typed as a learner types.
    int AnswerDrill() {
      DrillWindow& d = *app.Find<DrillWindow>(WindowId::Zelmo08d1);
      QTest::mouseClick(Button(WindowId::Zelmo08d1, "Command1"), Qt::LeftButton);
      int answered = 0;
      while (d.Phase() == DrillPhase::Running && answered < 100) {
        QTextEdit* answer = Box(WindowId::Zelmo08d1, QStringLiteral("Text1"));
        answer->setFocus();
        QTest::keyClicks(answer, test::KeysFor(ui::ToQString(d.ExpectedText())));
        QTest::keyClick(answer, Qt::Key_Return);
        ++answered;
      }
      return answered;
    }
  };

 private slots:
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void theMenuOffersWhatTheLessonHas() {
    Session s;
    s.port.Dispatch([&] { s.app.Show(WindowId::Alap); });
    QWidget* menu = s.View(WindowId::Alap);
    QCOMPARE(menu->windowTitle(), QStringLiteral("  Zelmo!   ---   9. lecke"));
    QVERIFY(s.Button(WindowId::Alap, "AniButton1")->isEnabled());
    QVERIFY(s.Button(WindowId::Alap, "AniPushButton1")->isEnabled());
    QVERIFY(s.Button(WindowId::Alap, "AniButton3")->isEnabled());
    QVERIFY(!s.Button(WindowId::Alap, "AniPushButton3")->isEnabled());  // no story 4
    QVERIFY(!s.Button(WindowId::Alap, "AniButton4")->isEnabled());      // 2b, as ever
    // The menu says what this lesson's exercises are, not lesson 8's.
    auto* line = menu->findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("Put in the missing words and suffixes."));
    QCOMPARE(s.Button(WindowId::Alap, "AniButton3")->accessibleName(),
             QStringLiteral("Exercise 3: put in the missing words and suffixes"));
    QVERIFY(menu->findChild<QLabel*>(QStringLiteral("Label6"))->text().isEmpty());  // no story 4
  }

  void itsDrillRunsToItsEnd() {
    Session s;
    s.port.Dispatch([&] { s.app.ShowDrill(1); });
    QWidget* view = s.View(WindowId::Zelmo08d1);
    QCOMPARE(view->objectName(), QStringLiteral("zelmo09d1"));
    QCOMPARE(view->windowTitle(), QStringLiteral("  Zelmo!   ---   9. lecke: 1."));
    QVERIFY(!s.Button(WindowId::Zelmo08d1, "Command11")->isEnabled());  // exercise 4

    QCOMPARE(s.AnswerDrill(), 4);
    QCOMPARE(s.port.beeps, 1);  // the end of the run
    QCOMPARE(s.port.messages.size(), 1);
    QCOMPARE(s.port.messages.back(), kDone);
    // Every task was shown and answered once, its sentence in the record.
    const QString record = s.Box(WindowId::Zelmo08d1, QStringLiteral("Text4"))->toPlainText();
    for (const char* sentence :
         {" bemegyek a boltba", " kijössz a házból", " felszállunk a buszra", "(este) hazamennek "})
      QVERIFY2(record.contains(QString::fromUtf8(sentence)), sentence);

    QTest::mouseClick(s.Button(WindowId::Zelmo08d1, "Plus"), Qt::LeftButton);
    QCOMPARE(s.AnswerDrill(), 5);  // the lesson's Plus run is five tasks long
    QCOMPARE(s.port.messages.back(), kDone);

    QTest::mouseClick(s.Button(WindowId::Zelmo08d1, "Command6"), Qt::LeftButton);  // 2a
    QCOMPARE(s.AnswerDrill(), 3);
    QCOMPARE(s.port.messages.back(), kDone);
    QCOMPARE(s.port.messages.size(), 3);  // no wrong answer on the way
  }

  void itsStoryIsFlowedAndRunsToItsEnd() {
    Session s;
    s.port.Dispatch([&] { s.app.Show(WindowId::Zelmo08d3); });
    QWidget* view = s.View(WindowId::Zelmo08d3);
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QCOMPARE(view->objectName(), QStringLiteral("zelmo09d3"));
    QCOMPARE(view->windowTitle(), QStringLiteral("  Zelmo!   ---   9. lecke: 3."));
    QVERIFY(!s.Button(WindowId::Zelmo08d3, "Command12")->isEnabled());  // exercise 4

    // The person "te"; every gap rewritten for that person.
    auto* persons = view->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QCOMPARE(persons->count(), 3);
    StoryWindow& story = *s.app.Find<StoryWindow>(WindowId::Zelmo08d3);
    story.Form().Combo1.ListIndex = 2;
    s.port.Dispatch([&] { story.Combo1_Click(); });
    QTest::mouseClick(s.Button(WindowId::Zelmo08d3, "Command1"), Qt::LeftButton);
    const auto& gaps = s.taught.Stories.at(0).Gaps;
    for (int i = 0; i < static_cast<int>(gaps.size()); ++i) {
      QTextEdit* gap = s.Box(WindowId::Zelmo08d3, QStringLiteral("Text1_%1").arg(i));
      QVERIFY(gap);
      // Flowed: every gap has a place of its own in the story area.
      QVERIFY(gap->width() > 0 && gap->y() >= 60);
      gap->setFocus();
      QTest::keyClick(gap, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(gap, Qt::Key_Backspace);
      QTest::keyClicks(gap,
                       test::KeysFor(ui::ToQString(gaps[static_cast<std::size_t>(i)].Forms[2])));
      QTest::keyClick(gap, Qt::Key_Return);
      QVERIFY2(gap->isReadOnly(), qPrintable(QStringLiteral("gap %1").arg(i)));
    }
    QCOMPARE(s.port.beeps, 0);  // no wrong answer
    QCOMPARE(s.port.messages, QStringList{kDone});
    QCOMPARE(story.Phase(), StoryPhase::Accomplished);
    test::Shoot(view, QStringLiteral("lesson09-story3-done.png"));
  }
};

QTEST_MAIN(SecondLessonTest)
#include "SecondLessonTest.moc"
