// The details a learner sees on the real widgets: check marks, carets,
// scrolling, colours, fonts, placement, the small icon, message text, beeps.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include "AnswerBox.hpp"
#include "Bell.hpp"
#include "Keys.hpp"
#include "PictureStore.hpp"
#include "RecordingPort.hpp"
#include "ScriptedSource.hpp"
#include "Style.hpp"
#include "program/App.hpp"
#include "shell/ShellWindows.hpp"

using namespace zelmo;

namespace {

using test::KeysFor;

// A window left out of this list goes unchecked by the colour test, which walks it from end to
// end.
constexpr WindowId kAllWindows[] = {WindowId::Sobre, WindowId::Alap, WindowId::Zelmo08d1,
                                    WindowId::Zelmo08d3, WindowId::Zelmo08d4};

// A bell that only counts.
struct CountingBell final : ui::Bell {
  // The count lives with the caller, since the port takes the bell over as a unique_ptr and the
  // test has to read the number afterwards.
  explicit CountingBell(int& rings) : rings_(rings) {}
  void Ring() override { ++rings_; }
  int& rings_;
};

// The real port with real message boxes, each answered with OK as soon as it
// is the active modal widget.
struct LiveSession {
  // A modal box holds up the code that raised it until it is closed, so a plain call after it
  // could never answer it. The timer does so instead, because the box's own event loop keeps
  // timers running. With the bell and the timer in place before a test dispatches anything, no box
  // or beep is missed.
  LiveSession() {
    port.Attach(app);
    port.SetBell(std::make_unique<CountingBell>(rings));
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // The text is taken before the click, because the click ends the box and it may be gone
        // afterwards.
        texts << box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    closer.start(10);
  }
  // Members are built in this order and destroyed in reverse: port and random must exist before
  // app, which is constructed from them, and closer goes first, so it cannot fire into texts that
  // are already gone.
  ui::QtUiPort port;
  test::ScriptedSource random;
  App app{port, random};
  int rings = 0;
  QStringList texts;
  QTimer closer;
};

// The share of the pixels of row y (inside a margin) that have colour c.
double ShareOf(const QImage& image, int y, QColor c) {
  // Three pixels are left out at either side, so borders do not count. A width of 20 samples x = 3
  // to 16, which is 14 pixels; 7 matches give 0.5.
  int same = 0, all = 0;
  for (int x = 3; x < image.width() - 3; ++x, ++all)
    if (image.pixelColor(x, y).rgb() == c.rgb()) ++same;
  // An image 6 pixels wide or less has no pixel inside the margins; it scores 0 instead of
  // dividing by zero.
  return all ? static_cast<double>(same) / all : 0;
}

// Opens window `id` the way the program does.
void Open(App& app, WindowId id) {
  // Needs App::Start to have run, and must itself run inside a Dispatch as the callers here do.
  if (id == WindowId::Sobre) return;  // open from the start
  // The splash's timer event is given by hand, so a test need not wait for it. The pointer is
  // tested because Open is also called again later in a session, when Find may give no splash.
  if (auto* splash = app.Find(WindowId::Sobre)) splash->Tick({"Timer1"});
  // For Alap neither branch runs: the tick above is enough to bring it up.
  if (id == WindowId::Zelmo08d1)
    app.ShowDrill(1);
  else if (id != WindowId::Alap)
    app.Show(id);
}

}  // namespace

// A test that needs a window builds its own session, so check marks, focus and texts left by one
// test do not reach the next.
class DetailsViewTest : public QObject {
  Q_OBJECT

  struct Session : test::AppSession {
    // Start and Open share one Dispatch, so the window is up by the time the constructor returns
    // and View can be asked for it.
    explicit Session(WindowId id = WindowId::Alap) {
      port.Dispatch([this, id] {
        app.Start();
        Open(app, id);
      });
    }
    ui::FormView* View(WindowId id) { return port.View(id); }
  };

