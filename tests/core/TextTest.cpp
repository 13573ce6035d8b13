/*
 * Checks the rules by which typed text is turned into Hungarian letters and its spaces are tidied.
 * MapHungarianKey and CollapseSpaces change their argument in place, while the folding and
 * trimming functions return a value, so the tests hand the first two a local object. Typed turns a
 * single UTF-16 code into UTF-8, which makes it comparable with the literals.
 */
#include <gtest/gtest.h>

#include <string>

#include "shared/Text.hpp"

namespace zelmo {
namespace {

std::string Typed(char16_t code) {
  MapHungarianKey(code);
  std::string out;  // as UTF-8, for readable comparisons
  AppendUtf8(out, code);
  return out;
}

TEST(MapHungarianKey, EveryKeyOfTheTableAndItsShiftForm) {
  struct Case {
    char typed;
    const char* letter;
  };
  const Case cases[] = {
      {'\'', "á"}, {';', "é"}, {'`', "í"}, {'\\', "ű"}, {'[', "ő"}, {'-', "ü"},
      {'0', "ö"},  {']', "ú"}, {'=', "ó"}, {'"', "Á"},  {':', "É"}, {'~', "Í"},
      {'|', "Ű"},  {'{', "Ő"}, {'_', "Ü"}, {')', "Ö"},  {'}', "Ú"}, {'+', "Ó"},
  };
  for (const auto& c : cases) EXPECT_EQ(Typed(static_cast<char16_t>(c.typed)), c.letter) << c.typed;
}

TEST(MapHungarianKey, EveryOtherCodePassesUnchanged) {
  const std::u16string mapped = u"';`\\[-0]=\":~|{_)}+";
  int changed = 0;
  // A 32-bit counter is needed: a char16_t would wrap from 0xFFFF to 0 and the loop would never
  // end.
  for (char32_t code = 0; code <= 0xFFFF; ++code) {
    char16_t c = static_cast<char16_t>(code);
    MapHungarianKey(c);
    if (c != code) {
      ++changed;
      EXPECT_NE(mapped.find(static_cast<char16_t>(code)), std::u16string::npos)
          << static_cast<unsigned>(code);
    }
  }
  // Eighteen changes, each found among the 18 characters of `mapped`, mean that exactly those
  // codes change.
  EXPECT_EQ(changed, 18);
  // Digits 1..9, letters, space, Enter and Backspace in particular.
  for (char16_t c : std::u16string(u"123456789azAZ \r\b\x7f")) {
    char16_t copy = c;
    MapHungarianKey(copy);
    EXPECT_EQ(copy, c);
  }
}

TEST(FoldTypedText, OnlyTheFourWesternLettersBecomeHungarian) {
  EXPECT_EQ(FoldTypedText("õ û Õ Û"), "ő ű Ő Ű");
  EXPECT_EQ(FoldTypedText("áéíóöúü ÁÉÍÓÖÚÜ ő ű"), "áéíóöúü ÁÉÍÓÖÚÜ ő ű");
  // ñ, ô and ã share õ's first byte 0xC3, so the second byte must decide. In õ it is 0xB5, whose
  // low six bits equal those of '5' (0x35): a decoder that skipped the continuation check would
  // fold the broken pair below.
  EXPECT_EQ(FoldTypedText("ñ ô ã"), "ñ ô ã");
  // A broken sequence is not mistaken for õ.
  EXPECT_EQ(FoldTypedText(std::string("\xC3") + "5"), std::string("\xC3") + "5");
  EXPECT_EQ(FoldTypedText(std::string("ab\xC3")), std::string("ab\xC3"));
  EXPECT_EQ(FoldTypedLetter(u'õ'), u'ő');
  EXPECT_EQ(FoldTypedLetter(u'o'), u'o');
}

TEST(CollapseSpaces, EveryRunOfSpacesBecomesOne) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"lép    be", "lép be"},
      {"egy  kettő   három", "egy kettő három"},
      {"  bemegyek", " bemegyek"},
      {"bemegyek ", "bemegyek "},
      {"", ""},
      {"a b c", "a b c"},
      {"     ", " "},
      {"a\t\tb  \n\n c", "a\t\tb \n\n c"},
  };
  for (const auto& c : cases) {
    TextBox box{c.in};
    CollapseSpaces(box);
    EXPECT_EQ(box.Text, c.out) << '"' << c.in << '"';
  }
}

TEST(CollapseSpaces, AMegabyteOfSpacesIsOneSpace) {
  // Each side is 1 << 20 = 1,048,576 spaces; moving the tail for each dropped space would take
  // quadratic time.
  TextBox box{std::string(1 << 20, ' ') + "x" + std::string(1 << 20, ' ')};
  CollapseSpaces(box);
  EXPECT_EQ(box.Text, " x ");
}

TEST(TrimSpaces, OnlySpacesAtTheEndsGo) {
  EXPECT_EQ(TrimSpaces("  bemegyek "), "bemegyek");
  EXPECT_EQ(TrimSpaces(" nem megyek el "), "nem megyek el");
  EXPECT_EQ(TrimSpaces("\tbemegyek\r\n"), "\tbemegyek\r\n");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces(""), "");
}

}  // namespace
}  // namespace zelmo
