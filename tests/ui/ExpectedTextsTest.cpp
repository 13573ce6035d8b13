// The desktop view shows the program's texts as the one table of expected
// texts has them; the browser tests read the same table.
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

  QJsonObject texts_;

  QString Text(const char* key) const { return texts_.value(QLatin1String(key)).toString(); }
  QString Caption(const char* key) const {
    return texts_.value("captions").toObject().value(QLatin1String(key)).toString();
  }

 private slots:
  void initTestCase() {
    QFile file(QStringLiteral(ZELMO_EXPECTED_TEXTS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    texts_ = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY(!texts_.isEmpty());
    ui::InstallFontSubstitutes();
  }

  void everyWindowIsCaptionedAsTheTableSays() {
    test::AppSession s;
    s.port.Dispatch([&] { s.app.Start(); });
    QCOMPARE(s.port.View(WindowId::Sobre)->windowTitle(), Caption("sobre"));
    s.port.Dispatch([&] { s.app.Find(WindowId::Sobre)->Tick({"Timer1"}); });
    QCOMPARE(s.port.View(WindowId::Alap)->windowTitle(), Caption("alap"));
    QCOMPARE(s.port.Backdrop(WindowId::Hatter)->title(), Caption("hatter"));
    const struct {
      const char* button;
      WindowId window;
      const char* caption;
    } jumps[] = {
        {"AniButton1", WindowId::Zelmo08d1, "exercise1"},
        {"AniPushButton1", WindowId::Zelmo08d1, "exercise2a"},
        {"AniButton3", WindowId::Zelmo08d3, "zelmo08d3"},
        {"AniPushButton3", WindowId::Zelmo08d4, "zelmo08d4"},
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
    QCOMPARE(s.port.messages.last(), Text("wrong"));
    s.port.Dispatch([&] { drill->Click({"Command8"}); });
    QVERIFY(s.port.messages.last().startsWith(Text("solutionPrefix")));
    for (int n = 0; n < 19; ++n)
      s.port.Dispatch([&] {
        drill->TextEdited({"Text1"}, drill->ExpectedText());
        drill->Click({"Command2"});
      });
    QCOMPARE(s.port.messages.last(), Text("done"));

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
    QCOMPARE(s.port.messages.last(), Text("ikHint"));
  }
};

QTEST_MAIN(ExpectedTextsTest)
#include "ExpectedTextsTest.moc"
