// The reader's and the checker's problems, each in a small bad file: the
// example lesson with one thing changed, the problem reported at the place
// of the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "SourceText.hpp"
#include "LessonFile.hpp"

namespace zelmo::lesson {
namespace {

// Read anew at each call. If the file cannot be opened the text is empty, and
// EachProblemAtItsPlace stops at its first ASSERT, where From is not found.
std::string ExampleLesson() { return test::SourceText("docs/examples/lesson09.toml"); }

// Line and column (from 1, in characters) of the first `needle` in `text`.
std::pair<int, int> Where(const std::string& text, const std::string& needle) {
  // Only the first match counts, so a needle must be long enough to be met first at the wanted
  // place. It must not begin with a line break: rfind below would take that very break as the
  // line's start and put the start behind the needle.
  const std::size_t at = text.find(needle);
  if (at == std::string::npos) return {0, 0};
  const std::size_t lineStart = text.rfind('\n', at);
  const int line =
      1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  // On the first line there is no break before the needle, so the line starts at 0. Columns count
  // bytes that begin a character: in "éb" the bytes are C3 A9 62, A9 is skipped, and b stands in
  // column 2.
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  // UTF-8 continuation bytes begin no character.
  const int column =
      1 + static_cast<int>(std::count_if(text.begin() + static_cast<long>(from),
                                         text.begin() + static_cast<long>(at),
                                         [](char ch) { return (ch & 0xC0) != 0x80; }));
  return {line, column};
}

// One change to the example lesson and the problem it must bring. EachProblemAtItsPlace replaces
// From with To, loads the result and looks for Message at the line and column of At. Plain
// pointers are enough, as they point into literals or into kTenMoreClasses, which lives until the
// program ends.
struct BadCase {
  const char* Name;
  // Must occur in the example; the first occurrence is the one replaced, so it has to be the
  // intended one.
  const char* From;     // text of the example lesson...
  const char* To;       // ...replaced by this
  const char* At;       // the problem's place: where this text begins after the change
  // Compared as a beginning, so a case may stop before the end of the wording, as "not TOML" does.
  // Texts of more than 60 characters are quoted with their first 60 and three dots; the question
  // of 59 characters stays whole.
  const char* Message;  // the problem, in full
  // How many problems the change makes at most: more where the story's flow
  // meets the places the change gives.
  std::size_t Most = 2;
};

// Ten classes after the example's three, before its [basic] table.
const std::string kTenMoreClasses = [] {
  // The example's three classes and these ten make 13, one over the limit of 12, so the problem is
  // expected at the last of them, c9.
  std::string text;
  // 10 + k has two digits for each k, which keeps the colours at six hex digits: k = 9 gives
  // #c0c019 and #404019. The two differ, as one colour for both looks would be a problem of its
  // own.
  for (int k = 0; k < 10; ++k)
    text += "[[classes]]\ntag = \"c" + std::to_string(k) + "\"\nname = \"class " +
            std::to_string(k) + "\"\nopen = \"#c0c0" + std::to_string(10 + k) +
            "\"\nanswered = \"#4040" + std::to_string(10 + k) + "\"\n\n";
  // The case replaces "[basic]\n", so the table's header has to be put back at the end.
  return text + "[basic]\n";
}();

// Gaps, pieces and the persons of a story count from 0 in the messages: with its third form
// removed, gap 2 lacks person 2. Places are left, top, width, height in twips, so a gap at [0,
// 500, 1150, 405] is 1150 wide. Colours are compared without regard to case: #FFEEC0 equals
// #ffeec0. kTenMoreClasses must stand above this table, since its c_str() is taken while the table
// is initialised.
const BadCase kCases[] = {
    // The checker's kinds.
    {"gap without a form", R"(forms = ["vesz", "veszek", "veszel"])",
     R"(forms = ["vesz", "veszek"])", R"({ base = "vesz")",
     R"(gap 2 has no form for person 2 ("te"))"},
    {"gap with an empty form", R"(["olvas", "olvasok", "olvasol"])", R"(["olvas", "", "olvasol"])",
     R"({ base = "olvas")", R"(gap 5 has no form for person 1 ("én"))"},
    {"unknown picture", R"(picture = "person12")", R"(picture = "person99")",
     R"({ answer = "kijössz")",
     R"(the task names the picture "person99", which the program does not have)"},
    {"unknown sign picture", R"(picture = "sign22")", R"(picture = "sign23")", "[questions]",
     R"(the no sign names the picture "sign23", which the program does not have)"},
    {"frame with a verb the table lacks", R"(prefix = "le", verbs = ["száll"])",
     R"(prefix = "le", verbs = ["repül"])", R"({ place = "a vonatról")",
     R"(the frame can never give a task with "repül": the verb table cannot conjugate it)"},
    {"frame without verbs", R"(prefix = "el", verbs = ["megy"])", R"(prefix = "el", verbs = [])",
     R"({ place = "a postára")", "the frame can never give a task: it takes no verb"},
    {"verb with unknown endings", R"({ verb = "száll", endings = "back" })",
     R"({ verb = "száll", endings = "hátsó" })", R"({ verb = "száll")",
     R"(the verb "száll" takes the endings "hátsó", but no ending set has that name)"},
    {"pieces on top of each other", R"({ index = 1, text = "reggel" },
  { index = 2, text = ". Ott" },)",
     R"({ index = 1, text = "reggel", place = [100, 100, 800, 375] },
  { index = 2, text = ". Ott", place = [150, 120, 800, 375] },)",
     R"({ index = 2)", "piece 2 lies on top of piece 1", 4},
    {"unknown rule kind", R"(kind = "ending-hint")", R"(kind = "vowel-harmony")", R"({ kind = )",
     R"(the rule kind "vowel-harmony" is not one the program knows (it knows: ending-hint))"},
    {"text longer than its box", R"({ index = 3, text = ", aztán" })",
     R"({ index = 3, text = ", aztán", place = [0, 0, 300, 375] })", R"({ index = 3)",
     R"(piece 3's text ", aztán" is longer than its box (300 twips wide))"},
    {"form longer than its gap", R"(forms = ["hazamegy", "hazamegyek", "hazamész"])",
     R"(forms = ["hazamegy", "hazamegyek", "hazamész"], place = [0, 500, 1150, 405])",
     R"({ base = "hazamegy")",
     R"(gap 4's form "hazamegyek" is longer than its box (1150 twips wide))", 6},
    {"word wider than a row of the story", R"({ index = 5, text = ", délután pedig" })",
     R"({ index = 5, text = ", délután elkelkáposztástalaníthatatlanságoskodásaitokértelkelkáposztástalaníthatatlanságoskodásaitokért pedig" })",
     R"({ index = 5)",
     R"(piece 5's word "elkelkáposztástalaníthatatlanságoskodásaitokértelkelkáposztá..." is )"
     R"(wider than a row of the story area; it fills a row of its own and is cut off)"},
    // Texts the windows show in boxes of a fixed size.
    {"menu line longer than its box", R"(line1 = "Put in the right verb form.")",
     R"(line1 = "Put in the right verb form, then press Enter and go on.")", "menu_1 = ",
     R"(menu_1's line1 "Put in the right verb form, then press Enter and go on." is longer )"
     R"(than its box (4140 twips wide))"},
    {"heading longer than its box", R"(opened = "1. Put in the right verb forms.")",
     R"(opened = "1. Put in the right verb forms, then press Enter and go on to the next one.")",
     R"(heading = { opened = "1.)",
     R"(the heading "1. Put in the right verb forms, then press Enter and go on t..." )"
     R"(is longer than its box (6375 twips wide))"},
    {"task's place longer than its box", R"(place = "a boltba", person = 1)",
     R"(place = "a nagy sárga boltba a város közepén", person = 1)", R"({ answer = "bemegyek")",
     R"(the task's place " a nagy sárga boltba a város közepén" is longer than its box )"
     R"((3615 twips wide))"},
    {"question longer than its box", R"(text = "Bemész a boltba?")",
     R"(text = "Bemész a boltba, a postára, a bankba és a könyvtárba is ma?")",
     R"({ text = "Bemész)",
     R"(the question "Bemész a boltba, a postára, a bankba és a könyvtárba is ma?" is longer )"
     R"(than its box (5535 twips wide))"},
    {"story instruction longer than its box",
     R"(instruction = "3.  Put in the missing words and suffixes.")",
     R"(instruction = "3.  Put in the missing words and suffixes, then choose another person.")",
     "[[stories]]",
     R"(story 3's instruction "3.  Put in the missing words and suffixes, then choose anoth...")"
     R"( is longer than its box (6375 twips wide))"},
    {"person longer than the person list", R"({ label = "Anna", subject)",
     R"({ label = "Anna és a barátnője", subject)", "[[stories]]",
     R"(story 3's person "Anna és a barátnője" is longer than its box (2295 twips wide))"},
    {"unknown word class", R"(base = "vesz", class = "al")", R"(base = "vesz", class = "ige")",
     R"({ base = "vesz")", R"(gap 2 is of the word class "ige", which the lesson does not define)"},
    {"two word classes with one tag", "tag = \"t\"\nname = \"object\"",
     "tag = \"al\"\nname = \"object\"", "[[classes]]\ntag = \"al\"\nname = \"object\"",
     R"(a second word class "al")", 3},
    {"word class without a tag", "tag = \"t\"\nname = \"object\"", "tag = \"\"\nname = \"object\"",
     "[[classes]]\ntag = \"\"", "the word class has an empty tag"},
    {"word class without a name", R"(name = "object")", R"(name = "")", "[[classes]]\ntag = \"t\"",
     "the word class has an empty name: a screen reader says it with every gap"},
    {"word class colour not #rrggbb", R"(open = "#ffeec0")", R"(open = "ffeec0")",
     "[[classes]]\ntag = \"t\"", R"(the colour "ffeec0" should be written #rrggbb)"},
    {"word class with one colour for both looks", R"(answered = "#ffbb10")",
     R"(answered = "#FFEEC0")", "[[classes]]\ntag = \"t\"",
     R"(the word class "t" has one colour for open and answered gaps)"},
    {"more word classes than a learner tells apart", "[basic]\n", kTenMoreClasses.c_str(),
     "[[classes]]\ntag = \"c9\"",
     R"(a lesson may have 12 word classes at most, and this is one more)"},
    {"unknown story design", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\ndesign = \"comic\"\n", "[[stories]]",
     R"(the design "comic" is not one the program has (it has: pictures, plain))"},
    {"picture design without drawings", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\ndesign = \"pictures\"\n", "[[stories]]",
     R"(story 3 has the design "pictures", which shows the story's drawings, but it has none)"},
    {"drawings in the plain design", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\ndesign = \"plain\"\ndrawings = [\"sketch00\"]\n", "[[stories]]",
     R"(story 3 has drawings, which the design "plain" does not show)", 4},
    {"window place outside the window", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\nwindow = { next = [9210, 4920, 1095, 375] }\n",
     "window = ", "the story window's next lies outside the window (9210 by 5880 twips)"},
    {"window place with no size", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\nwindow = { persons = [3960, 120, 0, 420] }\n",
     "window = ", "the story window's persons has no width or no height"},
    {"frame line outside the window", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\nwindow = { frame = [[0, 5880, 9120, 5900]] }\n",
     "window = ", "the story window's frame line 1 lies outside the window (9210 by 5880 twips)"},
    {"line naming no gap", R"("P4 G5 P5 G6 P6")", R"("P4 G5 P5 G9 P6")", "[[stories]]",
     "story 3's lines name G9, which the story does not have"},
    {"rule for a gap the story lacks", "gaps = [6], person = 1", "gaps = [60], person = 1",
     R"({ kind = )", "the ending-hint rule names gap 60, which story 3 does not have"},
    {"piece left out of the lines", R"("P4 G5 P5 G6 P6")", R"("P4 G5 P5 G6")",
     R"({ index = 6, text = "." })", "piece 6 is not in the story's lines"},
    {"no lines", "lines = [\n  \"P0 P1 G0 G1 P2 G2 G3 P3 G4\",\n  \"P4 G5 P5 G6 P6\",\n]\n", "",
     "[[stories]]", R"(story 3 has no "lines")"},
    {"story of no exercise", "[[stories]]\nnumber = 3", "[[stories]]\nnumber = 5", "[[stories]]",
     "a story is exercise 3 or 4, not 5"},
    // The reader's.
    {"not TOML", "number = 9\n", "number = 9 9\n", "9\ncaption",
     "this is not a valid TOML file here: "},
    {"unknown key", R"(hint = "jön")", R"(hnt = "jön")", R"(hnt = )",
     R"("hnt" is not a key of a basic task (it has: front, answer, place, person, picture, hint))"},
    {"wrong kind of value", R"(person = 4,)", R"(person = "4",)", R"(person = "4")",
     R"("person" should be a whole number, not a text)"},
    {"person out of range", R"(person = 6,)", R"(person = 7,)", "person = 7",
     R"("person" should be from 1 to 6, not 7)"},
    {"no format", "format = 1\n", "\n", "",
     R"(the file does not say its format: put "format = 1" on its first line)"},
    {"another format", "format = 1\n", "format = 2\n", "format = 2",
     "this program reads lesson files of format 1 only"},
    {"letter outside quotes", R"(answer = "kijössz")", R"(answer = kijössz)", "ö",
     R"("ö" stands outside quotes: a text is written in quotes, "like this")"},
    {"window place not four numbers", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\nwindow = { go_to = [6240, 120, 1785] }\n", "[6240",
     R"("go_to" should be four whole numbers: left, top, width, height)"},
    {"exercise buttons not five", "[[stories]]\nnumber = 3\n",
     "[[stories]]\nnumber = 3\nwindow = { exercises = [[8040, 0, 615, 495]] }\n", "[[8040",
     R"("exercises" should be five places: the buttons of exercises 1, 2a, 2b, 3 and 4)"},
    {"bad reading order", R"("P4 G5 P5 G6 P6")", R"("P4 G5 X5 G6 P6")", R"("P4 G5 X5)",
     R"("X5" in a line should be G and a gap's number or P and a piece's number, as in "G0 P1")"},
};

