/*
 * Plays through the two story windows with real mouse and key events and compares the widgets with
 * the state of the StoryWindow behind them. A Session shows one window and waits until it is
 * active, since the tests depend on the keyboard focus. Gaps open with a base form in them, so an
 * answer is either typed onto its end or typed whole after clearing. Return or Command2 then has
 * it judged: a right answer locks the gap and moves the focus on, while a wrong one or a hint
 * leaves both as they were. The helpers type into whatever has the focus, so the order of steps
 * within a test matters.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QtTest>

#include "Keys.hpp"
#include <set>

#include "RecordingPort.hpp"
#include "ScriptedSource.hpp"
#include "shared/PictureId.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

using namespace zelmo;

namespace {

using test::KeysFor;

// Members of a control array are named with their index, so the control {"Text1", 8} is the widget
// "Text1_8".
QString GapName(int i) { return QStringLiteral("Text1_%1").arg(i); }

}  // namespace

class Story3WindowTest : public QObject {
  Q_OBJECT

 private:
  struct Session : test::AppSession {
    WindowId id;

    // The window is shown directly, without App::Start, so no start-up window or menu comes first.
    explicit Session(WindowId window = WindowId::Zelmo08d3) : id(window) {
      port.Dispatch([this] { app.Show(id); });
      QWidget* view = View();
      // QApplication::focusWidget() gives null while no window of the program is active, and both
      // the focus checks and the typing helpers build on it.
      view->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(view));
    }
    ui::FormView* View() { return port.View(id); }
    // Looks the window up on every call and dereferences the result, so the window must be open.
    StoryWindow& Story() { return *app.Find<StoryWindow>(id); }
    QTextEdit* Gap(int i) { return View()->findChild<QTextEdit*>(GapName(i)); }
    QWidget* Piece(int i) { return View()->findChild<QWidget*>(QStringLiteral("Text2_%1").arg(i)); }
    // A fixed piece is drawn as a label; the one piece the learner may edit is a text box.
    QString PieceText(int i) {
      if (auto* label = qobject_cast<QLabel*>(Piece(i))) return label->text();
      return qobject_cast<QTextEdit*>(Piece(i))->toPlainText();
    }
    bool PieceEditable(int i) {
      auto* box = qobject_cast<QTextEdit*>(Piece(i));
      return box && !box->isReadOnly();
    }
    QPushButton* Button(const char* name) { return View()->findChild<QPushButton*>(name); }
    QLabel* Picture(const char* name) { return View()->findChild<QLabel*>(name); }
    // A label without the property would also read as 0, the value expected of Image1 when the
    // story opens.
    int Shown(const char* image) { return Picture(image)->property("picture").toInt(); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // A QTextEdit is a scroll area and takes its mouse events through the viewport; a click sent
    // to the box itself would not place the caret.
    void ClickInto(int gap) { QTest::mouseClick(Gap(gap)->viewport(), Qt::LeftButton); }
    // Types into the gap that has the focus, as the learner does.
    void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void Enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    // Selects the whole text with Ctrl+A and deletes it. Real keys are used so that the change
    // takes the same way as the learner's typing.
    void ClearFocused() {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    }
    void Shoot(const QString& file) { test::Shoot(View(), file); }
  };

  // The qualifier is needed: within the class this function hides the one of the same name in the
  // namespace and would call itself. The result is an int, ready to compare with Shown().
  static int Sketch(int k) { return static_cast<int>(zelmo::Sketch(k)); }

 private slots:
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void opensWithGap0FocusedAndTheStripAtTheStart() {
    Session s;
    QCOMPARE(s.View()->objectName(), QStringLiteral("zelmo08d3"));
    QCOMPARE(s.View()->windowTitle(), QStringLiteral("  Zelmo!   ---   8. lecke: 3."));
    QCOMPARE(QApplication::focusWidget(), s.Gap(0));
    QCOMPARE(s.Story().State().CurrentGap, 0);
    QCOMPARE(s.Gap(0)->textCursor().position(), 6);  // caret at the end of "Kilenc"
    // The drawing of the current gap is in the middle, Image2, with its neighbours on either side.
    // At drawing 0 there is none before it, so the left place holds 0.
    QCOMPARE(s.Shown("Image1"), 0);
    QCOMPARE(s.Shown("Image2"), Sketch(0));
    QCOMPARE(s.Shown("Image3"), Sketch(1));
    // Next stays disabled until Command1 has started the exercise.
    QVERIFY(!s.Button("Command2")->isEnabled());
    QCOMPARE(s.View()->findChild<QComboBox*>("Combo1")->currentText(),
             QStringLiteral("Kati és Péter"));
    // Every gap is there, told apart by a screen reader.
    std::set<QString> names;
    for (int i = 0; i < 36; ++i) {
      QVERIFY(s.Gap(i));
      names.insert(QAccessible::queryAccessibleInterface(s.Gap(i))->text(QAccessible::Name));
    }
    // A set drops duplicates, so 36 entries from 36 gaps prove that no two share a name.
    QCOMPARE(names.size(), std::size_t{36});
    QVERIFY(names.count(QStringLiteral("Gap 20 of 36, object")));
    QCOMPARE(s.PieceText(19), QStringLiteral(".\n"));
    QVERIFY(!s.PieceEditable(0));
    QVERIFY(s.PieceEditable(14));
    s.Shoot(QStringLiteral("story3-opened.png"));
  }

  void typedAnswersAreJudgedLockedAndTheFocusMovesOn() {
    Session s;
    s.Click("Command1");
    QVERIFY(s.Button("Command2")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), s.Gap(0));

    // Right: "Kilenc" + "kor"; Enter judges it.
    s.Type(QStringLiteral("kor"));
    QCOMPARE(s.Gap(0)->toPlainText(), QStringLiteral("Kilenckor"));
    s.Enter();
    QCOMPARE(s.port.beeps, 0);
    QVERIFY(s.Gap(0)->isReadOnly());
    // The colour of a locked gap differs from gap to gap: this one becomes CC9977, gap 1 further
    // down FF0000.
    QCOMPARE(s.Gap(0)->palette().color(QPalette::Base), QColor(0xCC, 0x99, 0x77));
    QCOMPARE(s.Gap(0)->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(s.Gap(0)->toPlainText(), QStringLiteral("Kilenckor"));
    QCOMPARE(QApplication::focusWidget(), s.Gap(1));
    // Sent straight to gap 0, since the focus has already moved on and Type() would reach gap 1.
    QTest::keyClicks(s.Gap(0), QStringLiteral("x"));  // an answered gap takes no typing
    QCOMPARE(s.Gap(0)->toPlainText(), QStringLiteral("Kilenckor"));

    // Wrong: a beep and the message; the text stays, the focus too.
    s.Type(QStringLiteral("x"));
    s.Enter();
    QCOMPARE(s.port.beeps, 1);
    QCOMPARE(s.port.messages.size(), 1);
    QCOMPARE(s.port.messages[0], test::ExpectedText("WrongAnswer"));
    QCOMPARE(s.port.titles[0], QStringLiteral("  Zelmo!   ---   8. lecke: 3."));
    QCOMPARE(s.Gap(1)->toPlainText(), QStringLiteral("kilépx"));
    QVERIFY(!s.Gap(1)->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), s.Gap(1));

    // Mapped keys: "kilépx" back to "kilép", the semicolon gives é.
    s.ClearFocused();
    // KeysFor turns the wanted text into the keys that produce it, here "kil;p".
    s.Type(KeysFor(QStringLiteral("kilép")));
    QCOMPARE(s.Gap(1)->toPlainText(), QStringLiteral("kilép"));
    s.Click("Command2");  // Next by the mouse
    QVERIFY(s.Gap(1)->isReadOnly());
    QCOMPARE(s.Gap(1)->palette().color(QPalette::Base), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(QApplication::focusWidget(), s.Gap(2));

    // A click into gap 8 moves the strip to drawing 3.
    s.ClickInto(8);
    QCOMPARE(QApplication::focusWidget(), s.Gap(8));
    QCOMPARE(s.Story().State().CurrentGap, 8);
    // Gap 8 belongs to drawing 3, so the strip shows 2, 3 and 4. Once it is answered, gap 9
    // becomes current and drawing 4 takes the middle.
    QCOMPARE(s.Shown("Image1"), Sketch(2));
    QCOMPARE(s.Shown("Image2"), Sketch(3));
    QCOMPARE(s.Shown("Image3"), Sketch(4));
    // The click left the caret wherever the mouse hit the text; the ending has to go after "az
    // autó".
    QTest::keyClick(s.Gap(8), Qt::Key_End);
    s.Type(KeysFor(QStringLiteral("ból")));
    QCOMPARE(s.Gap(8)->toPlainText(), QStringLiteral("az autóból"));
    s.Enter();
    QVERIFY(s.Gap(8)->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), s.Gap(9));
    QCOMPARE(s.Shown("Image2"), Sketch(4));

    // Tab moves to the next gap and the strip follows.
    QTest::keyClick(s.Gap(9), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s.Gap(10));
    QCOMPARE(s.Story().State().CurrentGap, 10);
    s.Shoot(QStringLiteral("story3-answered.png"));
    // Gaps 0, 1 and 8 were answered. The failed try at gap 1 and the mere visits to gaps 9 and 10
    // don't count.
    QCOMPARE(s.Story().State().AnsweredCount, 3);
  }

  void theArrowsLeafThroughTheDrawings() {
    Session s;
    QTest::mouseClick(s.Picture("Image5"), Qt::LeftButton);
    QTest::mouseClick(s.Picture("Image5"), Qt::LeftButton);
    // Two steps forward lead from drawing 0 to 2, and the one step back below leads to 1, with 0
    // and 2 at its sides.
    QCOMPARE(s.Shown("Image2"), Sketch(2));
    QTest::mouseClick(s.Picture("Image4"), Qt::LeftButton);
    QCOMPARE(s.Shown("Image1"), Sketch(0));
    QCOMPARE(s.Shown("Image2"), Sketch(1));
    QCOMPARE(s.Shown("Image3"), Sketch(2));
    QCOMPARE(QApplication::focusWidget(), s.Gap(0));  // the arrows leave the focus alone
  }

  void theChosenPersonReachesThePiecesAtStart() {
    Session s;
    auto* combo = s.View()->findChild<QComboBox*>("Combo1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Kati és én"));
    QCOMPARE(s.Story().State().PersonIndex, 1);
    // The choice is in the state at once, but the pieces keep the old person until Command1 starts
    // the story again.
    QCOMPARE(s.PieceText(0), QStringLiteral("Kati és Péter"));
    s.Click("Command1");
    QCOMPARE(s.PieceText(0), QStringLiteral("Kati és én"));
    QCOMPARE(s.PieceText(11), QStringLiteral(", de én inkább"));
    s.Type(QStringLiteral("kor"));
    s.Enter();
    s.ClearFocused();
    // The expected form follows the person: "kilép" was right for "Kati és Péter", while "Kati és
    // én" needs "kilépünk".
    s.Type(KeysFor(QStringLiteral("kilépünk")));
    s.Enter();
    QVERIFY(s.Gap(1)->isReadOnly());
    QCOMPARE(s.port.beeps, 0);
  }

  void story4OpensWithGap1Focused() {
    Session s(WindowId::Zelmo08d4);
    QCOMPARE(QApplication::focusWidget(), s.Gap(1));
    s.Shoot(QStringLiteral("story4-opened.png"));
    s.Click("Command1");
    // The window opens on gap 1, but starting the exercise puts the focus on gap 0.
    QCOMPARE(QApplication::focusWidget(), s.Gap(0));
    auto* combo = s.View()->findChild<QComboBox*>("Combo1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    // A second start is needed for the newly chosen person to reach the pieces.
    s.Click("Command1");
    QCOMPARE(s.PieceText(0), QStringLiteral("(Én)"));
    s.ClearFocused();
    s.Type(KeysFor(QStringLiteral("mérnök vagyok")));
    s.Enter();
    QCOMPARE(QApplication::focusWidget(), s.Gap(1));
    s.Type(QStringLiteral("ban"));
    s.Enter();
    s.ClearFocused();
    s.Type(QStringLiteral("dolgozok"));
    s.Enter();  // the hint: no beep, the gap stays open and focused
    QCOMPARE(s.port.beeps, 0);
    QCOMPARE(s.port.messages.size(), 1);
    QVERIFY(s.port.messages[0].startsWith(QStringLiteral("In the case of the \"-ik\" verbs")));
    QCOMPARE(QApplication::focusWidget(), s.Gap(2));
    QVERIFY(!s.Gap(2)->isReadOnly());
    // Two backspaces take the "ok" off "dolgozok", and "om" then makes "dolgozom", the form that
    // is accepted.
    QTest::keyClick(s.Gap(2), Qt::Key_Backspace);
    QTest::keyClick(s.Gap(2), Qt::Key_Backspace);
    s.Type(QStringLiteral("om"));
    s.Enter();
    QVERIFY(s.Gap(2)->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), s.Gap(3));
    // The hyphen key gives ü: a form with a hyphen keeps the base form's.
    s.ClickInto(15);
    QTest::keyClick(s.Gap(15), Qt::Key_End);
    // Only the ending is typed. The hyphen in "A 6-os villamos" comes from the base form; typed on
    // the keyboard it would turn into ü.
    s.Type(KeysFor(QStringLiteral("ról")));
    QCOMPARE(s.Gap(15)->toPlainText(), QStringLiteral("A 6-os villamosról"));
    s.Enter();
    QVERIFY(s.Gap(15)->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), s.Gap(16));
    s.Shoot(QStringLiteral("story4-answered.png"));
  }
};

QTEST_MAIN(Story3WindowTest)
#include "Story3WindowTest.moc"
