// Stories given without places are flowed into the story area in reading
// order, as the designed stories are laid out: pieces break at words, gaps
// never, and a mark stays with the word before it.
#include <gtest/gtest.h>

#include <sstream>

#include "SourceText.hpp"
#include "LessonFile.hpp"
#include "StoryFlow.hpp"
#include "TextMeasure.hpp"

namespace zelmo::lesson {
namespace {

Story ExampleStory() {
  const ReadResult r = ReadLesson(test::SourceText("docs/examples/lesson09.toml"));
  if (!r.Loaded) throw std::runtime_error("the example lesson does not read");
  return r.Loaded->Stories.at(0);
}

// A story of the given pieces (P0, P1, ...) and gaps (G0, ...; each its own
// form for every person), in the given lines; no person piece.
Story MakeStory(const std::vector<std::string>& pieces, const std::vector<std::string>& gaps,
                const std::vector<std::string>& lines) {
  Story s;
  s.Number = 3;
  s.Persons = {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}};
  s.SubjectPiece = s.OtherPiece = -1;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    Piece p;
    p.Index = static_cast<int>(k);
    p.Text = pieces[k];
    s.Pieces.push_back(p);
  }
  for (const std::string& g : gaps) {
    Gap gap;
    gap.Base = g;
    gap.Class = "al";
    gap.Forms = {g, g, g};
    s.Gaps.push_back(gap);
  }
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::vector<StoryElement> elements;
    for (std::string w; words >> w;) elements.push_back({w[0] == 'G', std::stoi(w.substr(1))});
    s.Lines.push_back(elements);
  }
  return s;
}

struct Placed {
  Rect Place;
  std::string Shown;  // a piece's text; a gap's base form in brackets
};

const Piece& PieceOf(const Story& s, int index) {
  for (const Piece& p : s.Pieces)
    if (p.Index == index) return p;
  throw std::runtime_error("no piece " + std::to_string(index));
}

std::vector<Placed> InReadingOrder(const Story& s) {
  std::vector<Placed> out;
  for (const auto& line : s.Lines)
    for (const StoryElement& e : line) {
      if (e.Gap) {
        const Gap& g = s.Gaps.at(static_cast<std::size_t>(e.Index));
        out.push_back({g.Place, "[" + g.Base + "]"});
      } else {
        const Piece& p = PieceOf(s, e.Index);
        out.push_back({p.Place, p.Text});
      }
    }
  return out;
}

