/*
 * Checks the shared helpers: the texts and icon numbers written into a Module1, the arithmetic
 * that centres a window, and the mapping of a random u to a whole number. A scripted source fixes
 * u for the edge cases; a seeded one tests the spread.
 */
#include <gtest/gtest.h>

#include "shared/Module1.hpp"
#include "shared/Random.hpp"
#include "ScriptedSource.hpp"

namespace zelmo {
namespace {

TEST(SetMessages, ResetsTheTitleSoSuffixesNeverPileUp) {
  Module1 shared;
  shared.AppTitle = "  Zelmo!   ---   8. lecke: 1.";
  SetMessages(shared);
  EXPECT_EQ(shared.AppTitle, UiText(TextId::ProductTitle));
  EXPECT_EQ(shared.MsgWrong, UiText(TextId::WrongAnswer));
  EXPECT_EQ(shared.MsgDone, UiText(TextId::ExerciseDone));
  EXPECT_EQ(shared.CrLf, "\r\n");
}

TEST(FillIconIds, TenIconNumbersInOrder) {
  Module1 shared;
  FillIconIds(shared);
  EXPECT_EQ(shared.IconIds, (std::array<int, 10>{11, 12, 13, 14, 15, 16, 17, 18, 21, 22}));
}

TEST(CenterForm, MovesToTheMiddleWithoutRounding) {
  WindowProps w;
  w.Width = 6000;
  w.Height = 4000;
  CenterForm(w, {12000, 9000});
  EXPECT_FLOAT_EQ(w.Left, 3000);
  EXPECT_FLOAT_EQ(w.Top, 2500);
  EXPECT_FLOAT_EQ(w.Width, 6000);

  const Position odd = CenteredPosition({12001, 9000}, 6000, 4000);
  EXPECT_FLOAT_EQ(odd.Left, 3000.5f);
  // A window larger than the screen gets a negative corner rather than one held at 0: (4000 -
  // 6000) / 2 = -1000.
  const Position larger = CenteredPosition({4000, 3000}, 6000, 4000);
  EXPECT_FLOAT_EQ(larger.Left, -1000);
  EXPECT_FLOAT_EQ(larger.Top, -500);
}

TEST(DrawUniform, StaysWithinBoundsAtTheEdgesOfU) {
  const double justBelowOne = std::nextafter(1.0, 0.0);
  struct Case {
    int low, high;
  };
  for (const Case c : {Case{0, 18}, Case{0, 71}, Case{0, 30}, Case{1, 6}, Case{0, 1}}) {
    // Drawn in this order: the largest double below 1 must give high, not high + 1, and 0.0 must
    // give low.
    test::ScriptedSource top({justBelowOne, 0.0});
    EXPECT_EQ(DrawUniform(top, c.low, c.high), c.high);
    EXPECT_EQ(DrawUniform(top, c.low, c.high), c.low);
  }
}

TEST(DrawUniform, ProductionSourceCoversTheRangeUniformly) {
  ClockSeededSource source(12345);
  std::array<int, 19> counts{};
  for (int i = 0; i < 19000; ++i) ++counts.at(static_cast<std::size_t>(DrawUniform(source, 0, 18)));
  // 19000 draws over 19 values average 1000 each; the standard deviation is about 31, so 150
  // leaves ample room.
  for (int n : counts) EXPECT_NEAR(n, 1000, 150);
}

}  // namespace
}  // namespace zelmo
