/*
 * Builds a Lesson value from the program's compiled tables and, for what only window code holds,
 * from drill windows that are opened, clicked and read. CompiledLesson8 drives it: PersonPictures
 * comes first, since Basic and Plus both need its result. RunLength plays a drill to its end to
 * count the tasks; that count sets the range of the scripted draws in Basic and the number of
 * questions read in Questions. Story data comes straight from the story tables. SourceText stands
 * apart and reads files of the source tree.
 */
#include "CompiledLesson.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ScriptedSource.hpp"
#include "UiRecorder.hpp"
#include "drill/DrillTables.hpp"
#include "drill/DrillWindow.hpp"
#include "drill/SentenceFrames.hpp"
#include "frame/ExerciseFrame.hpp"
#include "generator/Generator.hpp"
#include "program/App.hpp"
#include "shared/GapLooks.hpp"
#include "shared/Module1.hpp"
#include "shared/PictureId.hpp"
#include "story/StoryMaterial.hpp"

namespace zelmo::test {
namespace {

using namespace lesson;

// A drill window of its own, with the given draws scripted.
struct Drill {
  // app is built from ui and random, so both must be declared before it: members are initialised
  // in the order of declaration. The mode is stored before Show so that it is in place when the
  // window opens.
  explicit Drill(int mode, std::vector<double> draws = {}) : random(std::move(draws)) {
    app.Shared().ExerciseMode = mode;
    window = &app.Show<DrillWindow>(WindowId::Zelmo08d1);
  }
  UiRecorder ui;
  ScriptedSource random;
  App app{ui, random};
  DrillWindow* window = nullptr;
  DrillForm& Form() { return window->Form(); }
};

// "&Hbbggrr" -> "#rrggbb".
std::string WebColour(const std::string& windowsColour) {
  // The low byte is red: 0xC0EEFF gives "#ffeec0". Seven characters and the closing zero fill the
  // buffer.
  const Color c = HexColor(windowsColour);
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return out;
}

// lesson::WordClass is the record built here; zelmo::WordClass holds the tags. Unqualified, the
// name would be ambiguous under the using directive above.
std::vector<lesson::WordClass> Classes() {
  GapColors colours;
  SetFieldColors(colours);
  const StoryMaterial& m = Story3Material();
  // What a screen reader calls the class: the end of a gap's accessible name.
  const auto name = [&](std::string_view tag) {
    // The first gap with the tag serves: a name like "Gap 1 of 36, predicate" gives "predicate",
    // the part after the comma and space.
    for (std::size_t k = 0; k < m.Gaps.size(); ++k) {
      if (m.Gaps[k].Class != tag) continue;
      const std::string full = GapAccessibleName(m, static_cast<int>(k));
      return full.substr(full.find(", ") + 2);
    }
    throw std::logic_error("no gap of the class");
  };
  return {
      {std::string(zelmo::WordClass::Predicate),
       name(zelmo::WordClass::Predicate),
       WebColour(colours.OpenAl),
       WebColour(colours.AnsweredAl),
       {}},
      {std::string(zelmo::WordClass::Object),
       name(zelmo::WordClass::Object),
       WebColour(colours.OpenT),
       WebColour(colours.AnsweredT),
       {}},
      {std::string(zelmo::WordClass::PlaceOrTime),
       name(zelmo::WordClass::PlaceOrTime),
       WebColour(colours.OpenH),
       WebColour(colours.AnsweredH),
       {}},
  };
}

std::array<std::string, kDrillPersons> PersonPictures() {
  Drill d(1);
  // In the order of persons 1 to 6, so index 0 is person 1; Basic relies on this when it turns a
  // picture into a person.
  const Image* images[] = {&d.Form().Image1, &d.Form().Image2, &d.Form().Image3,
                           &d.Form().Image4, &d.Form().Image5, &d.Form().Image6};
  std::array<std::string, kDrillPersons> out;
  for (int k = 0; k < kDrillPersons; ++k)
    out[static_cast<std::size_t>(k)] = std::string(PictureName(images[k]->Picture));
  return out;
}

// Answers every task of the run it is in and counts them.
int RunLength(Drill& d) {
  d.window->Click({"Command1"});
  int tasks = 0;
  // Giving the expected answer each time moves the run on. The limit of 1000 ends the loop even if
  // the phase never leaves Running.
  while (d.window->Phase() == DrillPhase::Running && tasks < 1000) {
    d.window->TextEdited({"Text1"}, d.window->ExpectedText());
    d.window->Click({"Command2"});
    ++tasks;
  }
  return tasks;
}

BasicTasks Basic(const std::array<std::string, kDrillPersons>& personPictures) {
  BasicTasks b;
  {
    // The heading depends on how the exercise is reached: opened in mode 1, or switched to with
    // Command5 from a window in mode 2.
    Drill d(1);
    b.Heading.Opened = d.Form().Label2.Caption;
    Drill other(2);
    other.window->Click({"Command5"});
    b.Heading.Switched = other.Form().Label2.Caption;
  }
  Drill counting(1);
  const int length = RunLength(counting);
  DrillState keys;
  kulcslista(keys);
  for (int i = 0; i < length; ++i) {
    // A fresh window for each task, with its first draw scripted to fall on i of 0..length - 1, so
    // that the picture and hint shown belong to the frame and key form read at i.
    Drill d(1, {ScriptedSource::For(i, 0, length - 1)});
    d.window->Click({"Command1"});
    DrillTask t;
    t.Front = SentenceFrameAt(i).Front;
    t.Place = SentenceFrameAt(i).Place;
    t.Answer = keys.KeyForms.at(static_cast<std::size_t>(i));
    t.Picture = PictureName(d.Form().Image7.Picture);
    const auto person = std::find(personPictures.begin(), personPictures.end(), t.Picture);
    // The position plus one: the third picture gives person 3.
    t.Person = static_cast<int>(person - personPictures.begin()) + 1;
    std::string hint = d.Form().Label3.Caption;  // "...megy..."
    // Drops three dots at each end: "...megy..." has 10 bytes, so 4 are kept from position 3.
    t.Hint = hint.substr(3, hint.size() - 6);
    b.Tasks.push_back(std::move(t));
  }
  return b;
}

PlusRules Plus(const std::array<std::string, kDrillPersons>& personPictures) {
  PlusRules p;
  {
    Drill d(1);
    d.window->Click({"Plus"});
    p.Length = RunLength(d);
  }
  p.PersonPictures = personPictures;
  UiRecorder ui;
  for (int i = 0; i < kSentenceFrames; ++i) {
    const SentenceFrame& f = SentenceFrameAt(i);
    Frame frame{std::string(f.Front), std::string(f.Place), std::string(f.Prefix), {}, {}};
    for (std::string_view v : f.Verbs) {
      frame.Verbs.emplace_back(v);
      // The frame lists the verb in any case, but it is conjugated only when first met, so p.Verbs
      // holds no name twice.
      if (std::any_of(p.Verbs.begin(), p.Verbs.end(), [&](const Verb& e) { return e.Name == v; }))
        continue;
      // The verb's endings and stems, as the conjugation gives them.
      Verb verb{std::string(v), "", {}, {}};
      std::array<std::string, kDrillPersons> endings;
      for (int person = 1; person <= kDrillPersons; ++person) {
        // Fresh state for each person, because ragok may replace VerbStem as well as set
        // PersonEnding; a stem left over would spoil the next person.
        DrillState s;
        s.VerbStem = verb.Name;
        s.Person = static_cast<std::int16_t>(person);
        ragok(s, ui);
        endings[static_cast<std::size_t>(person - 1)] = s.PersonEnding;
        // Only stems that differ from the verb's name are stored, keyed by person from 1.
        if (s.VerbStem != verb.Name) verb.Stems[person] = s.VerbStem;
      }
      auto set = std::find_if(p.EndingSets.begin(), p.EndingSets.end(),
                              [&](const EndingSet& e) { return e.Endings == endings; });
      if (set == p.EndingSets.end()) {
        // Named by their vowel: back, front or rounded.
        const std::string& first = endings[0];
        const std::string name = first == "ok"   ? "back"
                                 : first == "ek" ? "front"
                                 : first == "ök" ? "rounded"
                                                 : "set " + std::to_string(p.EndingSets.size());
        p.EndingSets.push_back({name, endings, {}});
        // push_back may move the elements and leave the old iterator dangling, so it is taken
        // anew.
        set = p.EndingSets.end() - 1;
      }
      verb.Endings = set->Name;
      p.Verbs.push_back(std::move(verb));
    }
    p.Frames.push_back(std::move(frame));
  }
  return p;
}

QuestionSet Questions() {
  QuestionSet q;
  {
    Drill d(2);
    q.Heading.Opened = d.Form().Label2.Caption;
    Drill other(1);
    other.window->Click({"Command6"});
    q.Heading.Switched = other.Form().Label2.Caption;
    Drill menu(2);
    menu.app.OpenExercise(Exercise::TwoA, WindowId::Alap);
    q.Heading.FromMenu = menu.Form().Label2.Caption;
  }
  for (int sign = 0; sign <= 1; ++sign) {
    // The first draw stays fixed and the second picks the sign: 0 fills Yes, 1 fills No.
    Drill d(2, {0.0, ScriptedSource::For(sign, 0, 1)});
    d.window->Click({"Command1"});
    Sign& s = sign == 0 ? q.Yes : q.No;
    s.Opener = d.Form().Text2.Text;
    s.Picture = PictureName(d.Form().Image7.Picture);
  }
  Drill counting(2);
  const int length = RunLength(counting);
  DrillState s;
  // The four lists run in parallel: index i is one question with its two answers and its ending.
  // at() throws if one of them is shorter than the run.
  kerdlista(s);
  igenlista(s);
  nemlista(s);
  veglista(s);
  for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i)
    q.Items.push_back(
        {s.Questions.at(i), s.YesAnswers.at(i), s.NoAnswers.at(i), s.Endings.at(i), {}});
  return q;
}

Rect RectOf(const TwipRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

Story StoryOf(const StoryMaterial& m, int number) {
  Story s;
  s.Number = number;
  s.Title = m.TitleSuffix;
  s.Instruction = m.Instruction;
  for (const PersonSpec& p : m.Persons) s.Persons.push_back({p.Label, p.SubjectText, p.OtherText});
  s.SubjectPiece = 0;
  s.OtherPiece = m.OtherPersonPiece;
  s.FirstFocus = m.FirstFocus;
  for (int k = 0; k < m.Drawings; ++k) s.Drawings.emplace_back(PictureName(Sketch(k)));
  for (const GapSpec& g : m.Gaps) {
    Gap gap;
    gap.Base = g.BaseForm;
    gap.Class = g.Class;
    gap.Forms.assign(g.Expected.begin(), g.Expected.end());
    gap.Initial = g.InitialText;
    gap.Place = RectOf(g.Place);
    gap.Drawing = g.Picture;
    gap.Font = g.Font;
    s.Gaps.push_back(std::move(gap));
  }
  for (const PieceSpec& p : m.Pieces) {
    Piece piece;
    piece.Index = p.Index;
    piece.Text = p.Text;
    // A closing "\r\n" becomes the Break flag and leaves the text: "el.\r\n" is kept as "el.".
    if (piece.Text.size() >= 2 && piece.Text.ends_with("\r\n")) {
      piece.Break = true;
      piece.Text.resize(piece.Text.size() - 2);
    }
    piece.Place = RectOf(p.Place);
    piece.Alignment = p.Alignment == zelmo::Align::Left    ? lesson::Align::Left
                      : p.Alignment == zelmo::Align::Right ? lesson::Align::Right
                                                           : lesson::Align::Center;
    piece.MultiLine = p.MultiLine;
    piece.Locked = p.Locked;
    piece.Font = p.Font;
    s.Pieces.push_back(std::move(piece));
  }
  for (const auto& line : m.ReadingOrder) {
    std::vector<lesson::StoryElement> out;
    for (const zelmo::StoryElement& e : line) out.push_back({e.Gap, e.Index});
    s.Lines.push_back(std::move(out));
  }
  // The story rules are code: declared here as what they do, and compared
  // with the code's verdicts in the bridge test.
  if (number == 3) {
    // Gaps and persons count from 0 here: the second gap also accepts "kilépnek" for person 0.
    s.Gaps.at(1).Alternatives.push_back({0, "kilépnek"});
  } else {
    // In gaps 2 to 4, an answer for person 1 that ends in "ok" brings the hint text.
    s.Rules.push_back({"ending-hint", {2, 3, 4}, 1, "ok", m.HintText, {}});
  }
  return s;
}

}  // namespace

Lesson CompiledLesson8() {
  Lesson l;
  l.Texts.Caption = std::string(kLessonCaption);
  // stoi reads the leading digits and stops at the first other character, so "1. lecke" would give
  // 1; a caption that does not start with a number throws.
  l.Texts.Number = std::stoi(l.Texts.Caption);
  l.Texts.HowToDrill = ExerciseFrame::HowToText(true, "\r\n");
  l.Texts.HowToStory = ExerciseFrame::HowToText(false, "\r\n");
  l.Classes = Classes();
  const auto pictures = PersonPictures();
  l.Basic = Basic(pictures);
  l.Plus = Plus(pictures);
  l.Questions = Questions();
  l.Stories.push_back(StoryOf(Story3Material(), 3));
  l.Stories.push_back(StoryOf(Story4Material(), 4));
  return l;
}

std::string SourceText(const std::string& relative) {
  // Binary mode keeps line ends as stored, so texts can be compared byte for byte. A file that
  // cannot be opened gives an empty string.
  std::ifstream in(std::string(ZELMO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zelmo::test