TEST(LessonCheck, TheExampleLessonHasNoProblem) {
  // The loop prints each problem with its place, which a bare check of Loaded would not, and it
  // fails on warnings too.
  const ReadResult r = LoadLesson(ExampleLesson());
  for (const Problem& p : r.Problems) ADD_FAILURE() << Describe("lesson09.toml", p);
  EXPECT_TRUE(r.Loaded);
}

// The small complete lesson of docs/lessons.md is one.
TEST(LessonCheck, TheDocumentedLessonHasNoProblem) {
  const std::string text = test::SourceText("docs/lessons.md");
  // The search takes in the line after the fence, so that toml fragments which do not begin a
  // lesson file are passed over.
  const std::size_t begin = text.find("```toml\nformat = 1\n");
  ASSERT_NE(begin, std::string::npos);
  // The opening fence with its line break is 8 characters long, and both the search for the
  // closing fence and the lesson's text start behind it. With begin at 100 and end at 500, the
  // lesson is the 392 characters from 108.
  const std::size_t end = text.find("```\n", begin + 8);
  ASSERT_NE(end, std::string::npos);
  const ReadResult r = LoadLesson(text.substr(begin + 8, end - begin - 8));
  for (const Problem& p : r.Problems) ADD_FAILURE() << Describe("lessons.md", p);
  ASSERT_TRUE(r.Loaded);
  EXPECT_EQ(r.Loaded->Plus.Frames.size(), 1u);
  EXPECT_EQ(r.Loaded->Stories.at(0).Gaps.size(), 2u);
}

