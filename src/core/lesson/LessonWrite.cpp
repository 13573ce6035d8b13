/*
 * Turns a Lesson held in memory into the text of a TOML lesson file, gathered in one string stream
 * and returned as a string. WriteLesson puts out the top-level format and the lesson table, then
 * the word classes and the exercise sections the lesson has, and hands each story to WriteStory.
 * Small records become one-line inline tables built with Fields, and the lesson's own texts go
 * through Quoted on the way. Many values are left out when they equal a default, so the text loads
 * back as the same lesson only if its reader fills in those same defaults.
 */
#include <sstream>

#include "LessonFile.hpp"

namespace zelmo::lesson {
namespace {

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string Quoted(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters below; as unsigned they fall through, so UTF-8 text is copied byte for byte.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

// Takes any container of strings that a range-for can walk; an empty one gives "[]".
std::string TextList(const auto& texts) {
  std::string out = "[";
  bool first = true;
  for (const std::string& t : texts) {
    out += (first ? "" : ", ") + Quoted(t);
    first = false;
  }
  return out + "]";
}

std::string PlaceOf(const Rect& r) {
  return "[" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " +
         std::to_string(r.Width) + ", " + std::to_string(r.Height) + "]";
}

// Inline-table fields, "key = value" joined by commas.
class Fields {
 public:
  // The value must already be valid TOML, since it is pasted in unchanged: plain strings go
  // through Text, while lists, places and nested tables come here ready made. The key is written
  // bare.
  Fields& Add(std::string_view key, const std::string& value) {
    out_ += (out_.empty() ? "" : ", ") + std::string(key) + " = " + value;
    return *this;
  }
  Fields& Text(std::string_view key, const std::string& value) { return Add(key, Quoted(value)); }
  // An empty value adds nothing, not even a comma, and the chain of calls goes on.
  Fields& TextIf(std::string_view key, const std::string& value) {
    return value.empty() ? *this : Text(key, value);
  }
  Fields& Number(std::string_view key, int value) { return Add(key, std::to_string(value)); }
  Fields& Flag(std::string_view key, bool value) { return Add(key, value ? "true" : "false"); }
  std::string Table() const { return "{ " + out_ + " }"; }
  bool Empty() const { return out_.empty(); }

 private:
  std::string out_;
};

// The heading line is written even when all three texts are empty; it then holds an empty inline
// table.
void WriteHeadings(std::ostream& o, const Headings& h) {
  Fields f;
  f.TextIf("opened", h.Opened).TextIf("switched", h.Switched).TextIf("from_menu", h.FromMenu);
  o << "heading = " << f.Table() << "\n";
}

std::string_view AlignName(Align a) {
  switch (a) {
    case Align::Left: return "left";
    case Align::Right: return "right";
    default: return "center";
  }
}

// Gaps and pieces become G or P with their index, in reading order: piece 3, gap 0, piece 4 gives
// "P3 G0 P4". An empty line gives an empty string.
std::string LineText(const std::vector<StoryElement>& line) {
  std::string out;
  for (const StoryElement& e : line)
    out += (out.empty() ? "" : " ") + std::string(e.Gap ? "G" : "P") + std::to_string(e.Index);
  return out;
}

// The places the story moves in its window's design, if any.
void WriteWindow(std::ostream& o, const StoryWindowPlaces& w) {
  Fields f;
  // Pointers keep the optional rectangles from being copied; the order here is the order of the
  // keys in the output.
  const std::pair<const char*, const std::optional<Rect>*> places[] = {
      {"instruction", &w.Instruction},
      {"person_label", &w.PersonLabel},
      {"persons", &w.Persons},
      {"next", &w.Next},
      {"go_to", &w.GoTo}};
  for (const auto& [key, place] : places)
    if (*place) f.Add(key, PlaceOf(**place));
  if (!w.Exercises.empty()) {
    std::string list;
    for (const Rect& r : w.Exercises) list += (list.empty() ? "" : ", ") + PlaceOf(r);
    f.Add("exercises", "[" + list + "]");
  }
  // PlaceOf is borrowed for its four-number form only: a frame line's numbers are its two end
  // points, X1, Y1, X2, Y2, not a width and height.
  if (!w.Frame.empty()) {
    std::string list;
    for (const FrameLine& l : w.Frame)
      list += (list.empty() ? "" : ", ") + PlaceOf({l.X1, l.Y1, l.X2, l.Y2});
    f.Add("frame", "[" + list + "]");
  }
  if (!f.Empty()) o << "window = " << f.Table() << "\n";
}

// Everything after the [[stories]] header belongs to this story until the next header, so the
// window and the lists are written as plain keys and no other header may come between them.
void WriteStory(std::ostream& o, const Story& s) {
  o << "\n[[stories]]\n";
  o << "number = " << s.Number << "\n";
  o << "title = " << Quoted(s.Title) << "\n";
  o << "instruction = " << Quoted(s.Instruction) << "\n";
  o << "subject_piece = " << s.SubjectPiece << "\n";
  o << "other_piece = " << s.OtherPiece << "\n";
  o << "first_focus = " << s.FirstFocus << "\n";
  o << "drawings = " << TextList(s.Drawings) << "\n";
  if (!s.Design.empty()) o << "design = " << Quoted(s.Design) << "\n";
  WriteWindow(o, s.Window);
  // TOML allows a comma after an array's last item, so each row can end in one without a check for
  // the last.
  o << "persons = [\n";
  for (const StoryPerson& p : s.Persons)
    o << "  "
      << Fields().Text("label", p.Label).Text("subject", p.Subject).Text("other", p.Other).Table()
      << ",\n";
  o << "]\n";
  o << "gaps = [\n";
  // The loop counts because the position is also the gap's number: story lines and rules refer to
  // gaps by it, and the comment ending each row shows it.
  for (std::size_t k = 0; k < s.Gaps.size(); ++k) {
    const Gap& g = s.Gaps[k];
    Fields f;
    f.Text("base", g.Base).Text("class", g.Class).Add("forms", TextList(g.Forms));
    if (g.Initial != g.Base) f.Text("initial", g.Initial);
    f.Add("place", PlaceOf(g.Place));
    if (g.Drawing >= 0) f.Number("drawing", g.Drawing);
    if (g.Font != Gap{}.Font) f.Text("font", g.Font);
    if (!g.Alternatives.empty()) {
      // The opening bracket already makes the length 1, so a longer string means an item is there
      // and a comma is due. The rules' gap list below works the same way.
      std::string alts = "[";
      for (const Alternative& a : g.Alternatives)
        alts += (alts.size() > 1 ? ", " : "") +
                Fields().Number("person", a.Person).Text("text", a.Text).Table();
      f.Add("alternatives", alts + "]");
    }
    o << "  " << f.Table() << ",  # " << k << "\n";
  }
  o << "]\n";
  o << "pieces = [\n";
  for (const Piece& p : s.Pieces) {
    Fields f;
    // Unlike gaps, pieces carry an explicit index, because story lines name them by that number
    // and not by their position.
    f.Number("index", p.Index).Text("text", p.Text);
    if (p.Break) f.Flag("break", true);
    f.Add("place", PlaceOf(p.Place));
    if (p.Alignment != Align::Center) f.Text("align", std::string(AlignName(p.Alignment)));
    if (!p.MultiLine) f.Flag("multi_line", false);
    if (!p.Locked) f.Flag("locked", false);
    if (p.Font != Piece{}.Font) f.Text("font", p.Font);
    o << "  " << f.Table() << ",\n";
  }
  o << "]\n";
  o << "rules = [\n";
  for (const Rule& r : s.Rules) {
    std::string gaps = "[";
    for (int g : r.Gaps) gaps += (gaps.size() > 1 ? ", " : "") + std::to_string(g);
    o << "  "
      << Fields()
             .Text("kind", r.Kind)
             .Add("gaps", gaps + "]")
             .Number("person", r.Person)
             .Text("ending", r.Ending)
             .Text("message", r.Message)
             .Table()
      << ",\n";
  }
  o << "]\n";
  o << "lines = [\n";
  for (const auto& line : s.Lines) o << "  " << Quoted(LineText(line)) << ",\n";
  o << "]\n";
}

}  // namespace

std::string WriteLesson(const Lesson& l) {
  std::ostringstream o;
  o << "# A Zelmo lesson (docs/lessons.md describes every field).\n";
  // This must come before the first table header; after one, TOML would take the key as part of
  // that table.
  o << "format = " << l.Format << "\n";

  o << "\n[lesson]\n";
  o << "number = " << l.Texts.Number << "\n";
  o << "caption = " << Quoted(l.Texts.Caption) << "\n";
  o << "how_to_drill = " << Quoted(l.Texts.HowToDrill) << "\n";
  o << "how_to_story = " << Quoted(l.Texts.HowToStory) << "\n";
  // Menu entries pair with kMenuKeys by position, so the two must keep the same order. An entry
  // equal to a default-made one is skipped.
  for (std::size_t k = 0; k < kMenuKeys.size(); ++k) {
    const MenuEntry& m = l.Texts.Menu[k];
    if (m == MenuEntry{}) continue;
    o << kMenuKeys[k] << " = { line1 = " << Quoted(m.Line1) << ", line2 = " << Quoted(m.Line2)
      << ", name = " << Quoted(m.Name) << " }\n";
  }

  for (const WordClass& c : l.Classes) {
    o << "\n[[classes]]\n";
    o << "tag = " << Quoted(c.Tag) << "\nname = " << Quoted(c.Name) << "\nopen = " << Quoted(c.Open)
      << "\nanswered = " << Quoted(c.Answered) << "\n";
  }

  // A section the lesson does not have is left out: its exercise is not offered.
  if (l.Basic != BasicTasks{}) {
    // One value differing from the default, even just a heading, is enough to write the whole
    // section.
    o << "\n[basic]\n";
    WriteHeadings(o, l.Basic.Heading);
    o << "tasks = [\n";
    for (const DrillTask& t : l.Basic.Tasks)
      o << "  "
        << Fields()
               .Text("front", t.Front)
               .Text("answer", t.Answer)
               .Text("place", t.Place)
               .Number("person", t.Person)
               .Text("picture", t.Picture)
               .Text("hint", t.Hint)
               .Table()
        << ",\n";
    o << "]\n";
  }

  // Here the length alone decides: at zero the section is dropped, whatever its verbs or frames
  // hold.
  if (l.Plus.Length > 0) {
    o << "\n[plus]\n";
    o << "length = " << l.Plus.Length << "\n";
    o << "answer = " << Quoted(l.Plus.Answer) << "\n";
    o << "person_pictures = " << TextList(l.Plus.PersonPictures) << "\n";
    o << "endings = [\n";
    for (const EndingSet& e : l.Plus.EndingSets)
      o << "  " << Fields().Text("name", e.Name).Add("endings", TextList(e.Endings)).Table()
        << ",\n";
    o << "]\n";
    o << "verbs = [\n";
    for (const Verb& v : l.Plus.Verbs) {
      Fields f;
      f.Text("verb", v.Name).Text("endings", v.Endings);
      if (!v.Stems.empty()) {
        Fields stems;
        // The person's number itself is the key, as in { 1 = "abc" }, since TOML allows bare keys
        // made of digits.
        for (const auto& [person, stem] : v.Stems) stems.Text(std::to_string(person), stem);
        f.Add("stems", stems.Table());
      }
      o << "  " << f.Table() << ",\n";
    }
    o << "]\n";
    o << "frames = [\n";
    for (std::size_t k = 0; k < l.Plus.Frames.size(); ++k) {
      const Frame& fr = l.Plus.Frames[k];
      Fields f;
      f.TextIf("front", fr.Front).TextIf("place", fr.Place).Text("prefix", fr.Prefix);
      f.Add("verbs", TextList(fr.Verbs));
      o << "  " << f.Table() << ",  # " << k << "\n";
    }
    o << "]\n";
  }

  if (l.Questions != QuestionSet{}) {
    o << "\n[questions]\n";
    WriteHeadings(o, l.Questions.Heading);
    o << "yes = "
      << Fields()
             .Text("opener", l.Questions.Yes.Opener)
             .Text("picture", l.Questions.Yes.Picture)
             .Table()
      << "\n";
    o << "no = "
      << Fields()
             .Text("opener", l.Questions.No.Opener)
             .Text("picture", l.Questions.No.Picture)
             .Table()
      << "\n";
    o << "items = [\n";
    for (const Question& q : l.Questions.Items)
      o << "  "
        << Fields()
               .Text("text", q.Text)
               .Text("yes", q.Yes)
               .Text("no", q.No)
               .Text("ending", q.Ending)
               .Table()
        << ",\n";
    o << "]\n";
  }

  for (const Story& s : l.Stories) WriteStory(o, s);
  return o.str();
}

}  // namespace zelmo::lesson