// The flowed story row by row, its boxes separated by "|". Checks on the way
// that every box lies in the area, holds its text, and follows the one before
// it on its row, or begins a lower row at the left edge.
std::vector<std::string> Rows(const Story& s) {
  const StoryArea area = AreaOf(s);
  std::vector<std::string> rows;
  const Placed* before = nullptr;
  const std::vector<Placed> placed = InReadingOrder(s);
  for (const Placed& p : placed) {
    const Rect& r = p.Place;
    EXPECT_GE(r.Left, area.Left) << p.Shown;
    EXPECT_LE(r.Left + r.Width, area.Right) << p.Shown;
    EXPECT_GE(r.Top, area.Top) << p.Shown;
    const bool gap = !p.Shown.empty() && p.Shown.front() == '[';
    const std::string text = gap ? p.Shown.substr(1, p.Shown.size() - 2) : p.Shown;
    // Only a word cut off at a row's width is wider than its box.
    if (r.Width < area.Right - area.Left) {
      EXPECT_GE(r.Width, TextWidth(text) + 2 * kBoxMargin) << p.Shown;
    }
    if (before && r.Top / area.RowPitch == before->Place.Top / area.RowPitch) {
      EXPECT_EQ(r.Left, before->Place.Left + before->Place.Width) << p.Shown;
      rows.back() += "|" + p.Shown;
    } else {
      if (before) {
        EXPECT_GT(r.Top, before->Place.Top) << p.Shown;
      }
      EXPECT_EQ(r.Left, area.Left) << p.Shown;
      rows.push_back(p.Shown);
    }
    before = &p;
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += (out.empty() ? "" : " / ") + r;
  return out;
}

// The story's texts in reading order, one space between elements.
std::string ReadAloud(const Story& s) {
  std::string out;
  for (const Placed& p : InReadingOrder(s)) out += (out.empty() ? "" : " ") + p.Shown;
  return out;
}

const std::string kWide(36, 'm');     // 7260 twips: a gap of "elmegy" (930) fits after it
const std::string kWider(39, 'm');    // 7860: the gap fits, with a full stop it does not
const std::string kTooWide(70, 'm');  // wider than a row

struct FlowCase {
  const char* Name;
  std::vector<std::string> Pieces;
  std::vector<std::string> Gaps;
  std::vector<std::string> Lines;
  std::vector<std::string> Rows;  // the boxes of each row, "|" between them
  std::string Problem = {};       // the one problem, if any
};

const FlowCase kCases[] = {
    {"a piece breaks at the word that does not fit",
     {"Anna minden reggel korán kel, megissza a kávéját, aztán gyorsan felöltözik, és a buszhoz"},
     {"elmegy"},
     {"P0 G0"},
     {"Anna minden reggel korán kel, megissza a kávéját, aztán gyorsan felöltözik, és a",
      "buszhoz|[elmegy]"}},
    {"a comma stays with the gap before it, its words go on",
     {kWide, ", aztán hazamegy"},
     {"elmegy"},
     {"P0 G0 P1"},
     {kWide + "|[elmegy]|,", "aztán hazamegy"}},
    {"a gap at a row's end goes down with its full stop",
     {kWider, "."},
     {"elmegy"},
     {"P0 G0 P1"},
     {kWider, "[elmegy]|."}},
    {"a gap never breaks",
     {kWide},
     {"egy nagyon nagy kenyér"},
     {"P0 G0"},
     {kWide, "[egy nagyon nagy kenyér]"}},
    {"a mark that begins a line ends the row before",
     {"Anna reggel", ". Este Anna olvas", "."},
     {"elmegy"},
     {"P0 G0", "P1 P2"},
     {"Anna reggel|[elmegy]|.", "Este Anna olvas|."}},
    {"a word wider than a row fills a row of its own",
     {"rövid", "a " + kTooWide + " után"},
     {"x"},
     {"P0 G0 P1"},
     {"rövid|[x]|a", kTooWide, "után"},
     "piece 1's word \"" + std::string(60, 'm') +
         "...\" is wider than a row of the story area; it fills a row of its own and is cut off"},
};

TEST(StoryFlow, BreaksPiecesAtWordsAndKeepsMarksWithTheWordBefore) {
  for (const FlowCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    Story s = MakeStory(c.Pieces, c.Gaps, c.Lines);
    const std::string before = ReadAloud(s);
    const std::vector<Problem> problems = FlowStory(s);
    std::vector<std::string> rows = Rows(s);
    if (!c.Problem.empty()) {
      // The cut-off word's box is as wide as a row, not as its text.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].Text, c.Problem);
    } else {
      EXPECT_TRUE(problems.empty());
    }
    EXPECT_EQ(Joined(rows), Joined(c.Rows));
    EXPECT_EQ(ReadAloud(s), before);  // nothing lost, nothing moved in the reading order
  }
}

TEST(StoryFlow, TheExampleStoryEndsItsFirstRowWithTheFullStop) {
  Story s = ExampleStory();
  EXPECT_TRUE(FlowStory(s).empty());
  EXPECT_EQ(Joined(Rows(s)),
            "Anna|reggel|[elmegy]|[a bolt]|. Ott|[vesz]|[egy kenyér]|, aztán|[hazamegy]|. / "
            "Este Anna|[olvas]|, délután pedig|[dolgoz]|.");
  // The other person's piece keeps its number and shows each person's words
  // of it; its full stop is a piece of its own, at the end of the first line.
  EXPECT_EQ(PieceOf(s, s.OtherPiece).Text, "Este Anna");
  EXPECT_EQ(s.Persons.at(1).Other, "Este én");
  EXPECT_EQ(s.Persons.at(2).Other, "Este te");
  EXPECT_EQ(s.Lines.at(0).back(), (StoryElement{false, 7}));
  EXPECT_EQ(PieceOf(s, 7).Text, ".");
  // Each box holds its longest text: the checker finds nothing on the result.
  Lesson l;
  l.Classes = {{"al", "", "", "", {}}, {"h", "", "", "", {}}, {"t", "", "", "", {}}};
  l.Texts.Caption = "x";
  l.Stories = {s};
  EXPECT_TRUE(CheckLesson(l).empty());
}

// A long story over five rows: pieces broken at words, the other person's
// piece among them, with the words it shares with every person.
TEST(StoryFlow, ALongStoryFlowsOverSeveralRows) {
  const ReadResult r = ReadLesson(test::SourceText("tests/lesson/lessons/long-story.toml"));
  ASSERT_TRUE(r.Loaded);
  Story s = r.Loaded->Stories.at(0);
  const std::string before = ReadAloud(s);
  EXPECT_TRUE(FlowStory(s).empty());
  EXPECT_EQ(Joined(Rows(s)),
            "Anna|hétfőtől péntekig minden reggel hat órakor|[felkel]|, aztán gyorsan bemegy / "
            "[a fürdőszoba]|. Fél nyolckor busszal|[elmegy]|[a munkahely]|, és este hét / "
            "óra körül|[hazajön]|. Vacsorára mindig valami finomat|[főz]|. / "
            "Szombaton Anna nem dolgozik, hanem|[kimegy]|[a piac]|, ahol friss gyümölcsöt / "
            "és zöldséget|[vesz]|.");
  EXPECT_EQ(ReadAloud(s), before);
  EXPECT_EQ(PieceOf(s, s.OtherPiece).Text, "Szombaton Anna nem dolgozik, hanem");
  EXPECT_EQ(s.Persons.at(1).Other, "Szombaton én nem dolgozom, hanem");
  EXPECT_EQ(s.Persons.at(2).Other, "Szombaton te nem dolgozol, hanem");
}

TEST(StoryFlow, AStoryLongerThanItsAreaIsAProblem) {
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
