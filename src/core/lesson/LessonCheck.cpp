/*
 * Checks a lesson that has been read for faults the format alone cannot show, and lists them as
 * problems with a line and column in the lesson file. CheckLesson runs one Checker over the
 * lesson; its methods append to one shared list, which is sorted by position at the end. The
 * text-fitting checks build the same window layouts the program shows and measure the lesson's
 * texts against the controls. LoadLesson refuses a lesson with an error, while CheckLessonFile
 * prints what was found and returns a status. LessonWords separately gathers the distinct words of
 * a lesson's exercises, each with the place it first stands.
 */
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "LessonFile.hpp"
#include "StoryFlow.hpp"
#include "TextMeasure.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/GapLooks.hpp"
#include "shared/PictureId.hpp"
#include "shared/Text.hpp"
#include "shell/ShellWindows.hpp"
#include "story/StoryMaterial.hpp"

namespace zelmo::lesson {

void SortProblems(std::vector<Problem>& problems);  // LessonRead.cpp

namespace {

// Every answer the frame can build: for each of its verbs the table can
// conjugate, each person's form.
std::vector<std::string> PlusAnswers(const PlusRules& plus, const Frame& f) {
  std::vector<std::string> out;
  for (const std::string& name : f.Verbs) {
    const auto verb = std::find_if(plus.Verbs.begin(), plus.Verbs.end(),
                                   [&](const Verb& v) { return v.Name == name; });
    // A name the table lacks gives no answers here; Checker::Plus reports it, so this function can
    // run on a faulty lesson.
    if (verb == plus.Verbs.end()) continue;
    const auto set = std::find_if(plus.EndingSets.begin(), plus.EndingSets.end(),
                                  [&](const EndingSet& e) { return e.Name == verb->Endings; });
    if (set == plus.EndingSets.end()) continue;
    for (int person = 1; person <= kDrillPersons; ++person) {
      // Stems holds entries by person number, and a person may have none; the lookup must not add
      // one.
      const auto stem = verb->Stems.find(person);
      std::string form = plus.Answer;
      // The search resumes after the inserted value, so a value that itself contains the key is
      // not replaced again and the loop ends.
      const auto put = [&](std::string_view key, const std::string& value) {
        for (std::size_t p = form.find(key); p != std::string::npos;
             p = form.find(key, p + value.size()))
          form.replace(p, key.size(), value);
      };
      // The order matters if a value holds a later key: a {stem} written inside the prefix would
      // still be filled by the next call, but a {prefix} inside a stem would stay as it is.
      put("{prefix}", f.Prefix);
      // A person without a stem of its own takes the verb's whole name as the stem.
      put("{stem}", stem == verb->Stems.end() ? verb->Name : stem->second);
      // Persons count from 1 and the endings from 0, so person 3 takes Endings[2].
      put("{ending}", set->Endings[static_cast<std::size_t>(person - 1)]);
      out.push_back(std::move(form));
    }
  }
  return out;
}

// The face of a layout's font: the views draw the sans serif families in
// Liberation Sans, the others in Liberation Serif.
Face FaceOf(const FontSpec& font) {
  Face face;
  face.Sans = font.Family == "MS Sans Serif" || font.Family == "Arial";
  face.Bold = font.Bold;
  face.Italic = font.Italic;
  face.Points = font.Size;
  return face;
}

// How a control of a window shows a text: a label wraps its words and has no
// margins; a text box has its inner margins and borders; a list's entry
// shares its line with the drop-down button.
BoxLook LookOf(const ControlLayout& c) {
  constexpr int kBorders = 60;      // two pixels on each side
  constexpr int kListButton = 330;  // the drop-down button, the frame and margins
  // The starting look is a label's: no margins, words wrapped. Other kinds of control change only
  // what differs.
  BoxLook look{FaceOf(c.Font), 0, true};
  if (c.Kind == ControlKind::TextBox) {
    // A bordered text box therefore loses kBoxMargin + 60 twips of its width to text, an
    // unbordered one only kBoxMargin.
    look.Margins = kBoxMargin + (c.Border ? kBorders : 0);
    look.MultiLine = c.MultiLine;
  } else if (c.Kind == ControlKind::ComboBox) {
    look.Margins = kListButton;
    look.MultiLine = false;
  }
  return look;
}

Rect RectOf(const TwipRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

// The person must be from 1 to 6, since the name is looked up without a range check: 3 gives "3
// (ő)".
std::string PersonName(int person) {
  static const char* kNames[] = {"én", "te", "ő", "mi", "ti", "ők"};
  return std::to_string(person) + " (" + kNames[person - 1] + ")";
}

// Holds a reference to the lesson, so the lesson must outlive the checker. The checks go on after
// a problem and only append to Problems, in the order they run, not in file order; CheckLesson
// sorts the list afterwards.
struct Checker {
  const Lesson& L;
  std::vector<Problem> Problems;

  // Once the list is full, further problems are dropped, so the order of the checks decides which
  // ones are kept in a very faulty lesson.
  void Error(Pos at, std::string text) {
    if (Full()) return;
    Problems.push_back({at.Line, at.Column, std::move(text)});
  }
  bool Full() const { return Problems.size() >= kMostProblems; }

  void Picture(Pos at, const std::string& name, std::string_view what) {
    if (!IsKnownPicture(name))
      Error(at, std::string(what) + " names the picture \"" + Quote(name) +
                    "\", which the program does not have");
  }

  void Texts() {
    if (L.Texts.Caption.empty()) Error(L.Texts.At, "the lesson has no caption");
  }

  void Basic() {
    for (const DrillTask& t : L.Basic.Tasks) {
      Picture(t.At, t.Picture, "the task");
      if (t.Front.empty() && t.Place.empty())
        Error(t.At, "the task has no words before or after its gap");
    }
  }

  void Plus() {
    const PlusRules& p = L.Plus;
    if (p.Length == 0) return;  // no Plus run: the section is absent
    for (std::size_t k = 0; k < p.PersonPictures.size(); ++k)
      Picture(p.At, p.PersonPictures[k], "the picture of person " + PersonName(int(k) + 1));
    // The answer pattern: text with {prefix}, {stem} and {ending}.
    for (std::size_t open = p.Answer.find('{'); open != std::string::npos;
         open = p.Answer.find('{', open + 1)) {
      // The next search starts just after this opening brace, not after the closing one, so an
      // inner brace is looked at too: "{a{stem}" first gives the name "{a{stem}", which is
      // reported, and then "{stem}", which is accepted.
      const std::size_t close = p.Answer.find('}', open);
      // A brace that is not closed takes the rest of the pattern as its name, which cannot match a
      // permitted one and so is reported.
      const std::string name = close == std::string::npos ? p.Answer.substr(open)
                                                          : p.Answer.substr(open, close - open + 1);
      if (name != "{prefix}" && name != "{stem}" && name != "{ending}")
        Error(p.At,
              "the Plus answer uses " + name + "; it may use only {prefix}, {stem} and {ending}");
    }
    // The set names must be complete before the verbs are looked at, because a verb may name any
    // of them and the frames below use the same set.
    std::set<std::string> sets;
    for (const EndingSet& e : p.EndingSets)
      if (!sets.insert(e.Name).second) Error(e.At, "a second ending set \"" + Quote(e.Name) + "\"");
    std::set<std::string> verbs;
    for (const Verb& v : p.Verbs) {
      if (!verbs.insert(v.Name).second)
        Error(v.At, "the verb \"" + Quote(v.Name) + "\" is listed twice");
      if (!sets.count(v.Endings))
        Error(v.At, "the verb \"" + Quote(v.Name) + "\" takes the endings \"" + Quote(v.Endings) +
                        "\", but no ending set has that name");
    }
    if (p.Frames.empty()) Error(p.At, "the Plus run has no frames to build its tasks from");
    for (const Frame& f : p.Frames) {
      if (f.Verbs.empty()) {
        Error(f.At, "the frame can never give a task: it takes no verb");
        // Without verbs there is nothing more to look up, and one problem is enough for the frame.
        continue;
      }
      for (const std::string& v : f.Verbs) {
        const auto verb = std::find_if(p.Verbs.begin(), p.Verbs.end(),
                                       [&](const Verb& e) { return e.Name == v; });
        // These are the two cases in which PlusAnswers skips a verb: it is not in the table, or
        // its ending set does not exist.
        if (verb == p.Verbs.end() || !sets.count(verb->Endings))
          Error(f.At, "the frame can never give a task with \"" + Quote(v) +
                          "\": the verb table cannot conjugate it");
      }
    }
  }

  void Questions() {
    const QuestionSet& q = L.Questions;
    // The signs matter only when there are questions, so a lesson without them may leave both
    // pictures unset.
    if (q.Items.empty()) return;
    Picture(q.At, q.Yes.Picture, "the yes sign");
    Picture(q.At, q.No.Picture, "the no sign");
  }

  // Returns the first class with the tag, or null when the lesson defines none. The pointer leads
  // into the lesson itself.
  const WordClass* Class(const std::string& tag) const {
    for (const WordClass& c : L.Classes)
      if (c.Tag == tag) return &c;
    return nullptr;
  }

  void Measure(Pos at, std::string_view what, std::string_view text, const Rect& place,
               const BoxLook& look) {
    if (Fits(text, place, look)) return;
    // The line count serves only the message, which mentions it when the box holds more than one
    // line.
    const int lines = LinesOf(place, look);
    Error(at, std::string(what) + " \"" + Quote(text) + "\" is longer than its box (" +
                  std::to_string(place.Width) + " twips wide" +
                  (lines > 1 ? ", " + std::to_string(lines) + " lines" : "") + ")");
  }

  void Box(Pos at, const std::string& text, const Rect& place, bool multiLine,
           std::string_view what) {
    if (place.Width == 0 && place.Height == 0) return;  // flowed
    std::string_view shown = text;
    // One line break at the end adds no visible words, so it must not make a text count as a line
    // too long.
    if (shown.ends_with("\r\n")) shown.remove_suffix(2);
    Measure(at, what, shown, place, {kStoryFace, kBoxMargin, multiLine});
  }

  // A text of the lesson as a window shows it, in its control `name`.
  void Shown(Pos at, std::string_view what, std::string_view text, const WindowLayout& w,
             std::string_view name) {
    // A blank text cannot overflow. Otherwise the first control with this name and a real size is
    // measured; if the layout has none, nothing is reported.
    if (TrimSpaces(text).empty()) return;
    // A place the lesson gives with no size is a problem of its own.
    for (const ControlLayout& c : w.Controls)
      if (c.Ref.Name == name && c.Place.Width > 0 && c.Place.Height > 0)
        return Measure(at, what, text, RectOf(c.Place), LookOf(c));
  }

  // The texts the main menu and the drill show in boxes of their own size.
  void Windows() {
    // The layout is built from this very lesson, so sizes the lesson changes are the ones its
    // texts are measured against.
    const WindowLayout menu = AlapWindow::MakeLayout(L);
    for (const AlapWindow::MenuLine& line : AlapWindow::MenuLines(L)) {
      const Pos at = L.Texts.Menu[line.Entry].At;
      const std::string part = line.Line == 0 ? "'s text" : "'s line" + std::to_string(line.Line);
      Shown(at.Line ? at : L.Texts.At, std::string(kMenuKeys[line.Entry]) + part, line.Text, menu,
            line.Name);
    }

    const WindowLayout drill = DrillWindow::MakeLayout(L);
    // The heading has three wordings for the ways an exercise can be reached, all shown in the
    // same label, so each one has to fit.
    const auto headings = [&](const Headings& h) {
      for (const std::string* t : {&h.Opened, &h.Switched, &h.FromMenu})
        Shown(h.At, "the heading", *t, drill, "Label2");
    };
    headings(L.Basic.Heading);
    headings(L.Questions.Heading);
    for (const DrillTask& t : L.Basic.Tasks) {
      Shown(t.At, "the task's hint", DrillWindow::HintCaption(t.Hint), drill, "Label3");
      Shown(t.At, "the task's front", t.Front, drill, "Text2");
      Shown(t.At, "the task's answer", t.Answer, drill, "Text1");
      // The place is measured with a space in front, which takes its share of the box's width.
      Shown(t.At, "the task's place", " " + t.Place, drill, "Text3");
    }
    if (L.Plus.Length > 0) {
      for (const Verb& v : L.Plus.Verbs)
        Shown(v.At, "the verb's hint", DrillWindow::HintCaption(v.Name), drill, "Label3");
      for (const Frame& f : L.Plus.Frames) {
        Shown(f.At, "the frame's front", f.Front, drill, "Text2");
        Shown(f.At, "the frame's place", f.Place, drill, "Text3");
        // One frame stands for many answers: with two verbs the table can conjugate, it gives 2 *
        // kDrillPersons forms, and each that is too long is a problem at the frame.
        for (const std::string& answer : PlusAnswers(L.Plus, f))
          Shown(f.At, "the frame's answer", answer, drill, "Text1");
      }
    }
    if (!L.Questions.Items.empty()) {
      Shown(L.Questions.At, "the yes opener", L.Questions.Yes.Opener, drill, "Text2");
      Shown(L.Questions.At, "the no opener", L.Questions.No.Opener, drill, "Text2");
    }
    for (const Question& q : L.Questions.Items) {
      Shown(q.At, "the question", q.Text, drill, "Label3");
      Shown(q.At, "the yes answer", q.Yes, drill, "Text1");
      Shown(q.At, "the no answer", q.No, drill, "Text1");
      Shown(q.At, "the question's ending", " " + q.Ending, drill, "Text3");
    }
  }

  // The word struct is needed because inside Checker the plain name Story means this method. Two
  // versions of the story are used below: given, as the file has it, and s, after the flow has
  // filled in places.
  void Story(const struct Story& given) {
    // Checked as the window would show it: flowed where places are not given.
    // The flow sizes each box it places to its text and says what does not
    // fit a row: only the boxes the file places are measured here.
    struct Story s = given;
    for (Problem& p : FlowStory(s)) Error({p.Line, p.Column}, std::move(p.Text));
    // Taken from given, because after the flow a piece in s may have a place the file did not set.
    // One nonzero side is enough to count as placed, in step with the test in Box.
    std::set<int> placedPieces;
    for (const Piece& p : given.Pieces)
      if (p.Place.Width != 0 || p.Place.Height != 0) placedPieces.insert(p.Index);
    const std::string name = "story " + std::to_string(s.Number);
    const int persons = static_cast<int>(s.Persons.size());
    if (persons != 3)
      Error(s.At, name + " has " + std::to_string(persons) +
                      " persons; the person list of a story holds three");
    for (std::size_t k = 0; k < s.Drawings.size(); ++k)
      Picture(s.At, s.Drawings[k], name + "'s drawing " + std::to_string(k));

    // The set serves three checks: repeated indexes, the subject and other pieces, and the pieces
    // named in the reading order.
    std::set<int> pieces;
    for (const Piece& p : s.Pieces)
      if (!pieces.insert(p.Index).second)
        Error(p.At, "a second piece " + std::to_string(p.Index) + " in " + name);
    if (!s.Pieces.empty() && !pieces.count(s.SubjectPiece))
      Error(s.At, name + "'s subject_piece " + std::to_string(s.SubjectPiece) + " is no piece");
    if (!s.Pieces.empty() && !pieces.count(s.OtherPiece))
      Error(s.At, name + "'s other_piece " + std::to_string(s.OtherPiece) + " is no piece");
    // Gaps count from 0, so in a story with three gaps a first_focus of 3 is reported and 2 is
    // accepted.
    if (s.FirstFocus >= static_cast<int>(s.Gaps.size()))
      Error(s.At, name + "'s first_focus " + std::to_string(s.FirstFocus) + " is no gap");

    for (std::size_t k = 0; k < s.Gaps.size(); ++k) {
      const Gap& g = s.Gaps[k];
      const std::string gap = "gap " + std::to_string(k);
      for (int person = 0; person < persons; ++person) {
        const std::size_t at = static_cast<std::size_t>(person);
        // A list of forms that is too short and an empty form count alike: in both cases the
        // learner's answer for that person would have nothing to match. The size is tested first,
        // so the index stays in range.
        if (at >= g.Forms.size() || g.Forms[at].empty())
          Error(g.At, gap + " has no form for person " + std::to_string(person) + " (\"" +
                          Quote(s.Persons[at].Label) + "\")");
      }
      if (g.Forms.size() > s.Persons.size())
        Error(g.At, gap + " has " + std::to_string(g.Forms.size()) + " forms for " +
                        std::to_string(persons) + " persons");
      if (!Class(g.Class))
        Error(g.At, gap + " is of the word class \"" + Quote(g.Class) +
                        "\", which the lesson does not "
                        "define");
      if (g.Drawing >= static_cast<int>(s.Drawings.size()))
        Error(g.At, gap + " shows drawing " + std::to_string(g.Drawing) + ", but " + name +
                        " has " + std::to_string(s.Drawings.size()) + " drawings");
      for (const Alternative& a : g.Alternatives)
        if (a.Person >= persons)
          Error(g.At, gap + " has an alternative for person " + std::to_string(a.Person) +
                          ", who is not in the story");
      // The place comes from given, so a gap the flow placed has zero size here and Box skips it.
      // This relies on the flow keeping the gaps in their order.
      const Rect& place = given.Gaps[k].Place;
      Box(g.At, g.Initial, place, true, gap + "'s text");
      Box(g.At, g.Base, place, true, gap + "'s base form");
      for (const std::string& form : g.Forms) Box(g.At, form, place, true, gap + "'s form");
    }

    for (const Piece& p : s.Pieces) {
      if (!placedPieces.count(p.Index)) continue;
      // The subject and other pieces can show a different text for each person, so all of these
      // have to fit the same box as the piece's own text.
      std::vector<std::string> texts{p.Text};
      for (const StoryPerson& person : s.Persons) {
        if (p.Index == s.SubjectPiece) texts.push_back(person.Subject);
        if (p.Index == s.OtherPiece) texts.push_back(person.Other);
      }
      for (const std::string& t : texts)
        Box(p.At, t, p.Place, p.MultiLine, "piece " + std::to_string(p.Index) + "'s text");
    }

    // Runs on the flowed story, so boxes placed by the flow are compared with those the file
    // places.
    Overlaps(s);

    const StoryControlPlaces places = StoryPlaces(s);
    // A small layout with just these two controls lets Shown measure the instruction and the
    // persons' labels as it does for a whole window.
    WindowLayout window;
    window.Controls = {StoryInstruction(places), StoryPersonList(places)};
    Shown(s.At, name + "'s instruction", s.Instruction, window, "Label2");
    for (const StoryPerson& p : s.Persons)
      Shown(s.At, name + "'s person", p.Label, window, "Combo1");

    for (const Rule& r : s.Rules) {
      if (r.Kind != "ending-hint") {
        Error(r.At, "the rule kind \"" + Quote(r.Kind) +
                        "\" is not one the program knows (it knows: "
                        "ending-hint)");
        // The checks below hold for an ending-hint only; for an unknown kind they would add
        // misleading problems.
        continue;
      }
      if (r.Gaps.empty()) Error(r.At, "the ending-hint rule names no gaps");
      for (int g : r.Gaps)
        if (g >= static_cast<int>(s.Gaps.size()))
          Error(r.At, "the ending-hint rule names gap " + std::to_string(g) + ", which " + name +
                          " does not have");
      if (r.Person >= persons)
        Error(r.At, "the ending-hint rule is for person " + std::to_string(r.Person) +
                        ", who is not in the story");
      if (r.Ending.empty()) Error(r.At, "the ending-hint rule has no ending");
      if (r.Message.empty()) Error(r.At, "the ending-hint rule has no message");
    }

    // The reading order: every gap once, every piece.
    if (s.Lines.empty()) {
      if (!s.Gaps.empty() || !s.Pieces.empty())
        Error(s.At, name + " has no \"lines\": the order its gaps and pieces are read in");
      // Stopping here leaves one problem for the story, instead of one more for each gap and piece
      // missing from the lines.
      return;
    }
    // Gaps are counted but pieces only noted, as a gap must stand exactly once while a piece may
    // be repeated.
    std::vector<int> gapSeen(s.Gaps.size(), 0);
    std::set<int> piecesSeen;
    for (const auto& line : s.Lines)
      for (const StoryElement& e : line) {
        // An element counts only if its index exists; a G5 in a story of four gaps falls through
        // to the error, and is not counted for any gap.
        if (e.Gap && e.Index < static_cast<int>(s.Gaps.size()))
          ++gapSeen[static_cast<std::size_t>(e.Index)];
        else if (!e.Gap && pieces.count(e.Index))
          piecesSeen.insert(e.Index);
        else
          Error(s.At, name + "'s lines name " + (e.Gap ? "G" : "P") + std::to_string(e.Index) +
                          ", which the story does not have");
      }
    // Both 0 and 2 or more are reported, with the count in the message.
    for (std::size_t k = 0; k < gapSeen.size(); ++k)
      if (gapSeen[k] != 1)
        Error(s.Gaps[k].At, "gap " + std::to_string(k) + " stands " + std::to_string(gapSeen[k]) +
                                " times in the story's lines; it should stand once");
    for (const Piece& p : s.Pieces)
      if (!piecesSeen.count(p.Index))
        Error(p.At, "piece " + std::to_string(p.Index) + " is not in the story's lines");
  }

  // Two pieces (or two gaps) lie on top of each other when they share at
  // least half of the smaller one; designed stories touch and overlap a little
  // at their edges, and a gap may cover a piece (it is drawn above it).
  void Overlaps(const struct Story& s) {
    struct Placed {
      Rect Place;
      Pos At;
      std::string Name;
      bool Gap;
    };
    // Gaps and pieces share one list, and the flag tells them apart so that only boxes of the same
    // kind are compared.
    std::vector<Placed> boxes;
    for (std::size_t k = 0; k < s.Gaps.size(); ++k)
      boxes.push_back({s.Gaps[k].Place, s.Gaps[k].At, "gap " + std::to_string(k), true});
    for (const Piece& p : s.Pieces)
      boxes.push_back({p.Place, p.At, "piece " + std::to_string(p.Index), false});
    // Twip sizes multiply to large numbers: 60000 by 40000 is 2400000000, more than a 32-bit int
    // holds, so the width is widened before the product.
    const auto area = [](const Rect& r) { return static_cast<long long>(r.Width) * r.Height; };
    // Both loops stop when the list is full, since comparing the remaining pairs could add
    // nothing.
    for (std::size_t a = 0; a < boxes.size() && !Full(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size() && !Full(); ++b) {
        if (boxes[a].Gap != boxes[b].Gap) continue;
        const Rect& p = boxes[a].Place;
        const Rect& q = boxes[b].Place;
        if (area(p) == 0 || area(q) == 0) continue;
        // The shared width runs from the further left edge to the nearer right edge. Two boxes 100
        // wide and 50 high in one row, at 0 and 60, share 40: 2 * 40 * 50 = 4000 is under 5000, so
        // they pass. At 0 and 50 they share 50, which gives 5000, and they are reported.
        const long long w = std::min(p.Left + p.Width, q.Left + q.Width) - std::max(p.Left, q.Left);
        const long long h = std::min(p.Top + p.Height, q.Top + q.Height) - std::max(p.Top, q.Top);
        // This must come before the product: two boxes apart in both directions have a negative w
        // and h, whose product would be positive.
        if (w <= 0 || h <= 0) continue;
        if (2 * w * h >= std::min(area(p), area(q))) {
          // The problem goes to the box further down in the file; when both stand on the same
          // line, to the one later in the list.
          const Placed& later = boxes[a].At.Line > boxes[b].At.Line ? boxes[a] : boxes[b];
          const Placed& other = &later == &boxes[a] ? boxes[b] : boxes[a];
          Error(later.At, later.Name + " lies on top of " + other.Name);
        }
      }
    }
  }

  void Classes() {
    std::set<std::string> tags;
    for (const WordClass& c : L.Classes) {
      if (!tags.insert(c.Tag).second) Error(c.At, "a second word class \"" + Quote(c.Tag) + "\"");
      // An empty open colour is not compared. The colours are compared as written apart from upper
      // and lower case, so two different spellings of one colour count as different.
      if (!c.Open.empty() && EqualColors(c.Open, c.Answered))
        Error(c.At, "the word class \"" + Quote(c.Tag) +
                        "\" has one colour for open and answered gaps: a learner could not "
                        "see a gap answered");
    }
    // Reported once, at the first class beyond the limit, however many follow; the size test makes
    // that index valid.
    if (L.Classes.size() > kMostClasses)
      Error(L.Classes[kMostClasses].At, "a lesson may have " + std::to_string(kMostClasses) +
                                            " word classes at most, and this is one more");
  }

  // The story window's design and the places the lesson gives it.
  void Window(const struct Story& s) {
    const std::string name = "story " + std::to_string(s.Number);
    // The branches exclude each other, so an unknown design gives one problem and its drawings are
    // not judged.
    const std::string_view design = DesignOf(s);
    if (design != kPicturesDesign && design != kPlainDesign)
      Error(s.At, "the design \"" + Quote(s.Design) + "\" is not one the program has (it has: " +
                      std::string(kPicturesDesign) + ", " + std::string(kPlainDesign) + ")");
    else if (design == kPicturesDesign && s.Drawings.empty())
      Error(s.At, name +
                      " has the design \"pictures\", which shows the story's drawings, but it "
                      "has none");
    else if (design == kPlainDesign && !s.Drawings.empty())
      Error(s.At, name + " has drawings, which the design \"plain\" does not show");

    const StoryWindowPlaces& w = s.Window;
    // A place may reach past the window's edge (the designs' do), but not
    // lie wholly outside it, where nothing of it shows.
    const std::string outside = " lies outside the window (" + std::to_string(kStoryWindowWidth) +
                                " by " + std::to_string(kStoryWindowHeight) + " twips)";
    // A missing size is reported before the position is looked at. Edges count as outside: a Left
    // equal to the window's width shows nothing.
    const auto inside = [&](const Rect& r, const std::string& what) {
      if (r.Width == 0 || r.Height == 0)
        Error(w.At, "the story window's " + what + " has no width or no height");
      else if (r.Left >= kStoryWindowWidth || r.Top >= kStoryWindowHeight)
        Error(w.At, "the story window's " + what + outside);
    };
    // These places are optional; only those the lesson gives are checked, and the design's own are
    // left alone.
    const std::pair<const std::optional<Rect>*, const char*> places[] = {
        {&w.Instruction, "instruction"},
        {&w.PersonLabel, "person_label"},
        {&w.Persons, "persons"},
        {&w.Next, "next"},
        {&w.GoTo, "go_to"}};
    for (const auto& [place, what] : places)
      if (*place) inside(**place, what);
    static const char* const kExercises[] = {"1", "2a", "2b", "3", "4"};
    // Bounded by both lists, so a button without a name here is not looked up past the end of the
    // names.
    for (std::size_t k = 0; k < w.Exercises.size() && k < std::size(kExercises); ++k)
      inside(w.Exercises[k], std::string("button of exercise ") + kExercises[k]);
    for (std::size_t k = 0; k < w.Frame.size(); ++k) {
      const FrameLine& l = w.Frame[k];
      // The nearer end decides: a line is outside only if both its ends are at or beyond the right
      // edge, or both at or beyond the bottom.
      if (std::min(l.X1, l.X2) >= kStoryWindowWidth || std::min(l.Y1, l.Y2) >= kStoryWindowHeight)
        Error(w.At, "the story window's frame line " + std::to_string(k + 1) + outside);
    }
  }

  static bool EqualColors(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because std::equal reads as many characters of b as a has.
    // The casts keep std::tolower from getting a negative value, which it does not define.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  }
};

}  // namespace

bool IsKnownPicture(std::string_view name) { return PictureNamed(name) != PictureId::None; }

// Gives a form such as "a.txt:12:5: warning: text"; an error has no word before its text.
std::string Describe(const std::string& file, const Problem& p) {
  return file + ":" + std::to_string(p.Line) + ":" + std::to_string(p.Column) + ": " +
         (p.Warning ? "warning: " : "") + p.Text;
}

// Call this after sorting, so that the note takes the position of the last problem listed and
// stands at the end.
void NoteTooMany(std::vector<Problem>& problems) {
  if (problems.size() < kMostProblems) return;
  const Problem& last = problems.back();
  // The new problem is built completely before the vector can grow, so reading from last here is
  // still valid.
  problems.push_back(
      {last.Line, last.Column,
       "there are more problems; these are the first " + std::to_string(kMostProblems) + " found",
       false});
}

// Expects a lesson that has been read. The whole-lesson checks run before the stories, and so come
// first when the number of problems reaches its limit.
std::vector<Problem> CheckLesson(const Lesson& lesson) {
  Checker c{lesson, {}};
  c.Texts();
  c.Windows();
  c.Classes();
  c.Basic();
  c.Plus();
  c.Questions();
  std::set<int> stories;
  for (const Story& s : lesson.Stories) {
    c.Story(s);
    c.Window(s);
    // A number outside 3 and 4 is not put in the set, so it gets this one problem even when it is
    // repeated.
    if (s.Number != 3 && s.Number != 4)
      c.Error(s.At, "a story is exercise 3 or 4, not " + std::to_string(s.Number));
    else if (!stories.insert(s.Number).second)
      c.Error(s.At, "a second story for exercise " + std::to_string(s.Number));
  }
  if (lesson.Basic.Tasks.empty() && lesson.Plus.Length == 0 && lesson.Questions.Items.empty() &&
      lesson.Stories.empty())
    c.Error(lesson.Texts.At, "the lesson has no exercise: no tasks, questions or stories");
  SortProblems(c.Problems);
  NoteTooMany(c.Problems);
  // The move is needed to avoid a copy: a member of a local object is not moved on return by
  // itself.
  return std::move(c.Problems);
}

// The result holds a lesson only if it was read and has no error; warnings alone do not hold it
// back. If reading fails, the reader's own problems are returned unchanged.
ReadResult LoadLesson(std::string_view text) {
  ReadResult result = ReadLesson(text);
  if (!result.Loaded) return result;
  std::vector<Problem> problems = CheckLesson(*result.Loaded);
  if (std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return !p.Warning; }))
    result.Loaded.reset();
  // From here on the caller sees the list made by CheckLesson in place of the reader's.
  result.Problems = std::move(problems);
  return result;
}

// On failure the result is empty and why gets words meant to follow the file's name; on success
// why is not touched.
std::optional<std::string> ReadLessonText(const std::string& path, std::string& why) {
  // Binary mode keeps the line ends as they are in the file and makes the size a count of its real
  // bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return std::nullopt;
  }
  // Read at most one byte more than a lesson may have: a device or a huge
  // file is refused, not read to its end.
  std::string text(kLargestLessonFile + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case; only bad
  // means a true read error.
  if (in.bad()) {
    why = "cannot be read";
    return std::nullopt;
  }
  // Cuts the buffer to the bytes really read. An empty file gives an empty text, not a failure.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kLargestLessonFile) {
    why = "is larger than a lesson file may be (" + std::to_string(kLargestLessonFile / 1024) +
          " KiB)";
    return std::nullopt;
  }
  return text;
}

