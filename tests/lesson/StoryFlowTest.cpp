// Stories given without places are flowed into the story area in reading
// order, as the designed stories are laid out.
#include <gtest/gtest.h>

#include "SourceText.hpp"
#include "LessonFile.hpp"
#include "StoryFlow.hpp"

namespace zelmo::lesson {
namespace {

Story ExampleStory() {
  const ReadResult r = ReadLesson(test::SourceText("docs/examples/lesson09.toml"));
  if (!r.Loaded) throw std::runtime_error("the example lesson does not read");
  return r.Loaded->Stories.at(0);
}

// The places of the story's elements in reading order.
std::vector<Rect> InReadingOrder(const Story& s) {
  std::vector<Rect> out;
  for (const auto& line : s.Lines)
    for (const StoryElement& e : line) {
      if (e.Gap) {
        out.push_back(s.Gaps.at(static_cast<std::size_t>(e.Index)).Place);
      } else {
        for (const Piece& p : s.Pieces)
          if (p.Index == e.Index) out.push_back(p.Place);
      }
    }
  return out;
}

TEST(StoryFlow, PlacesEveryElementInReadingOrderInsideTheArea) {
  Story s = ExampleStory();
  EXPECT_TRUE(FlowStory(s).empty());
  const StoryArea area = AreaOf(s);
  const std::vector<Rect> places = InReadingOrder(s);
  ASSERT_EQ(places.size(), 14u);
  int rows = 1;
  for (std::size_t k = 0; k < places.size(); ++k) {
    const Rect& r = places[k];
    EXPECT_GT(r.Width, 0) << k;
    EXPECT_GE(r.Left, area.Left) << k;
    EXPECT_LE(r.Left + r.Width, area.Right) << k;
    EXPECT_GE(r.Top, area.Top) << k;
    EXPECT_LE(r.Top + r.Height, area.Bottom) << k;
    if (k == 0) continue;
    const Rect& before = places[k - 1];
    if (r.Top / area.RowPitch == before.Top / area.RowPitch) {
      EXPECT_EQ(r.Left, before.Left + before.Width) << k;  // next to it on the row
    } else {
      EXPECT_GT(r.Top, before.Top) << k;  // a row further down, from the left
      EXPECT_EQ(r.Left, area.Left) << k;
      ++rows;
    }
  }
  EXPECT_EQ(rows, 2);  // the story's two lines, each on one row
  // Each box holds its longest text: the checker finds nothing on the result.
  Lesson l;
  l.Classes = {{"al", "", "", "", {}}, {"h", "", "", "", {}}, {"t", "", "", "", {}}};
  l.Texts.Caption = "x";
  l.Stories = {s};
  EXPECT_TRUE(CheckLesson(l).empty());
}

TEST(StoryFlow, ARowTooLongWrapsAndAStoryTooLongIsAProblem) {
  Story s = ExampleStory();
  // All elements on one line of the story: the row wraps at the right edge.
  std::vector<StoryElement> all;
  for (const auto& line : s.Lines) all.insert(all.end(), line.begin(), line.end());
  s.Lines = {all};
  EXPECT_TRUE(FlowStory(s).empty());
  const std::vector<Rect> places = InReadingOrder(s);
  EXPECT_GT(places.back().Top, places.front().Top);

  // Twelve more lines of new gaps: the story reaches below the window.
  Story longer = ExampleStory();
  for (int k = 0; k < 12; ++k) {
    std::vector<StoryElement> line;
    for (int g = 0; g < 7; ++g) {
      line.push_back({true, static_cast<int>(longer.Gaps.size())});
      longer.Gaps.push_back(longer.Gaps.at(static_cast<std::size_t>(g)));
    }
    longer.Lines.push_back(line);
  }
  const std::vector<Problem> problems = FlowStory(longer);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Text, "story 3 does not fit its area: it reaches below the window here");
}

TEST(StoryFlow, LessonEightKeepsItsDesignedPlaces) {
  const ReadResult r = ReadLesson(test::SourceText("lessons/lesson08.toml"));
  ASSERT_TRUE(r.Loaded);
  for (const Story& designed : r.Loaded->Stories) {
    Story flowed = designed;
    EXPECT_TRUE(FlowStory(flowed).empty());
    EXPECT_EQ(flowed, designed);
  }
}

}  // namespace
}  // namespace zelmo::lesson