 private slots:
  // Qt Test runs this slot before the others, so the substitutes are in place before a widget of
  // these tests is made.
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void onTopCarriesACheckMarkThatAlternates() {
    for (WindowId id : {WindowId::Zelmo08d1, WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
      Session s(id);
      QAction* onTop = s.View(id)->MenuAction({"mnuOntop"});
      QVERIFY(onTop->isCheckable());
      QVERIFY(onTop->isChecked());
      QVERIFY(s.View(id)->windowFlags() & Qt::WindowStaysOnTopHint);
      // value(0) gives null on an empty list where an index would be out of range, so an action
      // without a menu fails at the check below.
      auto* menu = qobject_cast<QMenu*>(onTop->associatedObjects().value(0));
      QVERIFY(menu);
      // Child 0 is the menu's first entry, so this relies on mnuOntop standing first in its menu.
      QAccessibleInterface* item = QAccessible::queryAccessibleInterface(menu)->child(0);
      QVERIFY(item->state().checkable);
      QVERIFY(item->state().checked);
      // One trigger must change three things together: the action, the state a screen reader is
      // told, and the window flag. The second trigger shows that the mark comes back.
      onTop->trigger();
      QVERIFY(!onTop->isChecked());
      QVERIFY(!item->state().checked);
      QVERIFY(!(s.View(id)->windowFlags() & Qt::WindowStaysOnTopHint));
      onTop->trigger();
      QVERIFY(onTop->isChecked());
      QVERIFY(item->state().checked);
    }
  }

  void theCorrectionAfterAWrongAnswerIsTypedAtTheEnd() {
    LiveSession s;
    s.port.Dispatch([&] { s.app.ShowDrill(1); });
    ui::FormView* view = s.port.View(WindowId::Zelmo08d1);
    view->activateWindow();
    // Keyboard focus counts only in an active window, so without this wait the focus checks below
    // could fail for reasons of timing.
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::mouseClick(view->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* answer = view->findChild<QTextEdit*>("Text1");
    QTRY_VERIFY(answer->hasFocus());
    QTest::keyClicks(answer, KeysFor(QStringLiteral("le  lépsz")));
    QTest::keyClick(answer, Qt::Key_Return);  // wrong: the box comes and is closed
    QCOMPARE(s.texts.size(), 1);
    QCOMPARE(s.rings, 1);
    // Two spaces were typed and one is left: judging writes the tidied text back into the box.
    // That replacement is what could throw the caret back to the start.
    QCOMPARE(answer->toPlainText(), QStringLiteral("le lépsz"));
    // The window manager may hand activation back some time after the box closes, hence the retry.
    // On failure the message names the window and the widget that have it instead.
    QTRY_VERIFY2(
        view->isActiveWindow() && answer->hasFocus(),
        qPrintable(QStringLiteral("active %1, focus %2")
                       .arg(QApplication::activeWindow()
                                ? QApplication::activeWindow()->objectName()
                                : QStringLiteral("none"),
                            QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QStringLiteral("none"))));
    // One letter shows where the caret is: at the start of the text the result would be "Qle
    // lépsz".
    QTest::keyClicks(answer, QStringLiteral("Q"));
    QCOMPARE(answer->toPlainText(), QStringLiteral("le lépszQ"));
  }

  void aClickIntoAGapPutsTheCaretAtTheEnd() {
    Session s(WindowId::Zelmo08d3);
    ui::FormView* view = s.View(WindowId::Zelmo08d3);
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::mouseClick(view->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* gap = view->findChild<QTextEdit*>("Text1_2");
    auto* other = view->findChild<QTextEdit*>("Text1_5");
    // The gap is not empty at the start, so the typed text has to be compared together with this
    // word.
    const QString given = gap->toPlainText();  // the word to rewrite
    QVERIFY(!given.isEmpty());
    // The click lands 3 pixels from the left edge, where an ordinary text box would put the caret
    // near the first letter. The typed word must nevertheless follow the given one.
    QTest::mouseClick(gap->viewport(), Qt::LeftButton, {},
                      QPoint(3, gap->viewport()->height() / 2));
    QTest::keyClicks(gap, QStringLiteral("felmegy"));
    QCOMPARE(gap->toPlainText(), given + QStringLiteral("felmegy"));
    // Focus has to leave the gap, because the jump to the end belongs to the click that brings
    // focus in.
    QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(other->hasFocus());
    // Back into the first gap, at the left of its text.
    QTest::mouseClick(gap->viewport(), Qt::LeftButton, {},
                      QPoint(2, gap->viewport()->height() / 2));
    QVERIFY(gap->hasFocus());
    QTest::keyClicks(gap, QStringLiteral("Z"));
    QCOMPARE(gap->toPlainText(), given + QStringLiteral("felmegyZ"));
    // A second click in a focused gap moves the caret as usual.
    QTest::mouseClick(gap->viewport(), Qt::LeftButton, {},
                      QPoint(1, gap->viewport()->height() / 2));
    // The same click at the left edge now leaves the caret before the end, so a learner can still
    // correct the middle of a word.
    QVERIFY(gap->textCursor().position() < gap->toPlainText().size());
  }

  void aReopenedWindowShowsEveryBoxFromItsStart() {
    for (WindowId id : {WindowId::Zelmo08d3, WindowId::Zelmo08d4, WindowId::Zelmo08d1}) {
      Session s(id);
      ui::FormView* first = s.View(id);
      const QList<ui::AnswerBox*> boxes = first->findChildren<ui::AnswerBox*>();
      QVERIFY(!boxes.isEmpty());
      for (ui::AnswerBox* box : boxes) {
        // Twelve lines, a full selection and a slider at its maximum leave each box in a state
        // that a reopened window must not show.
        box->setPlainText(QStringLiteral("line\n").repeated(12));  // something to scroll
        box->selectAll();
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
      }
      s.port.Dispatch([&] { s.app.Find(id)->Click({"Command3"}); });  // Close
      s.port.Dispatch([&] { Open(s.app, id); });
      // This comes before the loop because boxes holds pointers into the first view; they are good
      // only if that view is reused. A failed comparison returns from the test before they are
      // touched.
      QCOMPARE(s.View(id), first);  // the same widgets, reused
      for (ui::AnswerBox* box : boxes) {
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY2(!box->textCursor().hasSelection(), qPrintable(box->objectName()));
      }
    }
  }

  // Every designed background colour is on screen as it is designed, flat.
  void everyControlShowsItsDesignedColour() {
    for (WindowId id : kAllWindows) {
      Session s(id);
      ui::FormView* view = s.View(id);
      Window* window = s.app.Find(id);
      // Text boxes are compared with the BackColor their control holds now, not with the layout's.
      // Hidden ones are not entered in the map, which later takes them out of the check.
      struct Colours final : ControlVisitor {
        using ControlVisitor::Visit;
        std::map<QString, Color> back;
        void Visit(const ControlRef& r, TextBox& b) override {
          if (b.Visible) back[ui::FormView::ControlName(r)] = b.BackColor;
        }
      } state;
      window->VisitControls(state);
      for (const ControlLayout& c : window->Layout().Controls) {
        const QString name = ui::FormView::ControlName(c.Ref);
        std::optional<Color> designed = c.BackColor;
        // A text box missing from the map gets no colour and is skipped below, even if its layout
        // names one.
        if (c.Kind == ControlKind::TextBox)
          designed = state.back.count(name) ? std::optional(state.back[name]) : std::nullopt;
        QWidget* w = view->Control(c.Ref);
        // Controls without a designed colour, without a widget, hidden, or under 8 pixels either
        // way are passed over: with the margins taken off, too little would be left to sample.
        if (!designed || !w || !w->isVisibleTo(view) || w->height() < 8 || w->width() < 8) continue;
        const QImage image = w->grab().toImage();
        const QColor expected = ui::ToQColor(*designed);
        // The third row from the bottom: a height of 25 gives row 22 of 0 to 24.
        const int y = w->height() - 3;
        // The share need not be 1, as text or an edge may cross the row. A control 60 pixels wide
        // gives 54 samples, of which at least 33 must match.
        QVERIFY2(
            ShareOf(image, y, expected) > 0.6,
            qPrintable(QStringLiteral("%1 in %2: %3 instead of %4")
                           .arg(name, view->objectName(),
                                image.pixelColor(image.width() / 2, y).name(), expected.name())));
      }
    }
  }

  void theOpenPersonListIsGreenToo() {
    Session s(WindowId::Zelmo08d3);
    auto* combo = s.View(WindowId::Zelmo08d3)->findChild<QComboBox*>("Combo1");
    // The open list is a widget of its own, apart from the closed combo box, so its colour has to
    // be grabbed separately and once it is visible.
    combo->showPopup();
    QWidget* list = combo->view()->viewport();
    QTRY_VERIFY(list->isVisible());
    const QImage image = list->grab().toImage();
    QVERIFY(ShareOf(image, image.height() - 2, QColor(0, 192, 0)) > 0.6);
    combo->hidePopup();
  }

  void everyMenuBarHasThePlatformMenuFont() {
    // Asked for by class name, since a platform may give menu bars another font than the
    // application's default.
    const QFont menuFont = QApplication::font("QMenuBar");
    for (WindowId id :
         {WindowId::Alap, WindowId::Zelmo08d1, WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
      Session s(id);
      auto* bar = s.View(id)->findChild<QMenuBar*>("menuBar");
      QVERIFY(bar);
      QCOMPARE(bar->font(), menuFont);
    }
  }

  void aboutsOkButtonLiesOutsideThePanel() {
    Session s(WindowId::Sobre);
    QWidget* ok = s.View(WindowId::Sobre)->findChild<QWidget*>("Command1");
    QWidget* panel = s.View(WindowId::Sobre)->findChild<QWidget*>("SSPanel1");
    QVERIFY(ok && panel);
    // This looks at the widget tree, not at positions: a button that merely overlaps the panel
    // would pass here, and the geometry below settles where it lies.
    QVERIFY(!panel->isAncestorOf(ok));
    QCOMPARE(ok->geometry(), QRect(24, 184, 57, 25));
  }

  void theFrameIsCentredAndNeverAboveTheScreen() {
    // Each corner is the centre less half the frame, held at the screen's left and top edges. For
    // the first case 640 - 300 = 340 and 512 - 200 = 312; for the second 640 - 750 = -110 and 512
    // - 650 = -138, so both become 0.
    const QRect screen(0, 0, 1280, 1024);
    const struct {
      QPointF centre;
      QSize frame;
      QPoint topLeft;
    } cases[] = {
        {{640, 512}, {600, 400}, {340, 312}},  // centred
        {{640, 512}, {1500, 1300}, {0, 0}},    // larger than the screen
        {{640, 512}, {600, 1200}, {340, 0}},   // taller only
        {{100, 100}, {400, 100}, {0, 50}},     // would reach past the left edge
    };
    for (const auto& c : cases) QCOMPARE(ui::FramePosition(c.centre, c.frame, screen), c.topLeft);
    // With the screen's top at 30 the centred frame stays at 312, as the centre is already in
    // screen coordinates. The next case works out to 100 - 200 = -100 and is held at 30, not at 0.
    QCOMPARE(ui::FramePosition({640, 512}, {600, 400}, QRect(0, 30, 1280, 994)), QPoint(340, 312));
    QCOMPARE(ui::FramePosition({640, 100}, {600, 400}, QRect(0, 30, 1280, 994)), QPoint(340, 30));
  }

  // The 16-pixel icon is a drawing of its own: four rows of three dark keys.
  void theSmallIconShowsTheKeypad() {
    const QImage small =
        ui::PictureStore::Instance().Pixmap(PictureId::ProgramIcon, 1.0, QSize(16, 16)).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    int keys = 0;
    // The block holds 12 dark pixels for 12 keys, one each. Half-transparent pixels are not
    // counted, so a blurred, scaled-down drawing would miss the number.
    for (int y = 5; y <= 12; ++y)
      for (int x = 5; x <= 11; ++x)
        if (qGray(small.pixel(x, y)) < 64 && qAlpha(small.pixel(x, y)) == 255) ++keys;
    QCOMPARE(keys, 12);
    for (int y : {7, 9, 11})  // the keypad's white rows between the keys
      QCOMPARE(QColor(small.pixel(8, y)), QColor(Qt::white));
    QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
    // The icon must hand out this very drawing at 16 pixels rather than shrink a larger one. Both
    // sides are brought to one format so that storage does not decide the comparison.
    const QIcon icon = ui::PictureStore::Instance().Icon(PictureId::ProgramIcon);
    QCOMPARE(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
             small.convertToFormat(QImage::Format_ARGB32));
  }

  void aWebAddressStaysOnOneLine() {
    const auto box = ui::QtUiPort::MakeMessageBox(
        {SobreWindow::InformationText("\r\n"), MessageIcon::Information, "About Zelmo!"}, nullptr);
    // show() returns at once, unlike exec(), and gives the label the width that the line breaking
    // below depends on.
    box->show();
    // This is the object name Qt itself gives to a message box's text label.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    // U+2060 is the word joiner: it has no width and forbids a line break where it stands. It is
    // taken out before searching, since it may sit inside the address.
    QVERIFY(QString(label->text()).remove(QChar(0x2060)).contains(QStringLiteral("https://")));
    // Lay the text out as the label does and look at every line's end.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    // createLine() gives an invalid line once the text is used up. Each line needs its width
    // before the next is asked for, because the width decides where the next one starts.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(label->contentsRect().width());
      lines << label->text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    bool found = false;
    for (QString line : lines) {
      line.remove(QChar(0x2060));
      QVERIFY2(!line.trimmed().endsWith(QStringLiteral("https://")), qPrintable(line));
      found = found || line.contains(QStringLiteral("https://zelmo.example.org"));
    }
    QVERIFY(found);
    // What a screen reader reads is the text itself.
    QCOMPARE(label->accessibleName(), ui::ToWidgetText(SobreWindow::InformationText("\r\n")));
    // A text without an address comes back unchanged, with no joiners slipped in.
    QCOMPARE(ui::WithUnbrokenAddresses(QStringLiteral("no address here")),
             QStringLiteral("no address here"));
  }

  // Boxes carry their caption as it is; a box without one (the conjugation
  // routines' own) shows the program's name, nothing appended.
  void messageBoxTitlesAreExact() {
    const struct {
      Message message;
      QString title;
    } cases[] = {
        {{"Itt a hiba: ragok", MessageIcon::None, ""}, QStringLiteral("Zelmo")},
        {{"x", MessageIcon::Information, "How to ..."}, QStringLiteral("How to ...")},
        {{"x", MessageIcon::Exclamation, "  Zelmo!   ---   8. lecke: 3."},
         QStringLiteral("  Zelmo!   ---   8. lecke: 3.")},
    };
    // The third caption begins with two spaces and has runs of three inside; trimming or
    // collapsing them would fail here.
    for (const auto& c : cases) {
      const auto box = ui::QtUiPort::MakeMessageBox(c.message, nullptr);
      QCOMPARE(box->windowTitle(), c.title);
    }
  }

  // Beeps reach the bell as often as the program beeps: one before each
  // wrong-answer box and one before the drill's done box, none otherwise.
  void eachBeepRingsTheBellOnce() {
    LiveSession s;
    s.port.Dispatch([&] { s.app.ShowDrill(1); });
    Window* drill = s.app.Find(WindowId::Zelmo08d1);
    s.port.Dispatch([&] { drill->Click({"Command1"}); });
    // The answer is handed to the window directly, without key presses, and Command2 then has it
    // judged.
    s.port.Dispatch([&] { drill->TextEdited({"Text1"}, "nem jó"); });
    s.port.Dispatch([&] { drill->Click({"Command2"}); });
    QCOMPARE(s.rings, 1);
    s.port.Dispatch([&] { drill->Click({"Command8"}); });  // Solution: no beep
    QCOMPARE(s.rings, 1);
    // Two boxes came but one ring: the wrong answer and the solution each show a box, and the
    // second is silent.
    QCOMPARE(s.texts.size(), 2);
  }

  void withoutASoundServerTheBellFallsBackToTheXBell() {
    // libcanberra reads its driver from this variable, so it is set before the bell is made. A
    // driver that does not exist makes playing fail.
    qputenv("CANBERRA_DRIVER", "none-such");
    int fallbacks = 0;
    const auto bell = ui::MakeDesktopBell([&] { ++fallbacks; });
    bell->Ring();
    bell->Ring();
    // Two rings give two fallbacks: the bell must fall back each time, not just on the first
    // failure.
    QCOMPARE(fallbacks, 2);
    qunsetenv("CANBERRA_DRIVER");
  }
};

// Supplies main() with a QApplication and runs the slots in the order they are declared. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DetailsViewTest)
#include "DetailsViewTest.moc"
