/*
 * Checks the material from which the story windows are built: the texts, the reading order, the
 * layout, the accessible names and the word classes. The fixture plays a story to its end and
 * joins gaps and pieces in reading order, and Words() makes the result comparable with the printed
 * story whatever its spacing. Other tests compare the reading order with the layout, where a later
 * control lies above an earlier one. The last tests change a copy of the lesson and check that
 * colours, names, designs and places follow it.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "StoryFixture.hpp"
#include "shared/GapLooks.hpp"
#include "Lesson8Material.hpp"

namespace zelmo {
namespace {

// Splits a text into words in a way that ignores spaces and line breaks. For example "hegyre \r\n.
// Ott" gives "hegyre." and "Ott".
std::vector<std::string> Words(std::string text) {
  // Punctuation belongs to the word before it, as the story is printed.
  std::string tidy;
  for (char ch : text) {
    // Line breaks have to become spaces before the next step, which takes back spaces only.
    if (ch == '\r' || ch == '\n') ch = ' ';
    // A mark at the very start of the text has no word before it and is kept as it is.
    if ((ch == '.' || ch == ',' || ch == ':') && !tidy.empty())
      while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    tidy += ch;
  }
  std::vector<std::string> words;
  // Extraction skips any run of white space, so the number of spaces between words does not
  // matter. A mark with a letter right behind it stays in one word with it.
  std::istringstream in(tidy);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class StoryMaterialTest : public test::StoryFixture {
 protected:
  // The window read in reading order, every gap answered for person 0 and
  // the person pieces set by Start.
  std::string Read(WindowId id, const std::set<int>& coveredPieces = {}) {
    // Start comes first because it writes person 0's pieces and lets Next judge. The text is read
    // only after the last gap has been accepted.
    StoryWindow& w = Open(id);
    Start(w);
    for (int i = 0; i < Gaps(w); ++i) Answer(w, i, Expected(w, i, 0));
    EXPECT_EQ(w.Phase(), StoryPhase::Accomplished);
    std::string text;
    for (const auto& line : w.Material().ReadingOrder)
      for (const StoryElement& e : line) {
        // Only pieces are left out. A gap with the same index is still read, as gaps and pieces
        // are numbered separately.
        if (!e.Gap && coveredPieces.count(e.Index)) continue;
        text += (e.Gap ? Gap(w, e.Index).Text : w.Form().Piece(e.Index).Text) + " ";
      }
    return text;
  }

  // Every gap and piece once in the reading order and in the layout, with an
  // accessible name of its own.
  void CheckComplete(WindowId id, int gaps, int pieces) {
    StoryWindow& w = Open(id);
    const StoryMaterial& m = w.Material();
    // A failed ASSERT leaves this helper only, and the calling test goes on with its next check.
    ASSERT_EQ(Gaps(w), gaps);
    EXPECT_EQ(static_cast<int>(m.Pieces.size()), pieces);
    // The flag is part of the key because gap 3 and piece 3 are different elements.
    std::set<std::pair<bool, int>> read;
    for (const auto& line : m.ReadingOrder)
      for (const StoryElement& e : line) EXPECT_TRUE(read.insert({e.Gap, e.Index}).second);
    // With no element read twice, the size shows that none is missing: 36 + 21 = 57 in one story
    // and 25 + 19 = 44 in the other.
    EXPECT_EQ(static_cast<int>(read.size()), gaps + pieces);
    std::set<std::string> names;
    int gapControls = 0, pieceControls = 0;
    for (const ControlLayout& c : m.Layout.Controls) {
      // Buttons, labels and other controls of the layout are not part of the story.
      if (c.Ref.Name != "Text1" && c.Ref.Name != "Text2") continue;
      const bool gap = c.Ref.Name == "Text1";
      EXPECT_TRUE(read.count({gap, c.Ref.Index})) << c.Ref.Name << c.Ref.Index;
      // A fixed piece is read by the text it shows; boxes have names of their own.
      if (c.StaticText)
        EXPECT_TRUE(c.AccessibleName.empty()) << c.AccessibleName;
      else
        EXPECT_TRUE(names.insert(c.AccessibleName).second) << c.AccessibleName;
      // A border marks the gaps, and a piece must not have one.
      EXPECT_EQ(c.Border, gap);
      EXPECT_LE(c.Place.Left + c.Place.Width, m.Layout.Width);
      (gap ? gapControls : pieceControls)++;
    }
    EXPECT_EQ(gapControls, gaps);
    EXPECT_EQ(pieceControls, pieces);
  }

  // The index of a control in the layout, which serves as its height in the stack. A missing
  // control is reported as a failure and gives 0, so the test carries on with a usable number.
  static std::size_t Position(const WindowLayout& layout, const ControlRef& ref) {
    for (std::size_t k = 0; k < layout.Controls.size(); ++k)
      if (layout.Controls[k].Ref == ref) return k;
    ADD_FAILURE() << ref.Name << ref.Index << " not in the layout";
    return 0;
  }
};

TEST_F(StoryMaterialTest, Story3ReadsAsTheStory) {
  // Pieces 13 and 20 lie on one another and show one full stop.
  EXPECT_EQ(Words(Read(WindowId::Zelmo08d3, {13})),
            Words("Kilenckor Kati és Péter kilép a lakásból. A ház előtt beülnek az autóba, és "
                  "felmennek a hegyre. Ott kiszállnak az autóból, és sétálnak a fák között. Azután "
                  "leülnek egy padra: pihennek egy kicsit, és beszélgetnek. Délben bemennek egy "
                  "büfébe, és esznek egy szendvicset. Kati egy kólát kér, de Péter inkább egy sört "
                  "iszik. Fél egykor kijönnek a büféből. Visszamennek az autóhoz, beülnek, és "
                  "lejönnek a hegyről. Visszamennek a városba. Pontosan 3 órakor érkeznek haza."));
}

TEST_F(StoryMaterialTest, Story4ReadsAsTheStory) {
  EXPECT_EQ(Words(Read(WindowId::Zelmo08d4)),
            Words("Nagy János mérnök egy budapesti gyárban. Sokat dolgozik, és sokat utazik, mert "
                  "messze lakik a gyártól. A munka reggel hét órakor kezdődik a gyárban. Ő "
                  "mindennap fél hatkor kel fel, és hat órakor lép ki a házból. Odamegy a "
                  "villamosmegállóhoz, és felszáll a 6-os villamosra. Mindig sok ember van a "
                  "villamoson, ezért nem ül le. A 6-os villamosról a Nyugati pályaudvarnál "
                  "átszáll a 3-as metróra. A metróról pedig Kispesten átszáll a 93-as "
                  "autóbuszra. 6 óra 55 perckor száll le a 93-asról. A buszmegálló közel van a "
                  "gyárhoz. Innen már gyalog megy. Pontosan 7 órakor lép be a gyárba."));
}

TEST_F(StoryMaterialTest, EveryGapAndPieceIsReadLaidOutAndNamed) {
  CheckComplete(WindowId::Zelmo08d3, 36, 21);
  CheckComplete(WindowId::Zelmo08d4, 25, 19);
  // Gaps are numbered from 0 in the code and from 1 in the spoken name, so index 5 is "Gap 6".
  EXPECT_EQ(GapAccessibleName(test::Story3Material(), 5), "Gap 6 of 36, predicate");
  EXPECT_EQ(GapAccessibleName(test::Story3Material(), 19), "Gap 20 of 36, object");
  EXPECT_EQ(GapAccessibleName(test::Story4Material(), 24), "Gap 25 of 25, place or time");
}

TEST_F(StoryMaterialTest, WordClassesAreCountedAsTheStoriesHaveThem) {
  struct Case {
    const StoryMaterial* material;
    int predicates, objects, places;
  };
  // The counts add up to all gaps of each story: 18 + 3 + 15 = 36 and 14 + 0 + 11 = 25. A new gap
  // must be added to one of them here.
  for (const Case& c :
       {Case{&test::Story3Material(), 18, 3, 15}, Case{&test::Story4Material(), 14, 0, 11}}) {
    int al = 0, t = 0, h = 0;
    for (const GapSpec& g : c.material->Gaps) {
      // The comparison gives 0 or 1, which makes each line a count.
      al += g.Class == WordClass::Predicate;
      t += g.Class == WordClass::Object;
      h += g.Class == WordClass::PlaceOrTime;
    }
    EXPECT_EQ(al, c.predicates);
    EXPECT_EQ(t, c.objects);
    EXPECT_EQ(h, c.places);
  }
}

TEST_F(StoryMaterialTest, GapsLieAboveThePiecesAndTheFirstFocusLeadsTheGaps) {
  const WindowLayout& layout = test::Story3Material().Layout;
  // Gap 26 lies above the two full stops that overlap it; piece 20 above 13.
  EXPECT_GT(Position(layout, {"Text1", 26}), Position(layout, {"Text2", 13}));
  EXPECT_GT(Position(layout, {"Text1", 26}), Position(layout, {"Text2", 20}));
  EXPECT_GT(Position(layout, {"Text2", 20}), Position(layout, {"Text2", 13}));
  for (const StoryMaterial* m : {&test::Story3Material(), &test::Story4Material()}) {
    // The gap focused first must be the lowest of all gaps in the layout. It is compared with
    // itself as well, hence GE below.
    const std::size_t first = Position(m->Layout, {"Text1", m->FirstFocus});
    for (int i = 0; i < static_cast<int>(m->Gaps.size()); ++i)
      EXPECT_GE(Position(m->Layout, {"Text1", i}), first);
  }
}

// A lesson's own colours and names of its word classes reach the gaps.
TEST(StoryMaterial, WordClassColoursAndNamesComeFromTheLesson) {
  // A copy, which the test can change freely before building material from it.
  lesson::Lesson l = test::Lesson8();
  // The changes below go to the class at index 0, so the test stops if that is not the one tagged
  // "al".
  ASSERT_EQ(l.Classes.at(0).Tag, "al");
  l.Classes[0].Open = "#010203";
  l.Classes[0].Answered = "#0a0b0c";
  l.Classes[0].Name = "verb";
  const auto m = MakeStoryMaterial(l, 3);
  ASSERT_TRUE(m);
  // Gap 1 takes the new name, and gap 0, of another class, keeps its own.
  EXPECT_EQ(GapAccessibleName(*m, 1), "Gap 2 of 36, verb");
  EXPECT_EQ(GapAccessibleName(*m, 0), "Gap 1 of 36, place or time");

  test::RecordingUi ui;
  test::ScriptedSource random;
  App app(ui, random, l);
  auto& w = app.Show<StoryWindow>(WindowId::Zelmo08d3);
  // The lesson writes red first and the window colour holds red in the low byte, so "#010203"
  // becomes 0x030201.
  EXPECT_EQ(w.Form().Text1.at(1).BackColor, 0x030201u);  // open, "kilép"
  EXPECT_EQ(w.Form().Text1.at(0).BackColor, 0xBBCCDDu);  // the file's "h", as designed
  w.Click({"Command1"});
  w.TextEdited({"Text1", 1}, "kilép");
  // Start has put the focus on gap 0, and Next judges the focused gap, so gap 1 must get the focus
  // first.
  w.GotFocus({"Text1", 1});
  w.Click({"Command2"});
  EXPECT_EQ(w.Form().Text1.at(1).BackColor, 0x0C0B0Au);  // answered
}

// Each control of a layout by name and index, with its place.
std::map<std::pair<std::string, int>, std::array<int, 4>> Places(const WindowLayout& layout) {
  // The index is part of the key because controls of an array share a name. A control outside an
  // array has index -1.
  std::map<std::pair<std::string, int>, std::array<int, 4>> out;
  for (const ControlLayout& c : layout.Controls)
    out[{c.Ref.Name, c.Ref.Index}] = {c.Place.Left, c.Place.Top, c.Place.Width, c.Place.Height};
  return out;
}

// Returns a reference into the lesson, so what a caller writes there changes the material built
// afterwards. An unknown number throws and fails the test.
lesson::Story& StoryOf(lesson::Lesson& l, int number) {
  for (lesson::Story& s : l.Stories)
    if (s.Number == number) return s;
  throw std::out_of_range("no story " + std::to_string(number));
}

// The design a story names and the places it moves reach its window; named
// as its default, the design gives the window it has without the name.
TEST(StoryMaterial, TheStoryChoosesItsDesignAndMovesItsPlaces) {
  lesson::Lesson l = test::Lesson8();
  // Both layouts are kept before any design is named, as the measure for everything below.
  const auto story3 = Places(MakeStoryMaterial(l, 3)->Layout);
  const auto story4 = Places(MakeStoryMaterial(l, 4)->Layout);
  ASSERT_EQ(story3.count({"Image1", -1}), 1u);  // the picture strip
  ASSERT_EQ(story4.count({"Image1", -1}), 0u);
  StoryOf(l, 3).Design = "pictures";
  StoryOf(l, 4).Design = "plain";
  EXPECT_EQ(Places(MakeStoryMaterial(l, 3)->Layout), story3);
  EXPECT_EQ(Places(MakeStoryMaterial(l, 4)->Layout), story4);

  // Refers into the lesson, so all places must be set before the material is made again.
  lesson::StoryWindowPlaces& w = StoryOf(l, 4).Window;
  w.Instruction = lesson::Rect{120, 600, 7000, 375};
  w.PersonLabel = lesson::Rect{120, 120, 495, 375};
  w.Persons = lesson::Rect{720, 120, 2295, 420};
  w.Next = lesson::Rect{7600, 4920, 1095, 375};
  w.GoTo = lesson::Rect{3600, 120, 1785, 375};
  // One place for each of the five exercise buttons, in the order 1, 2a, 2b, 3, 4. The last, at
  // 7800, therefore belongs to Exercise4.
  w.Exercises = {{5400, 0, 615, 495},
                 {6000, 0, 615, 495},
                 {6600, 0, 615, 495},
                 {7200, 0, 615, 495},
                 {7800, 0, 615, 495}};
  // A frame line is given by its two end points: the first runs across at height 960, the second
  // down from 960 to 5280.
  w.Frame = {{0, 960, 9120, 960}, {0, 960, 0, 5280}};
  auto moved = Places(MakeStoryMaterial(l, 4)->Layout);
  using Place = std::array<int, 4>;
  EXPECT_EQ(moved.at({"Label2", 0}), (Place{120, 600, 7000, 375}));
  EXPECT_EQ(moved.at({"Label1", -1}), (Place{120, 120, 495, 375}));
  EXPECT_EQ(moved.at({"Combo1", -1}), (Place{720, 120, 2295, 420}));
  EXPECT_EQ(moved.at({"Command2", -1}), (Place{7600, 4920, 1095, 375}));
  const FrameNames names = StoryFrameNames();
  EXPECT_EQ(moved.at({names.Exercise1, -1}), (Place{5400, 0, 615, 495}));
  EXPECT_EQ(moved.at({names.Exercise4, -1}), (Place{7800, 0, 615, 495}));
  // Two frame lines in place of the design's six, each a strip along its line.
  EXPECT_EQ(moved.at({"Line1", -1})[1], 945);
  // Element 3 of a place is the height. The line is 5280 - 960 = 4320 long, and its strip reaches
  // 45 further in all.
  EXPECT_EQ(moved.at({"Line2", -1})[3], 4365);
  EXPECT_EQ(moved.count({"Line3", -1}), 0u);
  // The rest as the design has it.
  const std::set<std::string> given{
      "Label2",        "Label1",         "Combo1",         "Command2",      names.GoTo,
      names.Exercise1, names.Exercise2a, names.Exercise2b, names.Exercise3, names.Exercise4};
  // Controls that were given a place are skipped by name, whatever their index, and so are the
  // frame lines. Everything else must lie where the design had it.
  for (const auto& [key, place] : story4) {
    if (!given.count(key.first) && !key.first.starts_with("Line")) {
      EXPECT_EQ(moved.at(key), place) << key.first << key.second;
    }
  }
  EXPECT_EQ(moved.at({names.GoTo, -1}), (Place{3600, 120, 1785, 375}));
}

}  // namespace
}  // namespace zelmo
