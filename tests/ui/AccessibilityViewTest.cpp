// What a screen reader finds in every window: names that are what a control
// shows, descriptions that say its role, pictures described by what they
// show, window roles, the buddy of the person list, the keypad's keys and a
// tab order down the window.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

#include "RecordingPort.hpp"
#include "ScriptedSource.hpp"
#include "Style.hpp"
#include "shared/PictureId.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"

using namespace zelmo;

namespace {

// Puts the program into each of a list of situations and reads the window that results as a screen
// reader would, through Qt's accessibility interfaces. A session starts the app, runs the case's
// opening step and finds the view by its window id; the tests then compare names, descriptions,
// roles and relations with what the widgets show. Expected values come from the core's layout, the
// picture table or fixed English texts. Several tests pick their cases by position, so the order
// of the case list is part of what they depend on. Further tests drive the keypad and walk the
// focus chain.
QString Spoken(QString shown) {
  shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  shown.replace(QChar('\n'), QChar(' '));
  return shown;
}

// Names that would tell a learner nothing: a file name, a control name.
bool Placeholder(const QString& text, const QString& objectName) {
  // Only an object name with a digit counts as a placeholder. The control called Plus may
  // therefore be spoken as "Plus", while a control spoken as "Command1" is caught.
  if (text == objectName && objectName.contains(QRegularExpression(QStringLiteral("\\d"))))
    return true;
  // A text equal to a picture's name is refused whatever the name. A text that merely contains one
  // is refused only if the name has more than seven characters or a digit, so that a short
  // everyday word used as a picture name may still occur in a proper description.
  for (PictureId id : AllPictures()) {
    const auto name = PictureName(id);
    const QString file = ui::ToQString(name);
    const bool madeUp = file.size() > 7 || file.contains(QRegularExpression(QStringLiteral("\\d")));
    if (text == file || (madeUp && text.contains(file))) return true;
  }
  // The pattern is not anchored and allows spaces before the digit, so "Image 7" is caught as well
  // as "Text1_0", anywhere in the text.
  return text.contains(
      QRegularExpression(QStringLiteral("(piece|Image|Label|Text|Command)\\s*\\d")));
}

// The title only labels failures. The opening step must leave the window with this id in
// existence, because the tests look it up afterwards.
struct Case {
  const char* title;
  WindowId window;
  std::function<void(App&)> open;
};

// Fires the start-up timer's handler by hand, so no test waits for real time. The start-up window
// must exist already, since the result of Find is used unchecked.
void ToMenu(App& app) { app.Find(WindowId::Sobre)->Tick({"Timer1"}); }

}  // namespace

class AccessibilityViewTest : public QObject {
  Q_OBJECT

  struct Session : test::AppSession {
    explicit Session(const Case& c) : id(c.window) {
      port.Dispatch([&] {
        app.Start();
        c.open(app);
      });
    }
    // Looked up on each call, so it gives the view as it is now; it may be null, which the first
    // test checks for each case.
    ui::FormView* View() { return port.View(id); }
    WindowId id;
  };

  // Tests refer to entries by index: 2 is the menu, 3 exercise 1, 5 exercise 2a, 6 story 3 and 7
  // story 4. Add new cases at the end, or change those indices too.
  static std::vector<Case> Cases() {
    return {
        {"start-up", WindowId::Sobre, [](App&) {}},
        {"about", WindowId::Sobre,
         [](App& app) {
           // This case and start-up look at the same window id, so the tick has to come first to
           // get past start-up before the about box is opened.
           ToMenu(app);
           app.OpenAbout();
         }},
        {"menu", WindowId::Alap, ToMenu},
        {"exercise 1", WindowId::Zelmo08d1, [](App& app) { app.ShowDrill(1).Click({"Command1"}); }},
        {"exercise 1 Plus", WindowId::Zelmo08d1,
         [](App& app) {
           // Plus is clicked before Command1, so the exercise begins with it already chosen.
           auto& drill = app.ShowDrill(1);
           drill.Click({"Plus"});
           drill.Click({"Command1"});
         }},
        {"exercise 2a", WindowId::Zelmo08d1,
         [](App& app) { app.ShowDrill(2).Click({"Command1"}); }},
        {"story 3", WindowId::Zelmo08d3,
         [](App& app) {
           // The window is shown before Find, whose result is used at once. Both keypad tests rely
           // on the second click, which brings up the keys they look for under Label3.
           app.Show(WindowId::Zelmo08d3);
           app.Find(WindowId::Zelmo08d3)->Click({"Command10"});  // the key help too
         }},
        {"story 4", WindowId::Zelmo08d4, [](App& app) { app.Show(WindowId::Zelmo08d4); }},
    };
  }

