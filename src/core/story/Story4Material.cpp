/*
 * Holds the fixed data of a story without pictures, 25 gaps and 19 pieces of running text, and
 * hands it out as one shared, read-only StoryMaterial. Make fills the tables, adjusts the opening
 * text of three gaps and only then has BuildStoryLayout derive the layout from the filled
 * material. Gaps are known by their row, pieces by an index that has holes in it, and both numbers
 * are used again in the reading order. Story4Rule also relies on the gap rows, since it picks out
 * three verbs by number alone.
 */
#include "MaterialRows.hpp"
#include "StoryMaterial.hpp"

// The material keeps one row a line, as the tables are written: not laid out.
// clang-format off
namespace zelmo {
namespace {

using namespace rows;

// For person 1 an ending in "ok" in the gaps of dolgozik, utazik and lakik
// gets a hint instead of a rejection.
Verdict Story4Rule(std::string_view collapsedText, int gap, int person) {
  // Gaps 2, 3 and 4 are the three verbs, and person 1 is "én". "dolgozok" in gap 2 ends in "ok"
  // and earns the hint, while the same answer for person 2 is rejected. Only the ending is looked
  // at, so another word in "ok" gets the hint too. The size test must stand before substr: for a
  // text of one character, size() - 2 would wrap round and substr would throw.
  if (gap > 1 && gap <= 4 && person == 1 && collapsedText.size() >= 2 &&
      collapsedText.substr(collapsedText.size() - 2) == "ok")
    return Verdict::Hint;
  return Verdict::Reject;
}

StoryMaterial Make() {
  StoryMaterial m;
  m.Id = WindowId::Zelmo08d4;
  m.TitleSuffix = ": 4.";
  m.Instruction = "4.  Put in the missing words, prefixes and/or suffixes.";
  m.FirstFocus = 1;
  // This is the piece's index, not its position in the table. Its text equals the third text of
  // person 0 below, so a change of wording has to be made in both rows.
  m.OtherPersonPiece = 6;
  m.Rule = Story4Rule;
  // One text serves the whole story, whichever of the three gaps led Story4Rule to return
  // Verdict::Hint.
  m.HintText =
      "In the case of the \"-ik\" verbs this is an acceptable form but the suffix with \"m\" "
      "is preferable. Correct it.";

  // The position in this table is the person number that Story4Rule tests and that selects among a
  // gap's three forms: for gap 4 "lakik", "lakom" and "laksz".
  m.Persons = {{
      {"Nagy János", "Nagy János", "kezdődik a gyárban. Ő mindennap fél hatkor"},
      {"én", "(Én)", "kezdődik a gyárban. Én mindennap fél hatkor"},
      {"te", "(Te)", "kezdődik a gyárban. Te mindennap fél hatkor"},
  }};

  // Base form, class, expected forms of persons 0, 1, 2, place (and font).
  m.Gaps = {
      Gap("mérnök", kAl, {"mérnök", "mérnök vagyok", "mérnök vagy"}, {1440, 1080, 2295, kGapHeight}),  // 0
      Gap("egy budapesti gyár", kH, {"egy budapesti gyárban", "egy budapesti gyárban", "egy budapesti gyárban"}, {3720, 1080, 2655, kGapHeight}),  // 1
      Gap("dolgoz", kAl, {"dolgozik", "dolgozom", "dolgozol"}, {7320, 1080, 1455, kGapHeight}),  // 2
      Gap("utaz", kAl, {"utazik", "utazom", "utazol"}, {1440, 1530, 975, kGapHeight}),  // 3
      Gap("lak", kAl, {"lakik", "lakom", "laksz"}, {4200, 1545, 1095, kGapHeight}, -1, "MS Serif"),  // 4
      Gap("a gyár", kH, {"a gyártól", "a gyártól", "a gyártól"}, {5280, 1545, 1455, kGapHeight}),  // 5
      Gap("hét óra", kH, {"hét órakor", "hét órakor", "hét órakor"}, {120, 2010, 1335, kGapHeight}),  // 6
      Gap("kel    fel", kAl, {"kel fel", "kelek fel", "kelsz fel"}, {6240, 2025, 1095, kGapHeight}),  // 7
      Gap("lép", kAl, {"lép ki", "lépek ki", "lépsz ki"}, {120, 2475, 1575, kGapHeight}),  // 8
      Gap("a ház", kH, {"a házból", "a házból", "a házból"}, {1680, 2475, 1215, kGapHeight}),  // 9
      Gap(". Odamegy", kAl, {". Odamegy", ". Odamegyek", ". Odamész"}, {2880, 2475, 1815, kGapHeight}),  // 10
      Gap("a villamosmegálló", kH, {"a villamosmegállóhoz", "a villamosmegállóhoz", "a villamosmegállóhoz"}, {4680, 2475, 2415, kGapHeight}),  // 11
      Gap("száll", kAl, {"felszáll", "felszállok", "felszállsz"}, {7680, 2490, 1335, kGapHeight}),  // 12
      Gap("a villamos", kH, {"a villamoson", "a villamoson", "a villamoson"}, {4560, 2955, 1575, kGapHeight}),  // 13
      Gap("nem ül    le", kAl, {"nem ül le", "nem ülök le", "nem ülsz le"}, {7080, 3000, 1695, kGapHeight}),  // 14
      Gap("A 6-os villamos", kH, {"A 6-os villamosról", "A 6-os villamosról", "A 6-os villamosról"}, {120, 3420, 2415, kGapHeight}, -1, "MS Serif"),  // 15
      Gap("a Nyugati pályaudvar", kH, {"a Nyugati pályaudvarnál", "a Nyugati pályaudvarnál", "a Nyugati pályaudvarnál"}, {2520, 3420, 3135, kGapHeight}, -1, "MS Serif"),  // 16
      Gap("átszáll", kAl, {"átszáll", "átszállok", "átszállsz"}, {5640, 3420, 1335, kGapHeight}, -1, "MS Serif"),  // 17
      Gap("a 3-as metró", kH, {"a 3-as metróra", "a 3-as metróra", "a 3-as metróra"}, {6960, 3420, 1815, kGapHeight}, -1, "MS Serif"),  // 18
      Gap("száll", kAl, {"átszáll", "átszállok", "átszállsz"}, {3360, 3900, 1455, kGapHeight}),  // 19
      Gap("száll", kAl, {"száll le", "szállok le", "szállsz le"}, {120, 4320, 1455, kGapHeight}),  // 20
      Gap("a gyár", kH, {"a gyárhoz", "a gyárhoz", "a gyárhoz"}, {5400, 4365, 1335, kGapHeight}),  // 21
      Gap("megy", kAl, {"megy", "megyek", "mész"}, {120, 4845, 1455, kGapHeight}),  // 22
      Gap("lép   be", kAl, {"lép be", "lépek be", "lépsz be"}, {3810, 4860, 1575, kGapHeight}),  // 23
      Gap("a gyár", kH, {"a gyárba", "a gyárba", "a gyárba"}, {5370, 4860, 1455, kGapHeight}),  // 24
  };
  // Three boxes open with another run of spaces than their base form.
  m.Gaps.at(7).InitialText = "kel   fel";
  // Gap() has set the opening text to the base form, so these changes must follow the table;
  // BaseForm itself stays as it was. Here the box shows five spaces where the base form has four.
  // The row numbers are fixed, and at() throws std::out_of_range should the table ever become too
  // short for them.
  m.Gaps.at(14).InitialText = "nem ül     le";
  m.Gaps.at(23).InitialText = "lép    be";

  // Indexes 9, 17, 20 and 21 are not used, so from the tenth row on an index no longer equals the
  // position: the row at position 9 is piece 10. A piece has to be looked up by its index.
  m.Pieces = {
      Piece(0, "Nagy János", {120, 1080, 1365, 375}, kBreak),
      Piece(1, ".", {8760, 3000, 255, 360}, kBreak | kMsSerif),
      Piece(2, ".   Sokat", {6360, 1110, 975, 375}, kLeft | kSingle),
      Piece(3, "és sokat", {120, 1560, 1335, 375}),
      Piece(4, ",   mert messze", {2400, 1560, 1815, 390}),
      Piece(5, ".   A munka reggel", {6720, 1560, 2175, 390}),
      Piece(6, "kezdődik a gyárban. Ő mindennap fél hatkor", {1440, 2040, 4815, 375}, kBreak),
      Piece(7, ", és hat órakor", {7320, 2040, 1695, 390}, kBreak),
      Piece(8, " ,", {8760, 1080, 255, 375}),
      Piece(10, ",   és", {7080, 2520, 615, 375}),
      Piece(11, "a 6-os villamosra. Mindig sok ember van", {120, 2985, 4455, 345}, kBreak),
      Piece(12, ",  ezért", {6120, 3000, 975, 360}),
      Piece(13, ".", {8760, 3465, 255, 360}, kBreak | kMsSerif),
      Piece(14, "A metróról pedig Kispesten", {105, 3930, 3270, 345}, kBreak),
      Piece(15, "a 93-as autóbuszra. 6 óra 55 perckor", {4800, 3930, 4215, 375}, kBreak | kUnlocked),
      Piece(16, "a 93-asról. A buszmegálló közel van", {1560, 4395, 3855, 360}, kBreak),
      Piece(18, ".   Innen már gyalog", {6720, 4440, 2295, 345}),
      Piece(19, ".  Pontosan 7 órakor", {1560, 4890, 2250, 360}),
      Piece(22, ".", {6840, 4890, 255, 375}, kBreak | kMsSerif),
  };

  // The nine lines name each gap and each piece of the tables once. Pieces 1 and 8 show why the
  // order is written out: piece 8 closes the first line and piece 1 the fifth, where its place,
  // 3000 twips down, matches gap 14 before it.
  m.ReadingOrder = {
      Line("P0 G0 G1 P2 G2 P8"),
      Line("P3 G3 P4 G4 G5 P5"),
      Line("G6 P6 G7 P7"),
      Line("G8 G9 G10 G11 P10 G12"),
      Line("P11 G13 P12 G14 P1"),
      Line("G15 G16 G17 G18 P13"),
      Line("P14 G19 P15"),
      Line("G20 P16 G21 P18"),
      Line("G22 P19 G23 G24 P22"),
  };

  StoryControlPlaces places;
  // Sets the whole Frame, so the changes to its single members have to come later.
  places.Frame = StoryFramePlaces();
  places.Label2 = {120, 600, 6375, 375};
  places.Label1 = {3480, 240, 495, 375};
  places.Combo1 = {3960, 120, 2295, 420};
  places.Command2 = {7680, 4920, 1095, 375};
  // Six lines close into one outline, with a notch at the bottom right, from 7200 and 4800 on,
  // where Command2 stands.
  places.Lines = {{0, 960, 9120, 960},     {0, 960, 0, 5280},        {0, 5280, 7200, 5280},
                  {9120, 960, 9120, 4800}, {7200, 4800, 9120, 4800}, {7200, 5280, 7200, 4800}};
  // With the person list in the top row as well, the exercise buttons need two rows: 1 and 2a at
  // the top, 2b, 3 and 4 below them. The rows are 480 twips apart and the buttons 495 high, so
  // they overlap by 15.
  places.Frame.GoTo = {6240, 120, 1785, 375};
  places.Frame.Exercise1 = {8040, 0, 615, 495};
  places.Frame.Exercise2a = {8640, 0, 615, 495};
  places.Frame.Exercise2b = {7440, 480, 615, 495};
  places.Frame.Exercise3 = {8040, 480, 615, 495};
  places.Frame.Exercise4 = {8640, 480, 615, 495};
  // The empty list means no picture strip, in keeping with the gap rows, which leave the drawing
  // number at -1.
  m.Layout = BuildStoryLayout(m, "zelmo08d4", places, {});
  return m;
}

}  // namespace

const StoryMaterial& Story4Material() {
  // Make runs once, at the first call, and the reference stays valid for the rest of the program.
  static const StoryMaterial material = Make();
  return material;
}

}  // namespace zelmo
// clang-format on
