// One learner event enters the core once, and the view renders each control
// whose state it changed once, and no other control.
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <map>
#include <tuple>
#include <variant>

#include "RecordingPort.hpp"
#include "ScriptedSource.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

using namespace zelmo;

namespace {

using State = std::variant<TextBox, Button, Label, Image, MenuItem, ComboBox, Timer>;
struct ByName {
  bool operator()(const ControlRef& a, const ControlRef& b) const {
    return std::tie(a.Name, a.Index) < std::tie(b.Name, b.Index);
  }
};
template <class T>
using PerControl = std::map<ControlRef, T, ByName>;

// Every control's state in the core, the caret left out: the view places it
// on request, it draws nothing from it.
class Snapshot final : public ControlVisitor {
 public:
  PerControl<State> states;
  void Visit(const ControlRef& r, TextBox& c) override {
    TextBox shown = c;
    shown.Caret = 0;
    states.emplace(r, shown);
  }
  void Visit(const ControlRef& r, Button& c) override { states.emplace(r, c); }
  void Visit(const ControlRef& r, Label& c) override { states.emplace(r, c); }
  void Visit(const ControlRef& r, Image& c) override { states.emplace(r, c); }
  void Visit(const ControlRef& r, MenuItem& c) override { states.emplace(r, c); }
  void Visit(const ControlRef& r, ComboBox& c) override { states.emplace(r, c); }
  void Visit(const ControlRef& r, Timer& c) override { states.emplace(r, c); }
};

Snapshot Take(Window& w) {
  Snapshot s;
  w.VisitControls(s);
  return s;
}

PerControl<int> Renders(const ui::FormView& view, const Snapshot& snapshot) {
  PerControl<int> counts;
  for (const auto& [ref, state] : snapshot.states) counts[ref] = view.Renders(ref);
  return counts;
}

}  // namespace

class RenderCountTest : public QObject {
  Q_OBJECT

  // Presses one key in the focused box and checks what it cost: one entry
  // into the core, one render of each control that changed, none of the rest.
  // Returns how many controls changed.
  static int PressOneKey(test::AppSession& s, WindowId id, QChar key) {
    Window& window = *s.app.Find(id);
    ui::FormView& view = *s.port.View(id);
    const Snapshot before = Take(window);
    const PerControl<int> rendered = Renders(view, before);
    const int entries = s.port.dispatches;

    QTest::keyClick(QApplication::focusWidget(), key.toLatin1());

    const Snapshot after = Take(window);
    const PerControl<int> now = Renders(view, after);
    [&] { QCOMPARE(s.port.dispatches - entries, 1); }();
    int changed = 0;
    for (const auto& [ref, state] : after.states) {
      const bool differs = before.states.at(ref) != state;
      changed += differs ? 1 : 0;
      const int times = now.at(ref) - rendered.at(ref);
      // A menu item or a timer of a window has no record of its own when it
      // is not shown; every other control is counted.
      if (!view.Control(ref) && !view.MenuAction(ref)) continue;
      if (times != (differs ? 1 : 0))
        qWarning("%s(%d): changed %d, rendered %d times", ref.Name.c_str(), ref.Index, differs,
                 times);
      [&] { QCOMPARE(times, differs ? 1 : 0); }();
    }
    return changed;
  }

 private slots:
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void aKeyInTheDrillEntersTheCoreOnceAndRendersTheAnswerBoxOnce() {
    using test::ScriptedSource;
    test::AppSession s({ScriptedSource::For(0, 0, 18), ScriptedSource::For(1, 0, 18)});
    s.port.Dispatch([&] { s.app.ShowDrill(1); });
    ui::FormView* view = s.port.View(WindowId::Zelmo08d1);
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::mouseClick(view->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* answer = view->findChild<QTextEdit*>("Text1");
    answer->setFocus();
    QCOMPARE(QApplication::focusWidget(), answer);
    QCOMPARE(PressOneKey(s, WindowId::Zelmo08d1, 'b'), 1);
    QCOMPARE(PressOneKey(s, WindowId::Zelmo08d1, 'e'), 1);
    QCOMPARE(answer->toPlainText(), QStringLiteral("be"));
  }

  void aKeyInStoryThreeEntersTheCoreOnceAndRendersTheGapOnce() {
    test::AppSession s;
    s.port.Dispatch([&] { s.app.Show(WindowId::Zelmo08d3); });
    ui::FormView* view = s.port.View(WindowId::Zelmo08d3);
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::mouseClick(view->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* gap = view->findChild<QTextEdit*>("Text1_0");
    QCOMPARE(QApplication::focusWidget(), gap);
    QCOMPARE(PressOneKey(s, WindowId::Zelmo08d3, 'k'), 1);
    QCOMPARE(PressOneKey(s, WindowId::Zelmo08d3, 'o'), 1);
    QCOMPARE(gap->toPlainText(), QStringLiteral("Kilencko"));
  }
};

QTEST_MAIN(RenderCountTest)
#include "RenderCountTest.moc"
