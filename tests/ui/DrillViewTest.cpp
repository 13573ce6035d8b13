/*
 * Plays the drill window as a learner would, with real key presses and mouse clicks, and checks
 * what its widgets then show. A session opens the drill on a port that records beeps and messages,
 * with random draws given by the test, so the tasks are known beforehand. Command1 starts a run,
 * text goes into Text1, Enter has it judged, and right answers gather in Text4. A wrong answer
 * leaves the task standing, so tests clear Text1 before they type again. The last test uses the
 * real port instead, to look at an actual message box.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "Keys.hpp"
#include <memory>
#include <set>

#include "AnswerBox.hpp"
#include "RecordingPort.hpp"
#include "ScriptedSource.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"

using namespace zelmo;

namespace {

using test::KeysFor;

}  // namespace

class DrillViewTest : public QObject {
  Q_OBJECT

 private:
  struct Session : test::AppSession {
    // The draws settle which tasks come up. Tests that pass none either do not depend on the task
    // or ask the drill for its answer.
    explicit Session(std::vector<double> draws) : AppSession(std::move(draws)) {
      port.Dispatch([this] { app.ShowDrill(1); });
    }
    ui::FormView* View() { return port.View(WindowId::Zelmo08d1); }
    DrillWindow& Drill() { return *app.Find<DrillWindow>(WindowId::Zelmo08d1); }
    // Found by object name at each call; a name that no text box has gives null, so a misspelt one
    // fails at its first use.
    QTextEdit* Box(const char* name) { return View()->findChild<QTextEdit*>(name); }
    QPushButton* Button(const char* name) { return View()->findChild<QPushButton*>(name); }
    // The click goes through the widget, so a disabled button ignores it as it would for a
    // learner.
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Keys arrive one by one and so pass through the box's key mapping, which setting the text
    // would bypass. The text is added to what the box already holds.
    void TypeIntoAnswer(const QString& text) {
      QTextEdit* answer = Box("Text1");
      answer->setFocus();
      QTest::keyClicks(answer, text);
    }
    void Enter() { QTest::keyClick(Box("Text1"), Qt::Key_Return); }
  };

 private slots:
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void windowIsBuiltFromItsDesign() {
    Session s({});
    ui::FormView* view = s.View();
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("zelmo08d1"));
    QCOMPARE(view->windowTitle(), QStringLiteral("  Zelmo!   ---   8. lecke: 1."));
    QVERIFY(!(view->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(view->minimumSize(), view->maximumSize());
    QVERIFY(view->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(s.Box("Text4")->geometry(), QRect(16, 64, 585, 153));
    QCOMPARE(s.Button("Command2")->text(), QStringLiteral("&Next"));
    // Before Command1 is clicked there is no task to judge, so Next starts out disabled.
    QVERIFY(!s.Button("Command2")->isEnabled());
    // A screen reader tells the boxes and the buttons apart.
    std::set<QString> names;
    // A set keeps equal names once, so two boxes sharing a name would leave 3 entries instead of
    // 4.
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
      QWidget* w = s.Box(name);
      names.insert(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name));
    }
    QCOMPARE(names.size(), std::size_t{4});
    // The ampersand marks the shortcut letter on the button and must not be read out.
    QCOMPARE(QAccessible::queryAccessibleInterface(s.Button("Command2"))->text(QAccessible::Name),
             QStringLiteral("Next"));
    QCOMPARE(QAccessible::queryAccessibleInterface(s.Button("Command8"))->text(QAccessible::Name),
             QStringLiteral("Solution"));
  }

  // The record box's scroll bar is drawn in bands (on one thread): to the
  // pixel as its style draws it whole, wherever its slider is, pressed or not;
  // and it covers every pixel of its own, as its being marked opaque says.
  void theRecordsScrollBarLooksAsItsStyleDrawsIt() {
    Session s({});
    QScrollBar* bar = s.Box("Text4")->verticalScrollBar();
    QStyle* banded = bar->style();
    // Without a style of its own the bar would be compared with itself and the test would prove
    // nothing.
    QVERIFY(banded != QApplication::style());
    QVERIFY(bar->testAttribute(Qt::WA_OpaquePaintEvent));
    // A fresh instance of the application's style. setStyle() does not take ownership, so the
    // pointer is kept here and must outlive its use on the bar.
    const std::unique_ptr<QStyle> whole(QStyleFactory::create(QApplication::style()->name()));
    QVERIFY(whole);
    auto draw = [bar](QStyle* style) {
      bar->setStyle(style);
      QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
      // Starting from transparent lets a pixel the bar fails to paint show up in the image.
      image.fill(Qt::transparent);
      bar->render(&image);
      return image;
    };
    bar->setRange(0, 1000);
    bar->setPageStep(100);
    // The list is evaluated once, so its first entry stays the designed height even after the bar
    // is resized.
    for (int height : {bar->height(), 400}) {
      bar->resize(bar->width(), height);
      // The slider at its top, near the middle and at its bottom, so that its edges fall at
      // different places relative to the bands.
      for (int value : {0, 480, 1000})
        for (bool down : {false, true}) {
          bar->setValue(value);
          bar->setSliderDown(down);
          const QImage inBands = draw(banded), inOne = draw(whole.get());
          QVERIFY2(
              inBands == inOne,
              qPrintable(
                  QStringLiteral("height %1, value %2, down %3").arg(height).arg(value).arg(down)));
          // RGB32 has no transparency, so the way there and back changes a pixel that was not
          // opaque: an unpainted 0x00000000 returns as 0xff000000. Equality therefore means that
          // the whole bar was painted.
          QCOMPARE(inBands.convertToFormat(QImage::Format_RGB32).convertToFormat(inBands.format()),
                   inBands);
        }
    }
    // The bar gets its style back before whole is destroyed at the end of the test. Changing
    // styles can reset widget attributes, so the opaque mark is checked again.
    bar->setStyle(banded);
    QVERIFY(bar->testAttribute(Qt::WA_OpaquePaintEvent));
  }

  void typedAnswersAreMappedTidiedAndJudged() {
    using test::ScriptedSource;
    // The first draw brings " a szobába", the second " a hegyre", which appears once the first
    // task is solved.
    Session s({ScriptedSource::For(0, 0, 18), ScriptedSource::For(1, 0, 18)});
    s.Click("Command1");
    QCOMPARE(s.Box("Text3")->toPlainText(), QStringLiteral(" a szobába"));
    QVERIFY(s.View()->findChild<QLabel*>("Image7")->isVisible());

    // Wrong: a capital letter. Beep and the box; the text stays.
    s.TypeIntoAnswer("Bemegyek");
    s.Enter();
    QCOMPARE(s.port.beeps, 1);
    QCOMPARE(s.port.messages.size(), 1);
    QCOMPARE(s.port.messages[0], test::ExpectedText("WrongAnswer"));
    QCOMPARE(s.port.titles[0], QStringLiteral("  Zelmo!   ---   8. lecke: 1."));
    QCOMPARE(s.Box("Text1")->toPlainText(), QStringLiteral("Bemegyek"));

    // The mapped keys arrive as Hungarian letters; Enter adds no line break.
    s.Box("Text1")->clear();
    s.TypeIntoAnswer(";0-='[]\\`");
    QCOMPARE(s.Box("Text1")->toPlainText(), QStringLiteral("éöüóáőúűí"));
    s.Enter();
    QVERIFY(!s.Box("Text1")->toPlainText().contains('\n'));
    // The nine letters are no answer to the task, so this is the second wrong one; the right
    // answer below must leave the count at 2.
    QCOMPARE(s.port.beeps, 2);

    // Right, with spaces around it.
    s.Box("Text1")->clear();
    s.TypeIntoAnswer(" bemegyek ");
    s.Enter();
    QCOMPARE(s.port.beeps, 2);
    // The spaces typed around the answer are gone: the record has one before the verb and one
    // before the place.
    QCOMPARE(s.Box("Text4")->toPlainText(), QStringLiteral(" bemegyek a szobába\n"));
    QCOMPARE(s.Box("Text1")->toPlainText(), QString());
    QCOMPARE(s.Box("Text3")->toPlainText(), QStringLiteral(" a hegyre"));
    // The answer box keeps the focus for the next task.
    QVERIFY(QTest::qWaitForWindowActive(s.View()));
    QVERIFY(s.Box("Text1")->hasFocus());
  }

  void aQuestionIsAnsweredByTheSign() {
    using test::ScriptedSource;
    // Together the draws give the question "Elmész az Operába?" and the sign "Nem,".
    Session s({ScriptedSource::For(0, 0, 30), ScriptedSource::For(1, 0, 1)});
    s.Click("Command6");
    s.Click("Command1");
    QCOMPARE(s.View()->findChild<QLabel*>("Label3")->text(), QStringLiteral("Elmész az Operába?"));
    QCOMPARE(s.Box("Text2")->toPlainText(), QStringLiteral("Nem,"));
    // This would fit a yes; under the sign "Nem," it has to be judged wrong.
    s.TypeIntoAnswer("elmegyek");
    s.Enter();
    QCOMPARE(s.port.beeps, 1);
    s.Box("Text1")->clear();
    s.TypeIntoAnswer("nem megyek el");
    s.Enter();
    // The record joins the sign, the answer and the place from the question into one sentence.
    QCOMPARE(s.Box("Text4")->toPlainText(), QStringLiteral("Nem, nem megyek el (az Operába).\n"));
  }

  void aPlusTaskIsGeneratedAndJudged() {
    using test::ScriptedSource;
    Session s({ScriptedSource::For(70, 0, 71), ScriptedSource::For(1, 1, 6)});
    s.Click("Plus");
    // The button disappears once it has been used, before the run is started.
    QVERIFY(!s.Button("Plus")->isVisible());
    s.Click("Command1");
    QCOMPARE(s.View()->findChild<QLabel*>("Label3")->text(), QStringLiteral("...megy..."));
    s.TypeIntoAnswer("visszamegyek");
    s.Enter();
    QCOMPARE(s.port.beeps, 0);
    // The line in the record names both places, where the movement starts and where it ends.
    QCOMPARE(s.Box("Text4")->toPlainText(),
             QStringLiteral("(a fürdőszobából) visszamegyek a szobába\n"));
    QCOMPARE(s.View()->findChild<QLabel*>("Label6")->text(), QStringLiteral("2"));
  }

  void aWholeRunEndsAndRestartEmptiesTheRecord() {
    Session s({});
    s.Click("Command1");
    // The drill is asked for each expected answer, so the run works whatever tasks come up.
    // KeysFor turns the letters into the keys that produce them, since typing passes through the
    // mapping.
    for (int k = 0; k < 19; ++k) {
      s.Box("Text1")->clear();
      s.TypeIntoAnswer(KeysFor(ui::ToQString(s.Drill().ExpectedText())));
      s.Enter();
    }
    QCOMPARE(s.port.beeps, 1);  // the end of the run
    QCOMPARE(s.port.messages.size(), 1);
    // Each right answer adds one line, so 19 answers leave 19 line breaks.
    QCOMPARE(s.Box("Text4")->toPlainText().count('\n'), 19);
    // The record box is scrolled to its newest line.
    QTextEdit* record = s.Box("Text4");
    // A separate cursor marks the end of the text; moving it neither moves the box's own caret nor
    // scrolls the box, which would spoil the check.
    QTextCursor end(record->document());
    end.movePosition(QTextCursor::End);
    const QString outOfView = test::OutOfView(record, end);
    QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView));
    QCOMPARE(s.Button("Command1")->text(), QStringLiteral("&Restart"));
    // The same button that started the run now restarts it, which empties the record and enables
    // Next again.
    s.Click("Command1");
    QCOMPARE(s.Box("Text4")->toPlainText(), QString());
    QVERIFY(s.Button("Command2")->isEnabled());
  }

  void pastedTextIsTidiedJudgedAndKept() {
    Session s({});
    s.Click("Command1");
    // A long run of spaces, a tab, a line break, a Hebrew letter, an emoji, a loose accent and a
    // null character. In UTF-16 units that is 500 + 10 + 1 + 2 + 1 + 1 = 515, and the paste must
    // keep them all.
    const QString pasted = QString(500, ' ') +
                           QStringLiteral("be\tmegyek\n\u05e9\U0001F600\u0301") + QString(QChar(0));
    QApplication::clipboard()->setText(pasted);
    s.Box("Text1")->setFocus();
    QTest::keyClick(s.Box("Text1"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.Box("Text1")->toPlainText().size(), pasted.size());
    s.Enter();
    QCOMPARE(s.port.beeps, 1);
    // Judging has cut the 500 leading spaces down to one but left the tab inside the word alone.
    QVERIFY(s.Box("Text1")->toPlainText().startsWith(QStringLiteral(" be\tmegyek")));
    // A wrong answer does not move on, so the count is still that of the first task.
    QCOMPARE(s.Drill().State().TaskCount, 1);
  }

  void aDecomposedLetterIsOneLetter() {
    Session s({});
    s.Click("Command1");
    // Two letters come as an o followed by a combining accent, the third as õ, which Hungarian
    // does not use. Seven characters become the five of "ő ö ő".
    QApplication::clipboard()->setText(QStringLiteral("o\u030B o\u0308 \u00F5"));
    s.Box("Text1")->setFocus();
    QTest::keyClick(s.Box("Text1"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.Box("Text1")->toPlainText(), QStringLiteral("ő ö ő"));
    // The window's own copy must match what the box shows, because the answer is judged from
    // there.
    QCOMPARE(s.Drill().Form().Text1.Text, std::string("ő ö ő"));
  }

  void aRunTimeErrorLeavesTheWindowUsable() {
    Session s({});
    s.Click("Command1");
    s.Drill().State().TaskIndex = 40;  // outside the basic tasks
    s.port.plantedErrors = 2;          // Next and Solution end on it
    s.TypeIntoAnswer("bemegyek");
    s.Enter();
    s.Click("Command8");
    // Both errors end up with the port, and neither raises a box or a beep.
    QCOMPARE(s.port.caught.Count(), 2);
    QCOMPARE(s.port.messages.size(), 0);
    QCOMPARE(s.port.beeps, 0);
    // With a valid index back in place the same window must take the answer and record it as if
    // nothing had happened.
    s.Drill().State().TaskIndex = 0;
    s.Box("Text1")->clear();
    s.TypeIntoAnswer("bemegyek");
    s.Enter();
    QCOMPARE(s.Box("Text4")->toPlainText(), QStringLiteral(" bemegyek a szobába\n"));
  }

  void theRealMessageBoxCarriesTitleAndIcon() {
    // The app is built from the port and the random source, so both come first and outlive it.
    ui::QtUiPort port;
    test::ScriptedSource random;
    App app(port, random);
    port.Attach(app);
    port.Dispatch([&] { app.ShowDrill(1); });
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QTimer closer;
    // Runs inside the box's own event loop while the Dispatch that raised it is still waiting. The
    // values are copied before the click, as the box may not survive it.
    connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        box->button(QMessageBox::Ok)->click();
      }
    });
    closer.start(20);
    port.Dispatch([&] { app.Find(WindowId::Zelmo08d1)->Click({"Command1"}); });
    // Solution raises the box; this call returns once the timer has closed it, so the values can
    // be compared right after.
    port.Dispatch([&] { app.Find(WindowId::Zelmo08d1)->Click({"Command8"}); });
    closer.stop();
    QCOMPARE(seenTitle, QStringLiteral("  Zelmo!   ---   8. lecke: 1."));
    QVERIFY(seenText.startsWith(QStringLiteral("The correct solution is: ")));
    QCOMPARE(seenIcon, QMessageBox::Information);
  }
};

// Makes the main() of a separate test program, with a QApplication for the widgets.
QTEST_MAIN(DrillViewTest)
#include "DrillViewTest.moc"
