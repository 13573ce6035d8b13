#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelmo::lesson {

// A lesson as plain data: everything a lesson file holds, nothing of how the
// windows use it. Places and sizes are in twips, persons of the drill are the
// codes 1 (én) to 6 (ők), persons of a story are 0 to 2.

inline constexpr int kFormatVersion = 1;
inline constexpr int kDrillPersons = 6;

// Where a value stood in its file (line and column from 1; 0: not from a file).
// Not part of a value's equality.
struct Pos {
  int Line = 0;
  int Column = 0;
  friend bool operator==(const Pos&, const Pos&) { return true; }
};

struct Rect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const Rect&) const = default;
};

// What the main menu says of one exercise.
struct MenuEntry {
  std::string Line1;  // beside the exercise's button
  std::string Line2;  // the line under it, in italics (exercise 4: after line 1)
  std::string Name;   // the button's name for a screen reader
  Pos At;
  bool operator==(const MenuEntry&) const = default;
};

// The keys of the menu entries in [lesson], in the order of LessonTexts::Menu.
inline constexpr std::array<std::string_view, 4> kMenuKeys{"menu_1", "menu_2a", "menu_3", "menu_4"};

struct LessonTexts {
  int Number = 0;       // the lesson's number
  std::string Caption;  // after the product title in every caption ("8. lecke")
  std::string HowToDrill;
  std::string HowToStory;
  std::array<MenuEntry, 4> Menu;  // exercises 1, 2a, 3 and 4
  Pos At;
  bool operator==(const LessonTexts&) const = default;
};

// A task of exercise 1's basic run.
struct DrillTask {
  std::string Front;   // before the gap
  std::string Answer;  // the expected form
  std::string Place;   // after the gap
  int Person = 1;
  std::string Picture;  // the person's picture
  std::string Hint;     // the verb shown as the hint ("megy")
  Pos At;
  bool operator==(const DrillTask&) const = default;
};

struct Headings {
  std::string Opened;    // when the window opens on the exercise
  std::string Switched;  // after a switch from the other exercise
  std::string FromMenu;  // when the main menu opens it (exercise 2a only)
  Pos At;
  bool operator==(const Headings&) const = default;
};

struct BasicTasks {
  Headings Heading;
  std::vector<DrillTask> Tasks;
  bool operator==(const BasicTasks&) const = default;
};

// An entry of the verb table: its endings (a named set) and the stems that
// differ from the verb for some persons.
struct Verb {
  std::string Name;
  std::string Endings;
  std::map<int, std::string> Stems;  // person code -> stem
  Pos At;
  bool operator==(const Verb&) const = default;
};

struct EndingSet {
  std::string Name;
  std::array<std::string, kDrillPersons> Endings;  // persons 1..6
  Pos At;
  bool operator==(const EndingSet&) const = default;
};

// A sentence frame of the Plus run.
struct Frame {
  std::string Front;
  std::string Place;
  std::string Prefix;
  std::vector<std::string> Verbs;  // drawn from when more than one
  Pos At;
  bool operator==(const Frame&) const = default;
};

struct PlusRules {
  int Length = 0;  // tasks in one run
  // The answer, built from {prefix}, {stem} and {ending}.
  std::string Answer = "{prefix}{stem}{ending}";
  std::array<std::string, kDrillPersons> PersonPictures;  // persons 1..6
  std::vector<EndingSet> EndingSets;
  std::vector<Verb> Verbs;
  std::vector<Frame> Frames;
  Pos At;
  bool operator==(const PlusRules&) const = default;
};

struct Question {
  std::string Text;
  std::string Yes;     // the answer under the yes sign
  std::string No;      // the answer under the no sign
  std::string Ending;  // the text after the gap
  Pos At;
  bool operator==(const Question&) const = default;
};

struct Sign {
  std::string Opener;   // before the gap ("Igen,")
  std::string Picture;  // the sign's picture
  bool operator==(const Sign&) const = default;
};

struct QuestionSet {
  Headings Heading;
  Sign Yes;
  Sign No;
  std::vector<Question> Items;
  Pos At;
  bool operator==(const QuestionSet&) const = default;
};

// A lesson's word classes: the tags its gaps name, each with its two colours
// and the name a screen reader says. More than this many colours are more
// than a learner tells apart.
inline constexpr std::size_t kMostClasses = 12;

struct WordClass {
  std::string Tag;       // as the gaps name it ("al")
  std::string Name;      // what a screen reader says ("predicate")
  std::string Open;      // colour of an open gap, "#rrggbb"
  std::string Answered;  // colour of an answered gap
  Pos At;
  bool operator==(const WordClass&) const = default;
};

