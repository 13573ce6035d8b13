/*
 * Holds the fixed data of a story told in 36 gaps and 21 pieces of running text, and hands it out
 * as one shared, read-only StoryMaterial. Make fills the persons, gaps, pieces and reading order
 * first, then passes the filled material to BuildStoryLayout together with the control places and
 * the picture strip. The tables are tied together by bare numbers: the reading order names gaps by
 * their row and pieces by their index, and the gap rows, the store of drawings and the drawing
 * count share the numbers 0 to 11. A row put in or taken out therefore shifts numbers in several
 * places, the judging rule included.
 */
#include "MaterialRows.hpp"
#include "StoryMaterial.hpp"
#include "shared/PictureId.hpp"

// The material keeps one row a line, as the tables are written: not laid out.
// clang-format off
namespace zelmo {
namespace {

using namespace rows;

// Person 0 may also answer gap 1 with the plural, written without spaces at its ends.
Verdict Story3Rule(std::string_view collapsedText, int gap, int person) {
  // The table's own form for this gap and person is the singular "kilép", so the plural has to be
  // let in here. The comparison is exact: "Kilépnek" with a capital falls through to Reject, and
  // so does the same word for persons 1 and 2.
  if (person == 0 && gap == 1 && collapsedText == "kilépnek") return Verdict::Accept;
  return Verdict::Reject;
}

// The role becomes the accessible description; the drawings in the store pass an empty one, while
// the frames and arrows each bring a text.
ControlLayout StripImage(ControlRef ref, TwipRect place, bool stretch, std::string role) {
  ControlLayout c;
  c.Ref = std::move(ref);
  c.Kind = ControlKind::Image;
  c.Place = place;
  c.Stretch = stretch;
  c.AccessibleDescription = std::move(role);
  return c;
}

// The picture strip: three frames, two arrows and the store of drawings.
std::vector<ControlLayout> PictureStrip() {
  std::vector<ControlLayout> c;
  c.push_back(StripImage({"Image1"}, {3720, 600, 1455, 1305}, true, "previous picture of the story"));
  ControlLayout box;
  // This name is repeated as the Parent of Image2 below, so the two strings must change together.
  box.Ref = {"Picture2"};
  box.Kind = ControlKind::Panel;
  box.Place = {5280, 600, 1470, 1335};
  box.BackColor = kWhite;
  box.Decoration = true;  // the frame around the current picture
  c.push_back(box);
  // The place starts at 0, 0 because the picture sits inside the panel: 1455 by 1335 twips fill
  // the panel's 1470 by 1335 but for 15 twips of its width.
  ControlLayout current = StripImage({"Image2"}, {0, 0, 1455, 1335}, true, "current picture of the story");
  current.Parent = "Picture2";
  c.push_back(current);
  c.push_back(StripImage({"Image3"}, {6840, 600, 1455, 1305}, true, "next picture of the story"));
  c.push_back(StripImage({"Image4"}, {3120, 960, 480, 480}, false, "arrow"));
  c.push_back(StripImage({"Image5"}, {8400, 840, 480, 480}, false, "arrow"));
  // The first step is 840 twips and the later ones 600, less than a drawing's width of 1095, so
  // neighbours overlap. There must be an entry for each k of the loop below, which runs to 11.
  const int lefts[] = {120, 960, 1560, 2160, 2760, 3360, 3960, 4560, 5160, 5760, 6360, 6960};
  for (int k = 0; k < 12; ++k) {
    // All twelve share the name Image6 and differ by k, the drawing number that the gap rows carry
    // as their last value. Their tops at 6000 and 6120 lie below the lowest frame line at 5280.
    ControlLayout store = StripImage({"Image6", k}, {lefts[k], k == 0 ? 6120 : 6000, 1095, 975},
                                     false, "");
    // Marks the control as a mere holder of a drawing, unlike the three frames above, which leave
    // this flag alone.
    store.SourceOnly = true;
    c.push_back(store);
  }
  return c;
}

// Fills the fields in an order where only the last step matters: the layout is built from the
// material itself, so the rows must be complete by then.
StoryMaterial Make() {
  StoryMaterial m;
  m.Id = WindowId::Zelmo08d3;
  m.TitleSuffix = ": 3.";
  m.Instruction = "3.  Put in the missing              words and suffixes.";
  m.FirstFocus = 0;
  // Piece 11 holds the words ",  de Péter inkább", which match the third text in the row of person
  // 0 below. If the pieces are renumbered, this number has to follow.
  m.OtherPersonPiece = 11;
  m.Rule = Story3Rule;
  // Must agree with the twelve store images that PictureStrip makes and with the highest drawing
  // number in the gap rows, 11.
  m.Drawings = 12;

  // The row order sets the person number used in the whole material, both for the three expected
  // forms of a gap and in Story3Rule. Gap 3 shows it: "beülnek" for person 0, "beülünk" for person
  // 1, "beültök" for person 2.
  m.Persons = {{
      {"Kati és Péter", "Kati és Péter", ", de Péter inkább"},
      {"Kati és én", "Kati és én", ", de én inkább"},
      {"Kati és te", "Kati és te", ", de te inkább"},
  }};

  // Base form, class, expected forms of persons 0, 1, 2, place, drawing.
  m.Gaps = {
      Gap("Kilenc", kH, {"Kilenckor", "Kilenckor", "Kilenckor"}, {120, 1920, 1215, kGapHeight}, 0),  // 0
      Gap("kilép", kAl, {"kilép", "kilépünk", "kiléptek"}, {2640, 1920, 1215, kGapHeight}, 0),  // 1
      Gap("a lakás", kH, {"a lakásból", "a lakásból", "a lakásból"}, {3840, 1920, 1215, kGapHeight}, 0),  // 2
      Gap("beül", kAl, {"beülnek", "beülünk", "beültök"}, {6360, 1920, 975, kGapHeight}, 1),  // 3
      Gap("az autó", kH, {"az autóba", "az autóba", "az autóba"}, {7320, 1920, 1335, kGapHeight}, 1),  // 4
      Gap("felmegy", kAl, {"felmennek", "felmegyünk", "felmentek"}, {120, 2400, 1455, kGapHeight}, 2),  // 5
      Gap("a hegy", kH, {"a hegyre", "a hegyre", "a hegyre"}, {1560, 2400, 1215, kGapHeight}, 2),  // 6
      Gap("kiszáll", kAl, {"kiszállnak", "kiszállunk", "kiszálltok"}, {3360, 2400, 1335, kGapHeight}, 3),  // 7
      Gap("az autó", kH, {"az autóból", "az autóból", "az autóból"}, {4680, 2400, 1095, kGapHeight}, 3),  // 8
      Gap("sétál", kAl, {"sétálnak", "sétálunk", "sétáltok"}, {6240, 2400, 1095, kGapHeight}, 4),  // 9
      Gap("a fák", kH, {"a fák között", "a fák között", "a fák között"}, {7320, 2400, 1455, kGapHeight}, 4),  // 10
      Gap("leül", kAl, {"leülnek", "leülünk", "leültök"}, {960, 2880, 1095, kGapHeight}, 5),  // 11
      Gap("egy pad", kH, {"egy padra", "egy padra", "egy padra"}, {2040, 2880, 1335, kGapHeight}, 5),  // 12
      Gap("pihen", kAl, {"pihennek", "pihenünk", "pihentek"}, {3600, 2880, 1215, kGapHeight}, 5),  // 13
      Gap("beszélget", kAl, {"beszélgetnek", "beszélgetünk", "beszélgettek"}, {6240, 2880, 1455, kGapHeight}, 5),  // 14
      Gap("Dél", kH, {"Délben", "Délben", "Délben"}, {7920, 2880, 1095, kGapHeight}, 6),  // 15
      Gap("bemegy", kAl, {"bemennek", "bemegyünk", "bementek"}, {120, 3360, 1575, kGapHeight}, 6),  // 16
      Gap("egy büfé", kH, {"egy büfébe", "egy büfébe", "egy büfébe"}, {1680, 3360, 1455, kGapHeight}, 6),  // 17
      Gap("eszik", kAl, {"esznek", "eszünk", "esztek"}, {3720, 3360, 1215, kGapHeight}, 7),  // 18
      Gap("egy szendvics", kT, {"egy szendvicset", "egy szendvicset", "egy szendvicset"}, {4920, 3360, 1815, kGapHeight}, 7),  // 19
      Gap("egy kóla", kT, {"egy kólát", "egy kólát", "egy kólát"}, {7560, 3360, 1455, kGapHeight}, 7),  // 20
      Gap("kér", kAl, {"kér", "kér", "kér"}, {120, 3840, 1335, kGapHeight}, 7),  // 21
      Gap("egy sör", kT, {"egy sört", "egy sört", "egy sört"}, {3360, 3840, 1335, kGapHeight}, 7),  // 22
      Gap("iszik", kAl, {"iszik", "iszom", "iszol"}, {4680, 3840, 1215, kGapHeight}, 7),  // 23
      Gap("Fél egy", kH, {"Fél egykor", "Fél egykor", "Fél egykor"}, {6120, 3840, 1575, kGapHeight}, 8),  // 24
      Gap("kijön", kAl, {"kijönnek", "kijövünk", "kijöttök"}, {7680, 3840, 1335, kGapHeight}, 8),  // 25
      Gap("a büfé", kH, {"a büféből", "a büféből", "a büféből"}, {120, 4320, 1095, kGapHeight}, 8),  // 26
      Gap("Visszamegy", kAl, {"Visszamennek", "Visszamegyünk", "Visszamentek"}, {1440, 4320, 1695, kGapHeight}, 9),  // 27
      Gap("az autó", kH, {"az autóhoz", "az autóhoz", "az autóhoz"}, {3120, 4320, 1215, kGapHeight}, 9),  // 28
      Gap("beül", kAl, {"beülnek", "beülünk", "beültök"}, {4560, 4320, 1215, kGapHeight}, 9),  // 29
      Gap("lejön", kAl, {"lejönnek", "lejövünk", "lejöttök"}, {6240, 4320, 1215, kGapHeight}, 9),  // 30
      Gap("a hegy", kH, {"a hegyről", "a hegyről", "a hegyről"}, {7440, 4320, 1335, kGapHeight}, 9),  // 31
      Gap("Visszamegy", kAl, {"Visszamennek", "Visszamegyünk", "Visszamentek"}, {120, 4800, 1815, kGapHeight}, 10),  // 32
      Gap("a város", kH, {"a városba", "a városba", "a városba"}, {1920, 4800, 1335, kGapHeight}, 10),  // 33
      Gap("3 óra", kH, {"3 órakor", "3 órakor", "3 órakor"}, {4560, 4800, 975, kGapHeight}, 11),  // 34
      Gap("hazaérkezik", kAl, {"érkeznek haza", "érkezünk haza", "érkeztek haza"}, {5520, 4800, 1815, kGapHeight}, 11),  // 35
  };

  // The first value is the index that the reading order uses. Pieces 19 and 20 stand at the end of
  // the table but belong to the second and sixth lines of the text, so table order is not reading
  // order. kBreak adds a carriage return and line feed to the text: piece 8 holds "." followed by
  // both.
  m.Pieces = {
      Piece(0, "Kati és Péter", {1320, 1965, 1365, 375}),
      Piece(1, " . A ház előtt", {5040, 1965, 1335, 375}, kLeft | kSingle),
      Piece(2, ", és", {8640, 1950, 375, 375}, kSingle),
      Piece(3, " . Ott", {2760, 2430, 615, 375}),
      Piece(4, ", és", {5775, 2445, 495, 390}),
      Piece(5, " Azután", {135, 2895, 855, 390}),
      Piece(6, " :", {3360, 2925, 255, 375}),
      Piece(7, "egy kicsit, és", {4800, 2925, 1455, 390}),
      Piece(8, ".", {7680, 2955, 255, 360}, kBreak),
      Piece(9, ",   és", {3120, 3420, 615, 375}),
      Piece(10, " . Kati", {6720, 3405, 855, 345}, kSingle),
      Piece(11, ",  de Péter inkább", {1440, 3900, 1935, 360}),
      Piece(12, ".", {5880, 3885, 255, 360}, kBreak),
      Piece(13, ".", {960, 4320, 270, 345}),
      Piece(14, ", ", {4320, 4365, 255, 375}, kUnlocked),
      Piece(15, ", és", {5760, 4365, 495, 360}),
      Piece(16, ". ", {8760, 4350, 255, 345}),
      Piece(17, ".  Pontosan ", {3225, 4860, 1335, 375}),
      Piece(18, ".", {7320, 4860, 255, 375}, kBreak),
      Piece(19, ".", {8760, 2460, 255, 375}, kBreak | kMsSerif),
      Piece(20, ".", {1200, 4380, 255, 375}, kBreak),
  };

  // Each string is one line of the window, left to right, and together they name every gap and
  // every piece exactly once. Line() turns "G5" into gap 5 and "P19" into piece 19, and throws
  // std::invalid_argument for a token that starts with another letter or has no number, which
  // would surface at the first call of Story3Material.
  m.ReadingOrder = {
      Line("G0 P0 G1 G2 P1 G3 G4 P2"),
      Line("G5 G6 P3 G7 G8 P4 G9 G10 P19"),
      Line("P5 G11 G12 P6 G13 P7 G14 P8 G15"),
      Line("G16 G17 P9 G18 G19 P10 G20"),
      Line("G21 P11 G22 G23 P12 G24 G25"),
      Line("G26 P13 P20 G27 G28 P14 G29 P15 G30 G31 P16"),
      Line("G32 G33 P17 G34 G35 P18"),
  };

  StoryControlPlaces places;
  // Comes first because it sets the whole Frame; the single places assigned to Frame further down
  // would be lost if it ran after them.
  places.Frame = StoryFramePlaces();
  places.Label2 = {120, 600, 2775, 615};
  places.Label1 = {120, 1320, 495, 375};
  places.Combo1 = {720, 1320, 2175, 420};
  places.Command2 = {7800, 4920, 1095, 375};
  // Each entry is a line from one point to another, and the eight close into one outline. The step
  // at the top left, down to 1800, leaves room for the instruction and the person list; the notch
  // at the bottom right, from 7680 and 4800 on, leaves room for Command2.
  places.Lines = {{0, 1800, 3000, 1800},    {0, 1800, 0, 5280},       {0, 5280, 7680, 5280},
                  {9120, 600, 9120, 4800},  {7680, 4800, 9120, 4800}, {7680, 5280, 7680, 4800},
                  {3000, 600, 9120, 600},   {3000, 600, 3000, 1800}};
  places.Frame.GoTo = {4440, 120, 1785, 375};
  // The five exercise buttons stand in one row, 600 twips apart but 615 wide, so each overlaps the
  // next by 15 twips.
  places.Frame.Exercise1 = {6240, 0, 615, 495};
  places.Frame.Exercise2a = {6840, 0, 615, 495};
  places.Frame.Exercise2b = {7440, 0, 615, 495};
  places.Frame.Exercise3 = {8040, 0, 615, 495};
  places.Frame.Exercise4 = {8640, 0, 615, 495};
  m.Layout = BuildStoryLayout(m, "zelmo08d3", places, PictureStrip());
  return m;
}

}  // namespace

const StoryMaterial& Story3Material() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference. If Make throws, the static stays uninitialised and the next call tries again.
  static const StoryMaterial material = Make();
  return material;
}

}  // namespace zelmo
// clang-format on