 private slots:
  // Qt Test runs this once before the other slots, so the substitutes are in place before a window
  // is built.
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void everyControlIsNamedByWhatItShows() {
    for (const Case& c : Cases()) {
      Session s(c);
      ui::FormView* view = s.View();
      QVERIFY2(view, c.title);
      QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view);
      QCOMPARE(window->role(),
               c.window == WindowId::Sobre ? QAccessible::Dialog : QAccessible::Window);
      QCOMPARE(window->text(QAccessible::Name), view->windowTitle());
      // The walk follows the core's layout and not the widget's children, so a control the view
      // failed to create is noticed. Timers and source-only entries are passed over.
      for (const ControlLayout& layout : s.app.Find(c.window)->Layout().Controls) {
        if (layout.SourceOnly || layout.Kind == ControlKind::Timer) continue;
        QWidget* w = view->Control(layout.Ref);
        QVERIFY(w);
        const QString where = QStringLiteral("%1: %2").arg(QLatin1String(c.title), w->objectName());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a, qPrintable(where));
        const QString name = a->text(QAccessible::Name),
                      description = a->text(QAccessible::Description);
        QVERIFY2(!Placeholder(name, w->objectName()),
                 qPrintable(where + QStringLiteral(" named ") + name));
        QVERIFY2(!Placeholder(description, w->objectName()),
                 qPrintable(where + QStringLiteral(" described ") + description));
        if (auto* label = qobject_cast<QLabel*>(w)) {
          // A picture's name is worked out from the picture the label holds at this moment, read
          // from its property, so a name left over from an earlier picture fails.
          if (layout.Kind == ControlKind::Image) {
            const auto shows =
                PictureDescription(static_cast<PictureId>(label->property("picture").toInt()));
            QCOMPARE(name, ui::ToQString(shows));
          } else {
            // A label with line breaks must be named with a space for each: "a\r\nb" is spoken as
            // "a b". The pair is replaced before single breaks, or a carriage return would stay
            // behind.
            QVERIFY2(name == Spoken(label->text()),
                     qPrintable(where + QStringLiteral(": ") + name));
          }
        } else if (w->isVisibleTo(view)) {
          // A hidden control may lack a name. The question is put relative to the view, so it does
          // not depend on the view itself being on screen.
          QVERIFY2(!name.isEmpty(), qPrintable(where));
        }
      }
    }
  }

  void theDrillSaysWhatItsHintIs() {
    Session basic(Cases()[3]), question(Cases()[5]);
    auto described = [](Session& s, const char* name) {
      return QAccessible::queryAccessibleInterface(s.View()->findChild<QWidget*>(name))
          ->text(QAccessible::Description);
    };
    // The same label serves both exercises, so its description has to change with the kind of
    // exercise.
    QCOMPARE(described(basic, "Label3"), QStringLiteral("verb hint"));
    QCOMPARE(described(question, "Label3"), QStringLiteral("question"));
    QVERIFY(question.View()->findChild<QLabel*>("Label3")->text().endsWith('?'));
    // Either sign passes, because the session does not fix which one the question gets. Image7
    // holds a sign here but a person in exercise 1.
    const QString sign =
        QAccessible::queryAccessibleInterface(question.View()->findChild<QWidget*>("Image7"))
            ->text(QAccessible::Name);
    QVERIFY2(sign == QStringLiteral("yes sign") || sign == QStringLiteral("no sign"),
             qPrintable(sign));
    const QString person =
        QAccessible::queryAccessibleInterface(basic.View()->findChild<QWidget*>("Image7"))
            ->text(QAccessible::Name);
    QVERIFY2(person.contains(QStringLiteral("person")), qPrintable(person));
  }

  void theJumpButtonsAreNamedAlikeInEveryWindow() {
    for (const Case& c : {Cases()[3], Cases()[6], Cases()[7]}) {
      Session s(c);
      QStringList names;
      for (QWidget* w : s.View()->findChildren<QAbstractButton*>())
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            a->text(QAccessible::Name).startsWith(QStringLiteral("Exercise")))
          names << a->text(QAccessible::Name);
      // Sorting makes the order of the child widgets irrelevant. The comparison is still exact, so
      // a missing, extra or doubled button fails.
      names.sort();
      QCOMPARE(names, (QStringList{"Exercise 1", "Exercise 2a", "Exercise 2b", "Exercise 3",
                                   "Exercise 4"}));
    }
  }

  void thePersonListIsNamedByItsLabel() {
    Session s(Cases()[6]);
    QWidget* combo = s.View()->findChild<QWidget*>("Combo1");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(combo);
    // A screen reader announces the list by the label that names it, then
    // its value (on Linux Qt gives a list no name of its own but the value).
    // Orca reads no value of a closed list, but its description: the entry
    // shown, which follows the choice.
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("Kati és Péter"));
    QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Kati és Péter"));
    auto* list = qobject_cast<QComboBox*>(combo);
    QVERIFY(list);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(a->text(QAccessible::Description), list->currentText());
    // Without this the check above would also pass if the Down key had changed nothing.
    QVERIFY(list->currentText() != QStringLiteral("Kati és Péter"));
    // Qt lists the labels of a control under its Label relation.
    const auto labelled = a->relations(QAccessible::Label);
    // Exactly one label may name the list; a second one would be announced too.
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled[0].first->object(), s.View()->findChild<QObject*>("Label1"));
    QCOMPARE(labelled[0].first->text(QAccessible::Name), QStringLiteral("Ki?"));
  }

  // Each letter of the key help is a button that types it where the learner was.
  void theKeypadsKeysAreButtons() {
    Session s(Cases()[6]);
    s.port.Dispatch([&] { s.app.Find(WindowId::Zelmo08d3)->Click({"Command1"}); });  // Start
    auto* gap = s.View()->findChild<QTextEdit*>(QStringLiteral("Text1_%1").arg(0));
    const QString before = gap->toPlainText();
    QAccessibleInterface* keypad =
        QAccessible::queryAccessibleInterface(s.View()->findChild<QWidget*>("Label3"));
    QStringList keys;
    QAccessibleInterface* ou = nullptr;
    for (int i = 0; i < keypad->childCount(); ++i) {
      QAccessibleInterface* key = keypad->child(i);
      QCOMPARE(key->role(), QAccessible::Button);
      keys << key->text(QAccessible::Name);
      if (key->text(QAccessible::Name).startsWith(QStringLiteral("ő"))) ou = key;
    }
    // The order of the children counts here, unlike in the jump button test. Each name is the
    // letter followed by the English key that types it.
    QCOMPARE(keys, (QStringList{"á, key apostrophe", "é, key semicolon", "í, key grave accent",
                                "ó, key equals sign", "ö, key zero", "ő, key left bracket",
                                "ú, key right bracket", "ü, key hyphen", "ű, key backslash"}));
    QVERIFY(ou && ou->actionInterface());
    ou->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The letter may arrive through the event loop, so the comparison is retried until it holds or
    // times out. It expects the letter at the end, after what the gap held.
    QTRY_COMPARE(gap->toPlainText(), before + QStringLiteral("ő"));
  }

  // Shown, the keys come after the box typed in, in the tab order; Enter on
  // one types its letter there and puts the focus back.
  void theKeypadsKeysFollowTheBoxByTab() {
    Session s(Cases()[6]);
    s.port.Dispatch([&] { s.app.Find(WindowId::Zelmo08d3)->Click({"Command1"}); });  // Start
    QVERIFY(s.View()->findChild<QWidget*>("Label3")->isVisible());  // the case shows the keys
    auto* gap = s.View()->findChild<QTextEdit*>(QStringLiteral("Text1_%1").arg(2));
    const QString before = gap->toPlainText();
    gap->setFocus();
    QTRY_VERIFY(gap->hasFocus());
    // A real Tab key is sent, so this tests where focus goes and not just the order in which the
    // widgets are chained.
    QTest::keyClick(gap, Qt::Key_Tab);
    QWidget* key = QApplication::focusWidget();
    QVERIFY(key);
    QCOMPARE(key->accessibleName(), QStringLiteral("á, key apostrophe"));
    QTest::keyClick(key, Qt::Key_Tab);
    key = QApplication::focusWidget();
    QCOMPARE(key->accessibleName(), QStringLiteral("é, key semicolon"));
    QTest::keyClick(key, Qt::Key_Return);
    // Focus has to be back in the gap before the text is read. Only the second key was pressed, so
    // a single letter is added.
    QTRY_VERIFY(gap->hasFocus());
    QCOMPARE(gap->toPlainText(), before + QStringLiteral("é"));
  }

  // Tab runs from the designed first control down the window.
  void tabFollowsTheWindowFromTopToBottom() {
    // The stops in start must be the first ones, with nothing between them; those in reached may
    // come anywhere later.
    const struct {
      Case c;
      QStringList start;  // the first stops, in order
      QStringList reached;
    } cases[] = {
        {Cases()[3],
         {"Command1", "Command8", "Command3", "Command5", "Command6"},
         {"Text1", "Command2", "Plus", "Command10", "Command11", "Command9"}},
        {Cases()[6],
         {"Text1_0", "Command1", "Command4", "Command3", "Command5", "Command6"},
         {"Combo1", "Text1_35", "Command2", "Command12", "Command10"}},
        {Cases()[2],
         {"AniButton1", "AniPushButton1"},
         {"AniButton3", "AniPushButton3", "Command1"}},
    };
    for (const auto& t : cases) {
      Session s(t.c);
      QStringList order;
      QWidget* w = s.View()->findChild<QWidget*>(t.start.first());
      // The focus chain is a ring, so the walk ends at the first name met twice, and the limit of
      // 2000 stops it if that does not happen. Widgets without a name or without Tab focus are
      // stepped over. Hidden ones do count, as only the focus policy is asked.
      for (int n = 0; w && n < 2000 && !order.contains(w->objectName());
           ++n, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty()) order << w->objectName();
      QCOMPARE(order.mid(0, t.start.size()), t.start);
      for (const QString& name : t.reached)
        QVERIFY2(order.contains(name), qPrintable(name + ": " + order.join(' ')));
      // The story text a learner may edit is no Tab stop: Tab goes from gap to gap.
      int editable = 0;
      for (auto* piece : s.View()->findChildren<QTextEdit*>())
        if (piece->accessibleName() == QStringLiteral("Story text you may edit")) {
          ++editable;
          QVERIFY2(!order.contains(piece->objectName()), qPrintable(order.join(' ')));
        }
      // Makes sure the loop above had an editable piece to look at in the story; the other windows
      // are not held to a number.
      if (t.start.first().startsWith(QStringLiteral("Text1_"))) QCOMPARE(editable, 1);
    }
  }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code is included
// below it.
QTEST_MAIN(AccessibilityViewTest)
#include "AccessibilityViewTest.moc"
