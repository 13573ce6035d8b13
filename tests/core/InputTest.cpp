// The one intake of learner text, and the table of input every view runs.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "DrillFixture.hpp"
#include "InputTable.hpp"
#include "shared/Input.hpp"
#include "shared/Text.hpp"

namespace zelmo {
namespace {

std::string Intake(std::u16string_view text, int room = INT_MAX) {
  InputReader reader(room);
  reader.Feed(text);
  return reader.Finish();
}

TEST(Nfc, ComposesReordersAndLeavesComposedTextAlone) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"o\xCC\x8B", "ő"},                                        // o + double acute
      {"U\xCC\x8B", "Ű"},                                        //
      {"e\xCC\x81\xCC\xA3", "\xE1\xBA\xB9\xCC\x81"},             // e acute dot below: ẹ + acute
      {"a\xCC\xA3\xCC\x82", "\xE1\xBA\xAD"},                     // a dot below circumflex: ậ
      {"a\xCC\x82\xCC\xA3", "\xE1\xBA\xAD"},                     // the marks in the other order
      {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "\xEA\xB0\x81"},  // Hangul L V T: 각
      {"\xE2\x84\xAB", "\xC3\x85"},                              // the angstrom sign is Å
      {"\xE0\xA5\x98", "\xE0\xA4\x95\xE0\xA4\xBC"},  // an excluded composite stays apart
      {"áéíóöőúüű ÁÉ", "áéíóöőúüű ÁÉ"},
      {"", ""},
      {"\xCC\x81x", "\xCC\x81x"},  // a mark with nothing before it
  };
  for (const Case& c : cases) EXPECT_EQ(Nfc(c.in), c.out) << c.in;
}

TEST(InputReader, DropsFormatCharactersFoldsAndWritesLineBreaksAsCrLf) {
  EXPECT_EQ(Intake(u"\uFEFF\u200Bbe\u00ADmegyek\u200F\u2060"), "bemegyek");
  EXPECT_EQ(Intake(u"õ û Õ Û o\u0303"), "ő ű Ő Ű ő");
  EXPECT_EQ(Intake(u"a\nb\rc\r\nd\u2029"), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(Intake(std::u16string(u"\tx\0", 3)),
            std::string("\tx\0", 3));                                // nothing else is dropped
  EXPECT_EQ(Intake(u"\xD800x\xDC00"), "\xEF\xBF\xBDx\xEF\xBF\xBD");  // lone surrogates
  EXPECT_EQ(Intake(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ProgramText("\xEF\xBB\xBFo\xCC\x8B\xFF"), "ő\xEF\xBF\xBD");
}

TEST(InputReader, KeepsNoMoreThanTheRoomAndReadsNoFurther) {
  struct Case {
    std::u16string in;
    int room;
    std::string out;
    bool cut;
  };
  const Case cases[] = {
      {u"bemegyek", 3, "bem", true},
      {u"bem", 3, "bem", false},
      {u"ab\ncd", 3, "ab", true},  // a line break counts two and is not split
      {u"ab\ncd", 4, "ab\r\n", true},
      {u"\uFEFFab", 2, "ab", false},     // a dropped character takes no room
      {u"e\u0301x", 1, "é", true},       // a mark still joins the last letter kept
      {u"e\u0300\u0301", 1, "è", true},  // one that does not join is cut
      {u"x", 0, "", true},
  };
  for (const Case& c : cases) {
    InputReader reader(c.room);
    reader.Feed(c.in);
    EXPECT_EQ(reader.Finish(), c.out) << c.room;
    EXPECT_EQ(reader.Cut(), c.cut) << c.room;
  }
  // Fed in pieces, it stops asking once it has enough.
  InputReader reader(5);
  int pieces = 0;
  while (reader.Feed(std::u16string(4, u'a'))) ++pieces;
  EXPECT_EQ(pieces, 1);
  EXPECT_EQ(reader.Finish(), "aaaaa");
}

TEST(ShownPositions, CountALineBreakOnce) {
  const std::string text = "ab\r\nő\r\n";
  EXPECT_EQ(ShownLength(text), 5);
  EXPECT_EQ(ShownOffset(text, 2), 2u);
  EXPECT_EQ(ShownOffset(text, 3), 4u);
  EXPECT_EQ(ShownOffset(text, 4), 6u);
  EXPECT_EQ(ShownOffset(text, 9), text.size());
}

TEST(SpokenName, PutsTheTextOnOneLine) {
  EXPECT_EQ(SpokenName("Kőhíd Műhely\r\nPécs, 2026"), "Kőhíd Műhely Pécs, 2026");
  EXPECT_EQ(SpokenName("a\nb\r\n\r\nc"), "a b  c");
  EXPECT_EQ(SpokenName("Ki?"), "Ki?");
}

// The shared table, through the core's entry points as a view calls them:
// a key at a time at the caret, or the whole text pasted there.
class InputTable : public test::DrillFixture {
 protected:
  void Put(DrillWindow& w, const test::InputRow& row, const std::string& input) {
    const ControlRef box{"Text1"};
    if (!row.Typed) {
      const int caret = w.Form().Text1.Caret;
      w.TextInserted(box, std::string_view(input), {caret, caret});
      return;
    }
    for (std::size_t i = 0; i < input.size();) {
      std::size_t next = i + 1;
      while (next < input.size() && (static_cast<unsigned char>(input[next]) & 0xC0) == 0x80)
        ++next;
      const std::string ch = input.substr(i, next - i);
      char32_t code = 0;
      if (const char key = TypedKeyFor(ch)) {
        code = static_cast<unsigned char>(key);
      } else {
        // One UTF-8 character to its code.
        const auto b0 = static_cast<unsigned char>(ch[0]);
        code = ch.size() == 1   ? b0
               : ch.size() == 2 ? b0 & 0x1F
               : ch.size() == 3 ? b0 & 0x0F
                                : b0 & 0x07;
        for (std::size_t k = 1; k < ch.size(); ++k)
          code = code << 6 | (static_cast<unsigned char>(ch[k]) & 0x3F);
      }
      const int caret = w.Form().Text1.Caret;
      w.KeyTyped(box, code, {caret, caret});
      i = next;
    }
  }
};

TEST_F(InputTable, EveryRowGivesTheBoxTextAndTheJudgement) {
  for (const test::InputRow& row : test::ReadInputTable(ZELMO_INPUT_TABLE)) {
    SCOPED_TRACE(row.Name);
    DrillWindow& w = Open(1);
    Start(w);
    const std::string answer = w.ExpectedText();
    Put(w, row, test::Expand(row.Input, answer));
    std::string shown = w.Form().Text1.Text;
    for (std::size_t p; (p = shown.find("\r\n")) != std::string::npos;) shown.erase(p, 1);
    EXPECT_EQ(shown, test::ExpectedBox(row, answer));
    const auto messages = ui.messages.size();
    Next(w);
    EXPECT_EQ(w.State().TaskCount == 2, row.Right);
    EXPECT_EQ(ui.messages.size() == messages, row.Right);
    app.Unload(WindowId::Zelmo08d1);
    app.ReleaseUnloaded();
  }
}

}  // namespace
}  // namespace zelmo
