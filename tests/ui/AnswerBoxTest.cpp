// The text boxes against hostile input: one conversion each way between the
// core's text and the widgets', and the length limit on what is typed,
// pasted and composed.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTextEdit>
#include <QtTest>

#include "AnswerBox.hpp"
#include "CoreText.hpp"
#include "InputTable.hpp"
#include "RecordingPort.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

using namespace zelmo;

namespace {

// Puts text into real text boxes by key, clipboard and input method, then checks that the widget
// and the core hold the same. A session opens one window and clicks Command1 to start it, after
// which a test works on a box found by name. The core keeps UTF-8 with "\r\n" and the widgets
// UTF-16 with "\n", so comparisons go through the conversion functions. Beeps and messages add up
// over a session, so expected counts are running totals. The byte order mark here is one UTF-16
// unit, the same character as the three bytes EF BB BF on the core's side.
const QString kBom(QChar(0xFEFF));

struct Session : test::AppSession {
  explicit Session(WindowId window) : id(window) {
    port.Dispatch([this] {
      if (id == WindowId::Zelmo08d1)
        app.ShowDrill(1);
      else
        app.Show(id);
    });
    // A dispatch of its own, so the click comes after the one that opened the window has finished.
    port.Dispatch([this] { app.Find(id)->Click({"Command1"}); });
  }
  WindowId id;
  ui::FormView* View() { return port.View(id); }
  Window& Core() { return *app.Find(id); }
  QTextEdit* Box(const QString& name) { return View()->findChild<QTextEdit*>(name); }
  void Shoot(const QString& file) { test::Shoot(View(), file); }
  // Goes through the clipboard and Ctrl+V, so the box's own paste handling runs. The text lands at
  // the caret or replaces the selection, and the clipboard's former content is lost.
  void Paste(QTextEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
};

}  // namespace

class AnswerBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::InstallFontSubstitutes(); }

  void coreTextConvertsToQtAndBackUnchanged() {
    const std::string bom = "\xEF\xBB\xBF";
    // The literal with the emoji is split because a "b" straight after \x80 would be read as part
    // of the hex escape. The one with a zero byte needs its length of 9, or the string would end
    // after "be".
    const std::string texts[] = {
        "",
        "Kilenckor",
        bom + "Kilenckor",
        bom + bom + bom + "Kilenckor",
        "Kilenckor" + bom,
        "őűáéíóöúü ŐŰ",
        "a\xF0\x9F\x98\x80"
        "b",
        std::string("be\0megyek", 9),
        "\r\n",
        "sor\r\nsor\r\n",
    };
    for (const std::string& text : texts) {
      QCOMPARE(ui::ToStd(ui::ToQString(text)), text);
      QCOMPARE(ui::ToCoreText(ui::ToWidgetText(text)), text);
    }
    // Two marks and one letter make three units, so not even a leading mark is swallowed.
    QCOMPARE(ui::ToQString(bom + bom + "K").size(), 3);
    QCOMPARE(ui::ToWidgetText("a\r\nb"), QStringLiteral("a\nb"));
    // Invalid UTF-8 becomes the replacement character, which then stays.
    const QString invalid = ui::ToQString(
        "\xFF"
        "a\xC3");
    // FF can't occur in UTF-8 and C3 lacks its second byte, so each becomes one U+FFFD and the "a"
    // between them survives.
    QCOMPARE(invalid, QStringLiteral("\uFFFDa\uFFFD"));
    QCOMPARE(ui::ToQString(ui::ToStd(invalid)), invalid);
  }

  void qtTextConvertsToTheCoreAndBackUnchanged() {
    const QString texts[] = {
        QString(),
        kBom + kBom + kBom + QStringLiteral("Kilenckor"),
        QStringLiteral("ő\U0001F600"),
        QStringLiteral("sor\nsor\n"),
        QString(QChar(0)) + QStringLiteral("x"),
    };
    for (const QString& text : texts) {
      QCOMPARE(ui::ToQString(ui::ToStd(text)), text);
      QCOMPARE(ui::ToWidgetText(ui::ToCoreText(text)), text);
    }
    // The paragraph separator also becomes "\r\n" and would come back as "\n", which is why it is
    // tested here and not in the round trips above.
    QCOMPARE(ui::ToCoreText(QStringLiteral("a\nb\u2029c")), std::string("a\r\nb\r\nc"));
    QCOMPARE(ui::ToStd(QString(QChar(0xD800))), std::string("?"));  // a lone surrogate
  }

  // The shared table of input with real key and paste events: the box
  // shows what the core holds, and the answer is judged as in the core.
  void theInputTableGivesTheSameBoxAndJudgementAsTheCore() {
    // A new session for each row, so that each starts at the first task with an empty message list
    // to compare against.
    for (const test::InputRow& row : test::ReadInputTable(ZELMO_INPUT_TABLE)) {
      Session s(WindowId::Zelmo08d1);
      auto& drill = static_cast<DrillWindow&>(s.Core());
      QTextEdit* box = s.Box(QStringLiteral("Text1"));
      box->setFocus();
      const std::string answer = drill.ExpectedText();
      const QString input = ui::ToQString(test::Expand(row.Input, answer));
      if (row.Typed) {
        // Taken by code point, so a character outside the basic plane is typed as one key press
        // and not as two halves.
        for (char32_t code : input.toUcs4()) {
          const QString ch = QString::fromUcs4(&code, 1);
          // A letter that has a key on the English keyboard is sent as that key, leaving the box
          // to turn it into the letter. Other ASCII goes as itself, and the rest as an unknown key
          // that carries its text.
          if (const char key = TypedKeyFor(ui::ToStd(ch)))
            QTest::keyClick(box, key);
          else if (code < 0x80)
            QTest::keyClick(box, static_cast<char>(code));
          else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, ch, Qt::NoModifier);
        }
      } else {
        s.Paste(box, input);
      }
      const QString want = ui::ToQString(test::ExpectedBox(row, answer));
      QVERIFY2(box->toPlainText() == want, qPrintable(QString::fromStdString(row.Name)));
      QCOMPARE(ui::ToWidgetText(drill.Form().Text1.Text), want);
      const auto messages = s.port.messages.size();
      QTest::keyClick(box, Qt::Key_Return);
      // Both checks work in either direction: a right answer moves on to task 2 without a message,
      // a wrong one stays and brings a message.
      QVERIFY2((drill.State().TaskCount == 2) == row.Right, row.Name.c_str());
      QVERIFY2((s.port.messages.size() == messages) == row.Right, row.Name.c_str());
    }
  }

  void whatTheGapShowsIsWhatIsJudged() {
    Session s(WindowId::Zelmo08d3);
    QTextEdit* gap = s.Box(QStringLiteral("Text1_0"));
    gap->selectAll();
    s.Paste(gap, kBom + kBom + kBom + QStringLiteral("Kilenckor"));
    // Pasting drops the marks, so the learner is judged on the word that is visible.
    QCOMPARE(gap->toPlainText(), QStringLiteral("Kilenckor"));
    QCOMPARE(s.Core().FindTextBox({"Text1", 0})->Text, std::string("Kilenckor"));
    QTest::keyClick(gap, Qt::Key_Return);
    QCOMPARE(s.port.beeps, 0);
    QVERIFY(gap->isReadOnly());

    // A text the program holds with byte order marks is shown with all of them.
    const std::string bom = "\xEF\xBB\xBF";
    TextBox& next = *s.Core().FindTextBox({"Text1", 1});
    next.Text = bom + bom + bom + "kilép";
    // The text was put straight into the core, outside any event, so the view has to be told to
    // draw it.
    s.port.RenderAll();
    QTextEdit* widget = s.Box(QStringLiteral("Text1_1"));
    QCOMPARE(widget->toPlainText(), kBom + kBom + kBom + QStringLiteral("kilép"));
    QCOMPARE(ui::ToCoreText(widget->toPlainText()), next.Text);
  }

  void aHugePasteIsCutToTheLimitWithOneBeep() {
    Session s(WindowId::Zelmo08d1);
    QTextEdit* answer = s.Box(QStringLiteral("Text1"));
    const QString huge = QStringLiteral("bemegyek") + QString(10 * 1024 * 1024, QChar('a'));
    s.Paste(answer, huge);
    QCOMPARE(s.port.beeps, 1);
    // The kept part is the start of the paste, all ASCII, so units and characters count the same.
    QCOMPARE(answer->toPlainText(), huge.left(kTextBoxMaxLength));
    QCOMPARE(ui::ToQString(s.Core().FindTextBox({"Text1"})->Text), answer->toPlainText());
    s.Shoot(QStringLiteral("drill-huge-paste.png"));
    // A full box takes no typed key and no more pasting, each refused with one beep.
    QTest::keyClick(answer, Qt::Key_Semicolon);
    QCOMPARE(s.port.beeps, 2);
    s.Paste(answer, QStringLiteral("x"));
    QCOMPARE(s.port.beeps, 3);
    QCOMPARE(answer->toPlainText().size(), kTextBoxMaxLength);
    QTest::keyClick(answer, Qt::Key_Return);  // judged: wrong
    QCOMPARE(s.port.messages.size(), 1);
    // The wrong answer beeps as well: one for the cut paste, two for the refusals and one for
    // this.
    QCOMPARE(s.port.beeps, 4);
  }

  // A box a line high holding a line break shows the line with the word
  // from its top, not scrolled half a line down to the empty line.
  void aPastedLineBreakLeavesTheWordWholeInView() {
    for (WindowId id : {WindowId::Zelmo08d1, WindowId::Zelmo08d3}) {
      Session s(id);
      QTextEdit* box =
          s.Box(id == WindowId::Zelmo08d1 ? QStringLiteral("Text1") : QStringLiteral("Text1_0"));
      box->selectAll();
      s.Paste(box, QStringLiteral("bemegyek\n"));
      QCOMPARE(box->toPlainText(), QStringLiteral("bemegyek\n"));
      // Lets pending layout and scrolling finish before the position of the text is measured.
      QCoreApplication::processEvents();
      QTextCursor start(box->document());
      const QString outOfView = test::OutOfView(box, start);
      QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView));
      s.Shoot(QStringLiteral("line-break-%1.png").arg(static_cast<int>(id)));
    }
  }

  void aPasteInTheMiddleKeepsWhatFollowsAndCountsLineBreaksAsTwo() {
    Session s(WindowId::Zelmo08d1);
    QTextEdit* answer = s.Box(QStringLiteral("Text1"));
    const QString head(kTextBoxMaxLength - 10, QChar('h'));
    s.Paste(answer, head + QStringLiteral("tail"));
    // The ten places left after the head take the four letters of "tail", so nothing is cut yet
    // and six remain free.
    QCOMPARE(s.port.beeps, 0);
    QTextCursor caret = answer->textCursor();
    caret.setPosition(static_cast<int>(head.size()));
    answer->setTextCursor(caret);
    // Six characters fit: "ab", a line break (two) and "cd".
    s.Paste(answer, QStringLiteral("ab\ncdefgh"));
    QCOMPARE(s.port.beeps, 1);
    QCOMPARE(answer->toPlainText(), head + QStringLiteral("ab\ncdtail"));
    // In the core the head, "ab", the two-character break, "cd" and "tail" fill the box exactly:
    // 10 short of the limit, plus 2, 2, 2 and 4. The widget's text is one shorter, as its break is
    // one character.
    QCOMPARE(Utf8Length(s.Core().FindTextBox({"Text1"})->Text), kTextBoxMaxLength);
    // Over a selection, what it replaces makes room.
    answer->selectAll();
    s.Paste(answer, QStringLiteral("bemegyek"));
    QCOMPARE(answer->toPlainText(), QStringLiteral("bemegyek"));
    // Still the one beep from before: the selection filled the box, and replacing it freed all the
    // room.
    QCOMPARE(s.port.beeps, 1);
  }

  void composedTextIsCutToo() {
    Session s(WindowId::Zelmo08d1);
    auto* answer = static_cast<ui::AnswerBox*>(s.Box(QStringLiteral("Text1")));
    answer->setFocus();
    s.Paste(answer, QString(kTextBoxMaxLength - 1, QChar('a')));
    // An input method delivers text without a key press or a paste, so the limit has to hold on
    // this path too.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("őű"));
    QApplication::sendEvent(answer, &commit);
    // One place was free, so the first letter stays and the second is cut. The limit counts
    // characters: "ő" takes two bytes in UTF-8 and still fits.
    QCOMPARE(answer->toPlainText(),
             QString(kTextBoxMaxLength - 1, QChar('a')) + QStringLiteral("ő"));
    QCOMPARE(s.port.beeps, 1);
  }
};

// Creates the QApplication that the widgets and the clipboard need, then runs the slots.
QTEST_MAIN(AnswerBoxTest)
#include "AnswerBoxTest.moc"
