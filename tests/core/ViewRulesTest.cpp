/*
 * Checks the layout rules for views: splitting text at addresses, turning twips into pixels,
 * sizing the client area, telling one-line boxes and ordering the tab stops. The layouts are built
 * by hand through Control, with no window opened, and Cut flattens text pieces into strings.
 * Places are in twips, 15 to a pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/ViewRules.hpp"

using namespace zelmo;

namespace {

// The addresses of a text, and the text between them, as both views show them.
std::vector<std::string> Cut(std::string_view text) {
  std::vector<std::string> out;
  // The brackets let the expected lists tell an address from plain text.
  for (const TextPiece& p : AddressPieces(text))
    out.push_back(p.Address ? "[" + p.Text + "]" : p.Text);
  return out;
}

ControlLayout Control(std::string name, ControlKind kind, TwipRect place, int index = -1) {
  ControlLayout c;
  c.Ref = {std::move(name), index};
  c.Kind = kind;
  c.Place = place;
  return c;
}

}  // namespace

TEST(ViewRules, AddressesAreFoundWholeWithoutTheirClosingPunctuation) {
  const struct {
    std::string_view text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"no address here", {"no address here"}},
      {"", {}},
      {"at https://zelmo.example.org, and", {"at ", "[https://zelmo.example.org]", ", and"}},
      {"see http://example.org/a.b.", {"see ", "[http://example.org/a.b]", "."}},
      {"mail zelmo@example.org.", {"mail ", "[zelmo@example.org]", "."}},
      {"a@b;c", {"[a@b]", ";c"}},
      {"two: x@y.org https://z.example.org",
       {"two: ", "[x@y.org]", " ", "[https://z.example.org]"}},
      {"@alone and https:// and trailing@", {"@alone and https:// and trailing@"}},
      {"név: józsef@példa.hu\r\nvége", {"név: ", "[józsef@példa.hu]", "\r\nvége"}},
  };
  // In each case the pieces, joined without the brackets, give the whole text back; an empty text
  // gives none.
  for (const auto& c : cases) EXPECT_EQ(Cut(c.text), c.pieces) << c.text;
}

TEST(ViewRules, TwipsBecomePixelsRoundedAndTheClientAreaHoldsEveryControl) {
  EXPECT_EQ(Pixels(0), 0);
  // 7 / 15 is 0.47 and rounds down; 8 / 15 is 0.53 and rounds up.
  EXPECT_EQ(Pixels(7), 0);
  EXPECT_EQ(Pixels(8), 1);
  EXPECT_EQ(Pixels(1500), 100);
  WindowLayout w;
  w.Width = 3000;  // 200 px outer
  w.Height = 3000;
  w.Controls = {Control("Small", ControlKind::Button, {150, 150, 600, 300})};
  // The frame takes 8 of the 200 pixels across and 30 of the 200 down.
  EXPECT_EQ(ClientSize(w), (PixelSize{192, 170}));
  // A control past the frame widens the client area; one in a panel or a
  // timer does not.
  w.Controls.push_back(Control("Wide", ControlKind::Label, {1500, 0, 3000, 300}));
  ControlLayout inPanel = Control("Inner", ControlKind::Button, {9000, 9000, 300, 300});
  inPanel.Parent = "Wide";
  w.Controls.push_back(inPanel);
  w.Controls.push_back(Control("Timer1", ControlKind::Timer, {9000, 9000, 300, 300}));
  // Wide ends at 1500 + 3000 = 4500 twips, or 300 pixels, and 4 more are added; its bottom at 20
  // pixels leaves the height alone.
  EXPECT_EQ(ClientSize(w), (PixelSize{304, 170}));
}

TEST(ViewRules, ABoxUnderTwoLinesHighIsOneLineHigh) {
  ControlLayout box = Control("Text1", ControlKind::TextBox, {0, 0, 1500, 405});
  box.Font.Size = 12;
  EXPECT_EQ(LinePixels(12), 18);
  EXPECT_TRUE(OneLineHigh(box));  // 27 px
  box.Place.Height = 540;         // 36 px: two lines
  // 36 pixels are exactly 2 * 18, so the limit itself counts as two lines.
  EXPECT_FALSE(OneLineHigh(box));
}

TEST(ViewRules, TabRunsFromTheFirstControlRowByRowLeftToRight) {
  WindowLayout w;
  w.FirstInTabOrder = "Text1_1";
  ControlLayout fixed = Control("Text2", ControlKind::TextBox, {0, 0, 300, 300});
  fixed.StaticText = true;
  ControlLayout keys = Control("Label5", ControlKind::Label, {0, 3000, 3000, 300});
  keys.ReportsClickedCharacter = true;
  ControlLayout panel = Control("Frame1", ControlKind::Panel, {3000, 1500, 3000, 3000});
  ControlLayout inPanel = Control("Command9", ControlKind::Button, {0, 0, 300, 300});
  inPanel.Parent = "Frame1";
  w.Controls = {
      Control("Command2", ControlKind::Button, {3000, 600, 300, 300}),
      Control("Command1", ControlKind::Button,
              {0, 700, 300, 300}),  // same row: starts above the middle
      Control("Text1", ControlKind::TextBox, {0, 0, 300, 300}, 0),
      Control("Text1", ControlKind::TextBox, {9000, 9000, 300, 300}, 1),
      Control("Image1", ControlKind::Image, {0, 100, 300, 300}),
      fixed,
      keys,
      panel,
      inPanel,
      Control("Combo1", ControlKind::ComboBox, {0, 1600, 300, 300}),
  };
  // Text1_1 leads although it stands lowest. Command1 starts at 700, above Command2's middle at
  // 750, so they share a row and go left to right. Command9 is ordered by its panel's place, not
  // by its own 0, 0. The image, the static text and the panel itself are no stops; Label5 is one
  // because it reports the clicked character.
  const std::vector<ControlRef> expected = {{"Text1", 1}, {"Text1", 0}, {"Command1"}, {"Command2"},
                                            {"Combo1"},   {"Command9"}, {"Label5"}};
  EXPECT_EQ(TabOrder(w), expected);
  EXPECT_EQ(ControlKey({"Text1", 1}), "Text1_1");
  EXPECT_EQ(ControlKey({"Command1"}), "Command1");
}