namespace {

// The words of a text: runs of letters (and hyphens within them).
void AddWords(std::string_view text, Pos at, std::vector<LessonWord>& out,
              std::set<std::string>& seen) {
  // Digits belong to a run so that a mixed word such as "3rd" is dropped whole later, instead of
  // leaving "rd". Bytes from 0x80 up keep a UTF-8 letter such as ő in one piece.
  const auto letter = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c >= 0x80 || ch == '-';
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (!letter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && letter(text[end])) ++end;
    // Hyphens at the ends are cut and inner ones stay: "-ban" becomes "ban". A dash standing alone
    // becomes empty and is dropped below.
    std::string word(text.substr(i, end - i));
    while (!word.empty() && word.back() == '-') word.pop_back();
    while (!word.empty() && word.front() == '-') word.erase(word.begin());
    const bool digit = word.find_first_of("0123456789") != std::string::npos;
    // The set is shared between calls, so a word is listed once, at the place where it was first
    // met. Case counts: "Te" and "te" are two words.
    if (!word.empty() && !digit && seen.insert(word).second) out.push_back({word, at});
    i = end;
  }
}

}  // namespace

// The order of the loops decides which position a repeated word gets: drill tasks first, then the
// Plus frames, the questions and the stories.
std::vector<LessonWord> LessonWords(const Lesson& l) {
  std::vector<LessonWord> out;
  std::set<std::string> seen;
  const auto add = [&](std::string_view text, Pos at) { AddWords(text, at, out, seen); };
  for (const DrillTask& t : l.Basic.Tasks) {
    add(t.Front, t.At);
    add(t.Answer, t.At);
    add(t.Place, t.At);
    add(t.Hint, t.At);
  }
  for (const Frame& f : l.Plus.Frames) {
    add(f.Front, f.At);
    add(f.Place, f.At);
    // The Plus answers are not written in the lesson, so the words are taken from the built forms
    // and placed at their frame.
    for (const std::string& form : PlusAnswers(l.Plus, f)) add(form, f.At);
  }
  for (const Question& q : l.Questions.Items) {
    add(q.Text, q.At);
    add(q.Yes, q.At);
    add(q.No, q.At);
    add(q.Ending, q.At);
  }
  add(l.Questions.Yes.Opener, l.Questions.At);
  add(l.Questions.No.Opener, l.Questions.At);
  for (const Story& s : l.Stories) {
    for (const StoryPerson& p : s.Persons) {
      add(p.Label, s.At);
      add(p.Subject, s.At);
      add(p.Other, s.At);
    }
    for (const Piece& p : s.Pieces) add(p.Text, p.At);
    for (const Gap& g : s.Gaps) {
      // Of a gap only the forms and alternatives are gathered, not its base form or starting text.
      for (const std::string& form : g.Forms) add(form, g.At);
      for (const Alternative& a : g.Alternatives) add(a.Text, g.At);
    }
  }
  return out;
}

