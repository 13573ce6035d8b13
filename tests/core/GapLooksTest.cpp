/*
 * Checks how gap fields get their looks: colour texts are read into numbers, GapColors keeps an
 * open and an answered text for each class tag, and ToggleGapField or DrawGapField puts them on a
 * text box. Toggling takes its direction from the box's lock, while drawing is told the state. The
 * colours have to be filled in first, by SetFieldColors for the three built-in classes and through
 * For for a class that is added.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "shared/GapLooks.hpp"

namespace zelmo {
namespace {

GapColors Filled() {
  GapColors c;
  SetFieldColors(c);
  return c;
}

TextBox OpenField(Color back) {
  TextBox box;
  box.BackColor = back;
  box.FontSize = 12;
  return box;
}

TEST(HexColor, ReadsTheColourTexts) {
  struct Case {
    const char* text;
    Color value;
  };
  // The digits are read as one hexadecimal number in written order, with no swapping of bytes: bb,
  // c0, ff is 187 * 65536 + 192 * 256 + 255 = 12304639. The prefix may have a small h, and a
  // closing & is allowed.
  const Case cases[] = {
      {"&Hbbc0ff", 12304639},    {"&H0000ff", 255},      {"&Hc0eeff", 12644095},
      {"&H10BBFF", 1096703},     {"&Hbbccdd", 12307677}, {"&H7799cc", 7838156},
      {"&H00F0F0F0&", 0xF0F0F0}, {"&hFF", 0xFF},
  };
  for (const auto& c : cases) EXPECT_EQ(HexColor(c.text), c.value) << c.text;
}

TEST(HexColor, RefusesWhatIsNoColourText) {
  // In order: nothing at all, a prefix without digits, no prefix, a foreign prefix, a letter that
  // is no hex digit, nine digits, and a space between digits.
  for (const char* text : {"", "&H", "bbc0ff", "0xbbc0ff", "&Hbbc0fg", "&H123456789", "&H12 34"})
    EXPECT_THROW(HexColor(text), std::invalid_argument) << text;
}

TEST(SetFieldColors, FillsSixDistinctColoursMatchingTheDesign) {
  const GapColors c = Filled();
  // A set drops equal values, so a size of six means that no two colours are the same.
  const std::set<Color> all{HexColor(c.OpenAl),    HexColor(c.AnsweredAl), HexColor(c.OpenT),
                            HexColor(c.AnsweredT), HexColor(c.OpenH),      HexColor(c.AnsweredH)};
  EXPECT_EQ(all.size(), 6u);
  EXPECT_EQ(DesignOpenColor("al"), 0xBBC0FFu);
  EXPECT_EQ(DesignOpenColor("t"), 0xC0EEFFu);
  EXPECT_EQ(DesignOpenColor("h"), 0xBBCCDDu);
}

// The six colours and a class a lesson adds.
GapColors WithIrany() {
  // For adds a class it does not know yet and returns pointers to its two texts inside c, open
  // first. Writing through them fills the class in.
  GapColors c = Filled();
  const auto [open, answered] = c.For("irany");
  *open = "&Hd0f0c0";
  *answered = "&H407010";
  return c;
}

TEST(ToggleGapField, EachClassTakesItsAnsweredLookAndComesBack) {
  const GapColors colors = WithIrany();
  struct Case {
    const char* tag;
    Color open;
    Color answered;
  };
  const Case cases[] = {{"al", 0xBBC0FF, 0x0000FF},
                        {"t", 0xC0EEFF, 0x10BBFF},
                        {"h", 0xBBCCDD, 0x7799CC},
                        {"irany", 0xD0F0C0, 0x407010}};
  for (const auto& c : cases) {
    TextBox box = OpenField(c.open);
    ToggleGapField(box, c.tag, colors);
    EXPECT_EQ(box.BackColor, c.answered) << c.tag;
    EXPECT_EQ(box.ForeColor, kWhite);
    EXPECT_TRUE(box.Locked);
    // Drawn from the state, the same looks whatever the box had before.
    TextBox drawn = OpenField(0x123456);
    // This box starts from an unrelated colour, which shows that DrawGapField sets the looks from
    // its arguments and not from what was there.
    DrawGapField(drawn, true, c.tag, colors);
    EXPECT_EQ(drawn.BackColor, box.BackColor);
    EXPECT_EQ(drawn.ForeColor, box.ForeColor);
    EXPECT_EQ(drawn.Locked, box.Locked);

    ToggleGapField(box, c.tag, colors);
    EXPECT_EQ(box.BackColor, c.open) << c.tag;
    EXPECT_EQ(box.ForeColor, kBlack);
    EXPECT_FALSE(box.Locked);
    EXPECT_EQ(box.FontSize, 12);
    DrawGapField(drawn, false, c.tag, colors);
    EXPECT_EQ(drawn.BackColor, c.open);
    EXPECT_FALSE(drawn.Locked);
    EXPECT_EQ(OpenColor(c.tag, colors), c.open);
  }
}

// Filling a class in again changes its colours, and adds no second class.
TEST(GapColors, ForFillsTheClassItNames) {
  GapColors c = WithIrany();
  *c.For("al").first = "&H010203";
  *c.For("irany").second = "&H0a0b0c";
  // A built-in tag leads to its own member, so only "irany" is stored in Others.
  EXPECT_EQ(c.OpenAl, "&H010203");
  ASSERT_EQ(c.Others.size(), 1u);
  EXPECT_EQ(c.Others[0], (ClassColors{"irany", "&Hd0f0c0", "&H0a0b0c"}));
  // Tags are matched with their case. OpenColor throws for an unknown one, whereas ToggleGapField
  // accepts it and leaves the background alone.
  EXPECT_THROW(OpenColor("IRANY", c), std::invalid_argument);
}

TEST(ToggleGapField, AnUnknownTagSwitchesLockAndTextColourOnly) {
  const GapColors colors = WithIrany();
  for (const char* tag : {"AL", "T", "H", "", "x", "al ", "Irany"}) {
    TextBox box = OpenField(0xBBC0FF);
    ToggleGapField(box, tag, colors);
    EXPECT_TRUE(box.Locked) << tag;
    EXPECT_EQ(box.ForeColor, kWhite);
    EXPECT_EQ(box.BackColor, 0xBBC0FFu);
    ToggleGapField(box, tag, colors);
    EXPECT_FALSE(box.Locked);
    EXPECT_EQ(box.ForeColor, kBlack);
    EXPECT_EQ(box.BackColor, 0xBBC0FFu);
  }
}

TEST(ToggleGapField, DirectionFollowsTheLockNotTheColour) {
  const GapColors colors = Filled();
  // A locked box on an open colour is opened, not answered.
  TextBox box = OpenField(0xBBCCDD);
  // The colour says open and the lock says answered; the lock wins, so the toggle unlocks the box.
  box.Locked = true;
  ToggleGapField(box, "h", colors);
  EXPECT_FALSE(box.Locked);
  EXPECT_EQ(box.BackColor, 0xBBCCDDu);
}

TEST(ToggleGapField, FontSizeIsSetOnlyOnTheWayBack) {
  const GapColors colors = Filled();
  TextBox box = OpenField(0xBBC0FF);
  box.FontSize = 20;
  ToggleGapField(box, "al", colors);
  EXPECT_EQ(box.FontSize, 20);
  // A size of 20 survives answering, but opening the box again sets 12 whatever the size was, here
  // 8.
  box.FontSize = 8;
  ToggleGapField(box, "al", colors);
  EXPECT_EQ(box.FontSize, 12);
}

TEST(ToggleGapField, UnfilledColoursFailWithoutTouchingTheBackground) {
  TextBox box = OpenField(0xBBC0FF);
  // Colours that were not filled in cannot be read as numbers. The reading has to fail before the
  // background is assigned for the old colour to stay.
  EXPECT_THROW(ToggleGapField(box, "al", GapColors{}), std::invalid_argument);
  EXPECT_EQ(box.BackColor, 0xBBC0FFu);
}

}  // namespace
}  // namespace zelmo