// A lesson may leave exercises out, but not all of them.
TEST(LessonCheck, ALessonWithoutExercisesIsAProblem) {
  const ReadResult r = LoadLesson("format = 1\n[lesson]\nnumber = 1\ncaption = \"1. lecke\"\n");
  ASSERT_EQ(r.Problems.size(), 1u);
  EXPECT_EQ(Describe("f", r.Problems[0]),
            "f:2:1: the lesson has no exercise: no tasks, questions or stories");
  EXPECT_FALSE(r.Loaded);
  // One kind of exercise is enough, so a lesson with a single question and its two signs loads.
  const ReadResult onlyQuestions = LoadLesson(
      "format = 1\n[lesson]\nnumber = 1\ncaption = \"1. lecke\"\n[questions]\n"
      "yes = { opener = \"Igen,\", picture = \"sign21\" }\n"
      "no = { opener = \"Nem,\", picture = \"sign22\" }\n"
      "items = [{ text = \"Bemész?\", yes = \"bemegyek\", no = \"nem megyek be\" }]\n");
  for (const Problem& p : onlyQuestions.Problems) ADD_FAILURE() << Describe("f", p);
  EXPECT_TRUE(onlyQuestions.Loaded);
}

// A file with thousands of problems gets the first thousand and a line that
// says there are more, quickly: not millions of lines.
TEST(LessonCheck, ProblemsStopAtAThousand) {
  std::string text =
      "format = 1\n[lesson]\nnumber = 1\ncaption = \"x\"\n[[stories]]\nnumber = 3\n"
      "persons = [{ label = \"a\" }, { label = \"b\" }, { label = \"c\" }]\npieces = [\n";
  // Each new piece overlaps all those before it: 0 + 1 + ... + 199 = 19,900.
  for (int k = 0; k < 200; ++k) text += "{ text = \"a\", place = [0, 0, 100, 100] },\n";
  text += "]\n";  // 19,900 pairs of pieces on top of each other
  const ReadResult r = LoadLesson(text);
  // The closing line is itself an entry of the list, hence the one more: 1001 in all.
  ASSERT_EQ(r.Problems.size(), kMostProblems + 1);
  EXPECT_EQ(r.Problems.back().Text, "there are more problems; these are the first 1000 found");
}