// Returns 1 if the file cannot be read or has an error, and 0 otherwise, also when there are only
// warnings.
int CheckLessonFile(const std::string& path, std::ostream& out, const ExtraCheck& extra) {
  std::string why;
  const std::optional<std::string> text = ReadLessonText(path, why);
  if (!text) {
    out << path << ": " << why << "\n";
    return 1;
  }
  // The extra checks run on every lesson that reads, errors or not.
  const ReadResult read = ReadLesson(*text);
  // This list stays in use only when the text gave no lesson; otherwise CheckLesson's list
  // replaces it.
  std::vector<Problem> problems = read.Problems;
  if (read.Loaded) {
    problems = CheckLesson(*read.Loaded);
    if (extra)
      for (Problem& p : extra(*read.Loaded)) problems.push_back(std::move(p));
    // The extra problems were added at the end, so the list has to be sorted again to print in
    // file order.
    SortProblems(problems);
  }
  for (const Problem& p : problems) out << Describe(path, p) << "\n";
  if (problems.empty()) out << path << ": no problems found\n";
  const bool errors =
      std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return !p.Warning; });
  return errors ? 1 : 0;
}

// Gives a lesson that is ready to use, or nothing after writing the reasons to out. Unlike
// CheckLessonFile it writes nothing on success, so warnings are not shown.
std::optional<Lesson> OpenLessonFile(const std::string& path, std::ostream& out) {
  std::string why;
  const std::optional<std::string> text = ReadLessonText(path, why);
  if (!text) {
    out << path << ": " << why << "\n";
    return std::nullopt;
  }
  ReadResult read = LoadLesson(*text);
  if (read.Loaded) return std::move(read.Loaded);
  for (const Problem& p : read.Problems) out << Describe(path, p) << "\n";
  return std::nullopt;
}

}  // namespace zelmo::lesson