enum class Align { Left, Center, Right };

struct Piece {
  int Index = 0;
  std::string Text;
  bool Break = false;  // ends with a line break
  Rect Place;
  Align Alignment = Align::Center;
  bool MultiLine = true;
  bool Locked = true;
  std::string Font = "Times New Roman";
  Pos At;
  bool operator==(const Piece&) const = default;
};

// An accepted answer besides the expected form, for one person.
struct Alternative {
  int Person = 0;
  std::string Text;
  bool operator==(const Alternative&) const = default;
};

struct Gap {
  std::string Base;                // what the learner rewrites
  std::string Class;               // a word class tag
  std::vector<std::string> Forms;  // the expected form per person
  std::string Initial;             // the box's text when the window opens
  Rect Place;
  int Drawing = -1;  // the story picture that belongs to the gap; -1 none
  std::string Font = "Times New Roman";
  std::vector<Alternative> Alternatives;
  Pos At;
  bool operator==(const Gap&) const = default;
};

struct StoryPerson {
  std::string Label;    // entry of the person list
  std::string Subject;  // the text of the subject piece
  std::string Other;    // the text of the other person piece
  bool operator==(const StoryPerson&) const = default;
};

// A declared story rule: a kind the program knows and its parameters.
// "ending-hint": for Person, an answer to one of Gaps ending in Ending is
// met with Message instead of a rejection.
struct Rule {
  std::string Kind;
  std::vector<int> Gaps;
  int Person = 0;
  std::string Ending;
  std::string Message;
  Pos At;
  bool operator==(const Rule&) const = default;
};

struct StoryElement {
  bool Gap = false;
  int Index = 0;
  bool operator==(const StoryElement&) const = default;
};

// The two designs of a story window: with the picture strip, which shows
// the story's drawings beside the person list, or plain, with the person list
// at the top and a wider story area.
inline constexpr std::string_view kPicturesDesign = "pictures";
inline constexpr std::string_view kPlainDesign = "plain";

// The story window's size, in both designs.
inline constexpr int kStoryWindowWidth = 9210;
inline constexpr int kStoryWindowHeight = 5880;

// A line of the frame round the story area, from one end to the other.
struct FrameLine {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool operator==(const FrameLine&) const = default;
};

// What a story window's design places, where the lesson moves it; what it
// leaves out stays where the design has it.
struct StoryWindowPlaces {
  std::optional<Rect> Instruction;  // the instruction above the story
  std::optional<Rect> PersonLabel;  // "Ki?"
  std::optional<Rect> Persons;      // the person list
  std::optional<Rect> Next;
  std::optional<Rect> GoTo;      // "Go to exercise:"
  std::vector<Rect> Exercises;   // the buttons of exercises 1, 2a, 2b, 3, 4; or none
  std::vector<FrameLine> Frame;  // the lines round the story area; or none
  Pos At;
  bool operator==(const StoryWindowPlaces&) const = default;
};

struct Story {
  int Number = 0;     // the exercise: 3 or 4
  std::string Title;  // after the lesson caption (": 3.")
  std::string Instruction;
  std::vector<StoryPerson> Persons;
  int SubjectPiece = 0;  // the piece that shows the person
  int OtherPiece = 0;    // the piece that shows the other person's text
  int FirstFocus = 0;
  std::vector<std::string> Drawings;  // the story's pictures, in order
  std::string Design;                 // kPicturesDesign or kPlainDesign; empty: by its drawings
  StoryWindowPlaces Window;
  std::vector<Gap> Gaps;
  std::vector<Piece> Pieces;
  std::vector<Rule> Rules;
  std::vector<std::vector<StoryElement>> Lines;  // reading order, line by line
  Pos At;
  bool operator==(const Story&) const = default;
};

// The design a story's window has: the one it names, or by default the
// picture strip for a story with drawings and the plain design for one without.
inline std::string_view DesignOf(const Story& story) {
  if (!story.Design.empty()) return story.Design;
  return story.Drawings.empty() ? kPlainDesign : kPicturesDesign;
}

struct Lesson {
  int Format = kFormatVersion;
  LessonTexts Texts;
  BasicTasks Basic;
  PlusRules Plus;
  QuestionSet Questions;
  std::vector<WordClass> Classes;
  std::vector<Story> Stories;
  bool operator==(const Lesson&) const = default;
};

}  // namespace zelmo::lesson
