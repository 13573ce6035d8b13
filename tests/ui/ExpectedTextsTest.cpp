// The desktop view shows the program's texts as the text catalogue has them
// (read from the file, not through the core's table); the browser tests read
// the same catalogue.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "Keys.hpp"
#include "RecordingPort.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

using namespace zelmo;

class ExpectedTextsTest : public QObject {
  Q_OBJECT

  static QString Text(const char* id) { return test::ExpectedText(id); }
  // A window's caption: the program's title with the lesson's caption and,
  // in an exercise, the lesson's number of the exercise.
  static QString Caption(const char* exercise = "") {
    return test::ExpectedText("LessonCaption", {Text("ProductTitle"), QStringLiteral("8. lecke")}) +
           QLatin1String(exercise);
  }

 private slots:
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void everyWindowIsCaptionedAsTheTableSays() {
    test::AppSession s;
    s.port.Dispatch([&] { s.app.Start(); });
    QCOMPARE(s.port.View(WindowId::Sobre)->windowTitle(), Text("AboutCaption"));
    s.port.Dispatch([&] { s.app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
    QCOMPARE(s.port.View(WindowId::Alap)->windowTitle(), Caption());
    QCOMPARE(s.port.Backdrop(WindowId::Hatter)->title(), Text("BackdropCaption"));
    const struct {
      const char* button;
      WindowId window;
      const char* caption;
    } jumps[] = {
        {"AniButton1", WindowId::Zelmo08d1, ": 1."},
        {"AniPushButton1", WindowId::Zelmo08d1, ": 2a."},
        {"AniButton3", WindowId::Zelmo08d3, ": 3."},
        {"AniPushButton3", WindowId::Zelmo08d4, ": 4."},
    };
    for (const auto& j : jumps) {
      s.port.Dispatch([&] { s.app.Find(WindowId::Alap)->Click({j.button}); });
      QCOMPARE(s.port.View(j.window)->windowTitle(), Caption(j.caption));
      s.port.Dispatch([&] { s.app.Find(j.window)->Click({"Command3"}); });  // Close
    }
  }

  void theMessagesAreTheTables() {
    test::AppSession s;
    s.port.Dispatch([&] { s.app.ShowDrill(1); });
    auto* drill = s.app.Find<DrillWindow>();
    s.port.Dispatch([&] { drill->Click({"Command1"}); });
    s.port.Dispatch([&] { drill->TextEdited({"Text1"}, "nem jó"); });
    s.port.Dispatch([&] { drill->Click({"Command2"}); });
    QCOMPARE(s.port.messages.last(), Text("WrongAnswer"));
    s.port.Dispatch([&] { drill->Click({"Command8"}); });
    QCOMPARE(s.port.messages.last(),
             test::ExpectedText("SolutionIs", {ui::ToQString(drill->ExpectedText())}));
    for (int n = 0; n < 19; ++n)
      s.port.Dispatch([&] {
        drill->TextEdited({"Text1"}, drill->ExpectedText());
        drill->Click({"Command2"});
      });
    QCOMPARE(s.port.messages.last(), Text("ExerciseDone"));

    // The -ik hint: "dolgozok" for the first person of story 4.
    s.port.Dispatch([&] { s.app.Show(WindowId::Zelmo08d4); });
    auto* story = s.app.Find<StoryWindow>(WindowId::Zelmo08d4);
    s.port.Dispatch([&] {
      story->Chose({"Combo1"}, 1);
      story->Click({"Command1"});
      story->GotFocus({"Text1", 2});
      story->TextEdited({"Text1", 2}, "dolgozok");
      story->Click({"Command2"});
    });
    // The lesson's own text.
    QCOMPARE(s.port.messages.last(),
             QStringLiteral("In the case of the \"-ik\" verbs this is an acceptable form but the "
                            "suffix with \"m\" is preferable. Correct it."));
  }
};

QTEST_MAIN(ExpectedTextsTest)
#include "ExpectedTextsTest.moc"