TEST(LessonCheck, EachProblemAtItsPlace) {
  const std::string example = ExampleLesson();
  for (const BadCase& c : kCases) {
    std::string text = example;
    const std::size_t at = text.find(c.From);
    // Catches a case whose From does not stand in the example. As an ASSERT it ends the whole
    // test, later cases included, while the EXPECT checks below let the loop go on.
    ASSERT_NE(at, std::string::npos) << c.Name;
    text.replace(at, std::string(c.From).size(), c.To);
    // The place is sought after the replacement, because the change can move it: the c9 table
    // exists only then. *c.At is the first character, which is zero for an empty string.
    const auto [line, column] = *c.At ? Where(text, c.At) : std::pair{1, 1};
    ASSERT_GT(line, 0) << c.Name;
    const ReadResult r = LoadLesson(text);
    EXPECT_FALSE(r.Loaded) << c.Name;
    // The problem the change makes; what follows from it may be reported too.
    const auto p = std::find_if(r.Problems.begin(), r.Problems.end(),
                                [&](const Problem& q) { return q.Text.starts_with(c.Message); });
    // p is dereferenced below, so a case without its message stops here and shows the first
    // problem found instead.
    ASSERT_NE(p, r.Problems.end())
        << c.Name << ": " << (r.Problems.empty() ? "none" : Describe("f", r.Problems[0]));
    EXPECT_EQ(p->Line, line) << c.Name << ": " << p->Text;
    EXPECT_EQ(p->Column, column) << c.Name << ": " << p->Text;
    EXPECT_FALSE(p->Warning) << c.Name;
    // Bounds what follows from the change: its own problem and at most Most - 1 others. The list
    // cannot be empty here, since p was found in it, so back() has an element.
    EXPECT_LE(r.Problems.size(), c.Most) << c.Name << ": " << Describe("f", r.Problems.back());
  }
}

