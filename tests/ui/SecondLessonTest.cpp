// The example lesson of docs/examples, written from scratch, run end to end
// in the desktop view: its drill (basic, Plus, 2a) and its one story, and
// the story again with a word class of its own added to the three.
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

std::string Lesson9Text() {
  std::string why;
  const auto text = lesson::ReadLessonText(ZELMO_SOURCE_DIR "/docs/examples/lesson09.toml", why);
  if (!text) qFatal("%s", why.c_str());
  return *text;
}

lesson::Lesson Loaded(const std::string& text) {
  lesson::ReadResult read = lesson::LoadLesson(text);
  for (const lesson::Problem& p : read.Problems)
    qWarning("%s", lesson::Describe("lesson", p).c_str());
  if (!read.Loaded) qFatal("the lesson does not load");
  return *read.Loaded;
}

lesson::Lesson Lesson9() { return Loaded(Lesson9Text()); }

// The small complete lesson of docs/lessons.md, whose story moves two of its
// window's places.
lesson::Lesson DocumentedLesson() {
  std::string why;
  const auto text = lesson::ReadLessonText(ZELMO_SOURCE_DIR "/docs/lessons.md", why);
  if (!text) qFatal("%s", why.c_str());
  const std::size_t begin = text->find("```toml\nformat = 1\n");
  const std::size_t end = text->find("```\n", begin + 8);
  if (begin == std::string::npos || end == std::string::npos) qFatal("no lesson in lessons.md");
  return Loaded(text->substr(begin + 8, end - begin - 8));
}

// Lesson 9 with a fourth word class, "irany", for its gap 1 ("a bolt", a
// place in the three); declared after the three, as a teacher adds one.
lesson::Lesson Lesson9WithDirections() {
  std::string text = Lesson9Text();
  const auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) qFatal("not in lesson09.toml: %s", from.c_str());
    text.replace(at, from.size(), to);
  };
  replace("[basic]\n",
          "[[classes]]\ntag = \"irany\"\nname = \"direction\"\nopen = \"#c0f0d0\"\n"
          "answered = \"#107040\"\n\n[basic]\n");
  replace(R"(base = "a bolt", class = "h")", R"(base = "a bolt", class = "irany")");
  return Loaded(text);
}

const QString kDone = QStringLiteral(
    "This exercise has been accomplished. If you want to restart it, click on the \"Restart\" "
    "button.");

}  // namespace

class SecondLessonTest : public QObject {
  Q_OBJECT

  struct Session {
    explicit Session(lesson::Lesson lesson = Lesson9()) : taught(std::move(lesson)) {
      port.Attach(app);
    }
    lesson::Lesson taught;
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
    QWidget* view = OpenStory(s);
    QCOMPARE(view->objectName(), QStringLiteral("zelmo09d3"));
    QCOMPARE(view->windowTitle(), QStringLiteral("  Zelmo!   ---   9. lecke: 3."));
    QVERIFY(!s.Button(WindowId::Zelmo08d3, "Command12")->isEnabled());  // exercise 4
    AnswerStory(s);
    test::Shoot(view, QStringLiteral("lesson09-story3-done.png"));
  }

  // The fourth class's gap is drawn in its colours, open, answered and open
  // again after Restart, and named by its name; the others as before.
  void aWordClassOfTheLessonsOwnIsDrawnAndNamed() {
    Session s(Lesson9WithDirections());
    QWidget* view = OpenStory(s);
    QTextEdit* gap = s.Box(WindowId::Zelmo08d3, QStringLiteral("Text1_1"));
    QTextEdit* other = s.Box(WindowId::Zelmo08d3, QStringLiteral("Text1_0"));
    QCOMPARE(gap->accessibleName(), QStringLiteral("Gap 2 of 7, direction"));
    QCOMPARE(other->accessibleName(), QStringLiteral("Gap 1 of 7, predicate"));
    QCOMPARE(gap->palette().color(QPalette::Base), QColor(0xC0, 0xF0, 0xD0));
    QCOMPARE(other->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xBB));
    test::Shoot(view, QStringLiteral("lesson09-direction-open.png"));

    AnswerStory(s);
    QCOMPARE(gap->palette().color(QPalette::Base), QColor(0x10, 0x70, 0x40));
    QCOMPARE(gap->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(other->palette().color(QPalette::Base), QColor(0xFF, 0x00, 0x00));
    test::Shoot(view, QStringLiteral("lesson09-direction-answered.png"));

    QTest::mouseClick(s.Button(WindowId::Zelmo08d3, "Command1"), Qt::LeftButton);  // Restart
    QVERIFY(!gap->isReadOnly());
    QCOMPARE(gap->palette().color(QPalette::Base), QColor(0xC0, 0xF0, 0xD0));
    QCOMPARE(gap->palette().color(QPalette::Text), QColor(Qt::black));
  }

  // The places a story gives its window's design are where the view puts
  // the controls (15 twips a pixel); the others stay where the design has them.
  void theStoryMovesItsWindowsPlaces() {
    Session s(DocumentedLesson());
    QWidget* view = OpenStory(s);
    QWidget* instruction = view->findChild<QWidget*>(QStringLiteral("Label2_0"));
    QWidget* next = s.Button(WindowId::Zelmo08d3, "Command2");
    QWidget* persons = view->findChild<QWidget*>(QStringLiteral("Combo1"));
    QVERIFY(instruction && next && persons);
    QCOMPARE(instruction->geometry(), QRect(8, 40, 467, 25));  // [120, 600, 7000, 375]
    QCOMPARE(next->geometry(), QRect(520, 328, 73, 25));       // [7800, 4920, 1095, 375]
    QCOMPARE(persons->geometry(), QRect(264, 8, 153, 28));     // the plain design's
    test::Shoot(view, QStringLiteral("documented-lesson-story3.png"));
  }

 private:
  static QWidget* OpenStory(Session& s) {
    s.port.Dispatch([&] { s.app.Show(WindowId::Zelmo08d3); });
    QWidget* view = s.View(WindowId::Zelmo08d3);
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view)) qWarning("the story window is not active");
    return view;
  }

  // Chooses the person "te" and rewrites every gap for that person, as a
  // learner types; the story ends accomplished, with no wrong answer.
  static void AnswerStory(Session& s) {
    QWidget* view = s.View(WindowId::Zelmo08d3);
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
  }
};

QTEST_MAIN(SecondLessonTest)
#include "SecondLessonTest.moc"