TEST(LessonCheck, TheCommandPrintsEveryProblemAndExitsOne) {
  const std::string path = ::testing::TempDir() + "/bad-lesson.toml";
  std::string text = ExampleLesson();
  // "person12" has 8 characters, and "ending-hint" with its two quotes has 13. If either were
  // missing, find would give npos and replace would throw std::out_of_range.
  text.replace(text.find("person12"), 8, "person99");
  text.replace(text.find("\"ending-hint\""), 13, "\"rhyme\"");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before CheckLessonFile opens it. Binary mode keeps the line breaks as they are.
  std::ofstream(path, std::ios::binary) << text;
  std::ostringstream out;
  EXPECT_EQ(CheckLessonFile(path, out), 1);
  // Both places are taken after both changes, so they match the file as written.
  const auto [taskLine, taskColumn] = Where(text, R"({ answer = "kijössz")");
  const auto [ruleLine, ruleColumn] = Where(text, R"({ kind = "rhyme")");
  // The whole output is compared: one line for each problem, with path, line, column and message,
  // the task's before the rule's, and nothing else.
  EXPECT_EQ(out.str(),
            path + ":" + std::to_string(taskLine) + ":" + std::to_string(taskColumn) +
                ": the task names the picture \"person99\", which the program does not have\n" +
                path + ":" + std::to_string(ruleLine) + ":" + std::to_string(ruleColumn) +
                ": the rule kind \"rhyme\" is not one the program knows (it knows: ending-hint)\n");

  std::ostringstream good;
  const std::string example = std::string(ZELMO_SOURCE_DIR) + "/docs/examples/lesson09.toml";
  // The result is 0 for a lesson without problems, and 1 for one with problems or, as below, for a
  // path that cannot be opened.
  EXPECT_EQ(CheckLessonFile(example, good), 0);
  EXPECT_EQ(good.str(), example + ": no problems found\n");

  std::ostringstream missing;
  EXPECT_EQ(CheckLessonFile(path + ".none", missing), 1);
  // With no text read there is no line or column to give, so the message follows the path
  // directly.
  EXPECT_EQ(missing.str(), path + ".none: cannot be opened\n");
}

}  // namespace
}  // namespace zelmo::lesson
