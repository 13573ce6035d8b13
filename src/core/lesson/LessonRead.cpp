// The lesson file's reader: TOML through toml++, header-only and without
// exceptions, so that a bad file is a parse result and never a throw.
#define TOML_HEADER_ONLY 1
// These switches must stand before the include, as toml++ reads them while it is included. With
// exceptions off, toml::parse gives a result that has to be tested before its table is used.
#define TOML_EXCEPTIONS 0
// Leaves out the parts of toml++ that print TOML and other formats; this reader only parses.
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>

#include "LessonFile.hpp"

namespace zelmo::lesson {
namespace {

// Lists longer than this are refused: no lesson needs them, and a reader
// that takes any length can be made to run out of memory.
constexpr std::size_t kMostItems = 2000;
// Bounds places and line ends alike. A left edge plus a width is then at most 2,000,000, well
// inside an int. It is 64 bits wide so that it compares with TOML's integers before they are
// narrowed.
constexpr std::int64_t kLargestPlace = 1'000'000;  // twips

// Lines and columns count from 1, as toml++ gives them.
Pos PosOf(const toml::source_region& region) {
  return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}
Pos PosOf(const toml::node& node) { return PosOf(node.source()); }

// Where `key` of `table` is written: problems of a value are shown at its key.
Pos KeyPos(const toml::table& table, std::string_view key) {
  // Falls back to the table's own place when the key is absent, so the result can be used without
  // a test first.
  const auto it = table.find(key);
  return it == table.end() ? PosOf(table) : PosOf(it->first.source());
}

// The phrases are made to follow "should be ..., not" in a message. The default takes in TOML's
// separate date, time and date-time kinds.
std::string_view KindName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "a list";
    case toml::node_type::string: return "a text";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::floating_point: return "a number with a fraction";
    case toml::node_type::boolean: return "true or false";
    default: return "a date or time";
  }
}

// Gathers problems while it fills the lesson, instead of stopping at the first. A helper that
// finds a bad value notes it and leaves the target as it was, so a half-filled lesson can exist in
// here; the free function ReadLesson drops it when Problems is not empty.
class Reader {
 public:
  std::vector<Problem> Problems;

  // Problems noted here are errors and not warnings, so a single one keeps the lesson from
  // loading. The limit applies in the order they are found, before the sorting, so those kept need
  // not be the first in the file.
  void Error(Pos at, std::string text) {
    if (Problems.size() >= kMostProblems) return;
    Problems.push_back({at.Line, at.Column, std::move(text), false});
  }

  // The keys of `table` must be among `known`.
  void OnlyKeys(const toml::table& table, std::string_view where,
                std::initializer_list<std::string_view> known) {
    // An unknown key is refused and not passed over; otherwise a misspelt optional key would
    // quietly leave its default in place.
    for (auto&& [key, value] : table) {
      if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
      std::string list;
      for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      Error(PosOf(key.source()), "\"" + std::string(key.str()) + "\" is not a key of " +
                                     std::string(where) + " (it has: " + list + ")");
    }
  }

  // A missing key has no place of its own, so the problem is shown at `at`, the entry that lacks
  // it. The kind of a value that is present is left to the caller.
  const toml::node* Need(const toml::table& table, std::string_view key, std::string_view where,
                         Pos at) {
    const toml::node* node = table.get(key);
    if (!node) Error(at, std::string(where) + " has no \"" + std::string(key) + "\"");
    return node;
  }

  void WrongKind(const toml::node& node, std::string_view key, std::string_view wanted, Pos at) {
    Error(at, "\"" + std::string(key) + "\" should be " + std::string(wanted) + ", not " +
                  std::string(KindName(node)));
  }
  void WrongKind(const toml::node& node, std::string_view key, std::string_view wanted) {
    WrongKind(node, key, wanted, PosOf(node));
  }
  // An entry of a list has no key, so the message names the list and points at the entry itself.
  void WrongEntry(const toml::node& node, std::string_view list, std::string_view wanted) {
    Error(PosOf(node), "an entry of \"" + std::string(list) + "\" should be " +
                           std::string(wanted) + ", not " + std::string(KindName(node)));
  }
  void WrongKind(const toml::table& t, const toml::node& node, std::string_view key,
                 std::string_view wanted) {
    WrongKind(node, key, wanted, KeyPos(t, key));
  }

  // Optional values: the member keeps its default when the key is absent.
  void Text(const toml::table& t, std::string_view key, std::string& out) {
    const toml::node* n = t.get(key);
    if (!n) return;
    // A value of another kind leaves `out` untouched, so a default the caller has put there
    // survives. The gaps' initial text and the pieces' alignment are read this way.
    if (const auto* s = n->as_string())
      out = s->get();
    else
      WrongKind(t, *n, key, "a text");
  }
  void Number(const toml::table& t, std::string_view key, int& out, std::int64_t low,
              std::int64_t high) {
    const toml::node* n = t.get(key);
    if (!n) return;
    const auto* i = n->as_integer();
    // TOML keeps whole numbers and fractions apart, so 3.0 is refused here although its value is
    // whole.
    if (!i) return WrongKind(t, *n, key, "a whole number");
    // Both ends belong to the range. The test is made on the 64-bit value: 4294967297 cut down to
    // 32 bits would be 1 and could pass for a proper number.
    if (i->get() < low || i->get() > high)
      return Error(KeyPos(t, key), "\"" + std::string(key) + "\" should be from " +
                                       std::to_string(low) + " to " + std::to_string(high) +
                                       ", not " + std::to_string(i->get()));
    out = static_cast<int>(i->get());
  }
  void Flag(const toml::table& t, std::string_view key, bool& out) {
    const toml::node* n = t.get(key);
    if (!n) return;
    if (const auto* b = n->as_boolean())
      out = b->get();
    else
      WrongKind(t, *n, key, "true or false");
  }

  // Required values: a missing key is a problem.
  void NeedText(const toml::table& t, std::string_view key, std::string_view where, Pos at,
                std::string& out) {
    // Only the key has to be there; an empty text passes. A value of the wrong kind is noted once,
    // by Text.
    if (Need(t, key, where, at)) Text(t, key, out);
  }
  void NeedNumber(const toml::table& t, std::string_view key, std::string_view where, Pos at,
                  int& out, std::int64_t low, std::int64_t high) {
    if (Need(t, key, where, at)) Number(t, key, out, low, high);
  }

  // Null stands for an absent list and for a refused one; just the second leaves a problem.
  // Callers that need the list must note its absence themselves.
  const toml::array* List(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (!n) return nullptr;
    const auto* a = n->as_array();
    if (!a) {
      WrongKind(t, *n, key, "a list");
      return nullptr;
    }
    // Tables written under repeated headers such as [[stories]] arrive as a list too, so the limit
    // holds for them. It counts one list at a time, not the lists inside its entries.
    if (a->size() > kMostItems) {
      Error(PosOf(*n), "\"" + std::string(key) + "\" has " + std::to_string(a->size()) +
                           " entries; a lesson may have at most " + std::to_string(kMostItems));
      return nullptr;
    }
    return a;
  }

  // Entries of another kind are noted and left out, so the result can be shorter than the list. A
  // list of six with one number among its texts gives five, and a caller that wants six then adds
  // a problem of its own.
  std::vector<std::string> Texts(const toml::table& t, std::string_view key) {
    std::vector<std::string> out;
    if (const toml::array* a = List(t, key)) {
      for (const toml::node& n : *a) {
        if (const auto* s = n.as_string())
          out.push_back(s->get());
        else
          WrongEntry(n, key, "a text");
      }
    }
    return out;
  }

  // Each entry of a list of tables, given to `read` with its place.
  void Tables(const toml::table& t, std::string_view key,
              const std::function<void(const toml::table&, Pos)>& read) {
    // `read` gets the entries in the order of the file, and the callers append in that order; the
    // default index of a story's piece depends on it.
    if (const toml::array* a = List(t, key)) {
      for (const toml::node& n : *a) {
        if (const auto* entry = n.as_table())
          read(*entry, PosOf(n));
        else
          WrongEntry(n, key, "a table");
      }
    }
  }

  // Null for an absent key and for a value of another kind, of which just the second is noted
  // here.
  const toml::table* Table(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (!n) return nullptr;
    if (const auto* table = n->as_table()) return table;
    WrongKind(t, *n, key, "a table");
    return nullptr;
  }

  void Place(const toml::table& t, std::string_view where, Pos at, Rect& out, bool required) {
    const toml::node* n = t.get("place");
    if (!n) {
      if (required) Error(at, std::string(where) + " has no \"place\"");
      return;
    }
    // A faulty place is noted by Four and leaves `out` as it was, so a rectangle is not half
    // filled.
    if (const auto v = Four(*n, "place", "left, top, width, height")) out = PlaceOf(*v);
  }

  // The four whole numbers of a place or a line; nothing (and the problem
  // said) for anything else.
  std::optional<std::array<int, 4>> Four(const toml::node& n, std::string_view key,
                                         std::string_view names) {
    const auto* a = n.as_array();
    // A wrong number of entries is shown at the whole list, a wrong entry at that entry. The first
    // wrong entry ends the reading, so one place gives at most one problem.
    if (!a || a->size() != 4) {
      Error(PosOf(n),
            "\"" + std::string(key) + "\" should be four whole numbers: " + std::string(names));
      return std::nullopt;
    }
    std::array<int, 4> values{};
    for (std::size_t k = 0; k < 4; ++k) {
      const auto* i = (*a)[k].as_integer();
      // Negative numbers are refused here, so neither a width nor a height can be below zero.
      if (!i || i->get() < 0 || i->get() > kLargestPlace) {
        Error(PosOf((*a)[k]), "\"" + std::string(key) +
                                  "\" should be four whole numbers from 0 to " +
                                  std::to_string(kLargestPlace));
        return std::nullopt;
      }
      values[k] = static_cast<int>(i->get());
    }
    return values;
  }
  // The numbers are handed over by position, so the order left, top, width, height used in files
  // and messages must stay that of Rect.
  static Rect PlaceOf(const std::array<int, 4>& v) { return {v[0], v[1], v[2], v[3]}; }

  // The story window's places the lesson gives (StoryWindowPlaces).
  void ReadWindow(const toml::table& story, StoryWindowPlaces& out) {
    const toml::table* w = Table(story, "window");
    if (!w) return;
    out.At = KeyPos(story, "window");
    OnlyKeys(*w, "a story window",
             {"instruction", "person_label", "persons", "next", "go_to", "exercises", "frame"});
    // The places are optional, so one that is absent stays empty and can be told from a place of
    // four zeros. Each key is paired with the member it fills, and a new place needs its key in
    // the OnlyKeys list above as well.
    const std::pair<const char*, std::optional<Rect>*> places[] = {
        {"instruction", &out.Instruction},
        {"person_label", &out.PersonLabel},
        {"persons", &out.Persons},
        {"next", &out.Next},
        {"go_to", &out.GoTo}};
    constexpr std::string_view kRect = "left, top, width, height";
    for (const auto& [key, place] : places)
      if (const toml::node* n = w->get(key))
        if (const auto v = Four(*n, key, kRect)) *place = PlaceOf(*v);
    if (const toml::array* list = List(*w, "exercises")) {
      for (const toml::node& n : *list)
        if (const auto v = Four(n, "exercises", kRect)) out.Exercises.push_back(PlaceOf(*v));
      // Counts the entries of the list and not the places read, so a faulty entry among five
      // brings just its own problem. An empty list is refused too, while leaving the key out is
      // allowed.
      if (list->size() != 5)
        Error(PosOf(*list),
              "\"exercises\" should be five places: the buttons of exercises 1, "
              "2a, 2b, 3 and 4");
    }
    // Unlike the exercises, the frame may have a varying number of lines. Its four numbers are two
    // points, not a corner and a size.
    if (const toml::array* list = List(*w, "frame")) {
      for (const toml::node& n : *list)
        if (const auto v = Four(n, "frame", "the two ends, x1, y1, x2, y2"))
          out.Frame.push_back({(*v)[0], (*v)[1], (*v)[2], (*v)[3]});
    }
  }

  // Used for both [basic] and [questions]. The heading and its three texts are optional.
  void ReadHeadings(const toml::table& t, Headings& out) {
    const toml::table* h = Table(t, "heading");
    if (!h) return;
    out.At = KeyPos(t, "heading");
    OnlyKeys(*h, "a heading", {"opened", "switched", "from_menu"});
    Text(*h, "opened", out.Opened);
    Text(*h, "switched", out.Switched);
    Text(*h, "from_menu", out.FromMenu);
  }

  void ReadTexts(const toml::table& root, LessonTexts& out) {
    const toml::table* t = Table(root, "lesson");
    if (!t) {
      // There is no table to point at, so the problem goes to the start of the file.
      Error({1, 1}, "the file has no [lesson] table (its number, caption and How-to texts)");
      return;
    }
    out.At = PosOf(*t);
    OnlyKeys(*t, "[lesson]",
             {"number", "caption", "how_to_drill", "how_to_story", kMenuKeys[0], kMenuKeys[1],
              kMenuKeys[2], kMenuKeys[3]});
    NeedNumber(*t, "number", "[lesson]", out.At, out.Number, 1, 9999);
    NeedText(*t, "caption", "[lesson]", out.At, out.Caption);
    Text(*t, "how_to_drill", out.HowToDrill);
    Text(*t, "how_to_story", out.HowToStory);
    // The position of a key in kMenuKeys is also its entry's position in Menu. The OnlyKeys list
    // above names four of these keys one by one, so a further key has to be added there or it is
    // refused as unknown.
    for (std::size_t k = 0; k < kMenuKeys.size(); ++k) {
      const toml::table* m = Table(*t, kMenuKeys[k]);
      if (!m) continue;
      out.Menu[k].At = KeyPos(*t, kMenuKeys[k]);
      OnlyKeys(*m, "a menu entry", {"line1", "line2", "name"});
      Text(*m, "line1", out.Menu[k].Line1);
      Text(*m, "line2", out.Menu[k].Line2);
      Text(*m, "name", out.Menu[k].Name);
    }
  }

  void ReadBasic(const toml::table& root, BasicTasks& out) {
    const toml::table* t = Table(root, "basic");
    // The whole section may be absent, and the tasks then stay as the caller passed them.
    if (!t) return;
    OnlyKeys(*t, "[basic]", {"heading", "tasks"});
    ReadHeadings(*t, out.Heading);
    // A task with problems is still appended; the noted problems are what keeps the lesson from
    // loading, so no entry needs to be taken out again.
    Tables(*t, "tasks", [&](const toml::table& e, Pos at) {
      DrillTask task;
      task.At = at;
      OnlyKeys(e, "a basic task", {"front", "answer", "place", "person", "picture", "hint"});
      Text(e, "front", task.Front);
      NeedText(e, "answer", "the task", at, task.Answer);
      Text(e, "place", task.Place);
      NeedNumber(e, "person", "the task", at, task.Person, 1, kDrillPersons);
      NeedText(e, "picture", "the task", at, task.Picture);
      Text(e, "hint", task.Hint);
      out.Tasks.push_back(std::move(task));
    });
  }

  void ReadPlus(const toml::table& root, PlusRules& out) {
    const toml::table* t = Table(root, "plus");
    if (!t) return;
    out.At = PosOf(*t);
    OnlyKeys(*t, "[plus]", {"length", "answer", "person_pictures", "endings", "verbs", "frames"});
    NeedNumber(*t, "length", "[plus]", out.At, out.Length, 1, 10000);
    Text(*t, "answer", out.Answer);
    // Presence is tested here because Texts gives an empty list for an absent key as well as for a
    // value of the wrong kind.
    if (t->get("person_pictures")) {
      const std::vector<std::string> pictures = Texts(*t, "person_pictures");
      // The copy below does not make room in its target, so the count must be right before it
      // runs. The message says six in words and has to change together with kDrillPersons.
      if (pictures.size() != kDrillPersons)
        Error(PosOf(*t->get("person_pictures")),
              "\"person_pictures\" should name six pictures, one for each person (én, te, ő, "
              "mi, ti, ők)");
      else
        std::copy(pictures.begin(), pictures.end(), out.PersonPictures.begin());
    } else {
      Error(out.At, "[plus] has no \"person_pictures\"");
    }
    Tables(*t, "endings", [&](const toml::table& e, Pos at) {
      EndingSet set;
      set.At = at;
      OnlyKeys(e, "an ending set", {"name", "endings"});
      NeedText(e, "name", "the ending set", at, set.Name);
      // Need comes first so that a missing list is noted as missing and not as a list of the wrong
      // length.
      if (Need(e, "endings", "the ending set", at)) {
        const std::vector<std::string> endings = Texts(e, "endings");
        // As with the pictures, the count is settled before the copy. The ending of person 1 lands
        // at index 0.
        if (endings.size() != kDrillPersons)
          Error(PosOf(*e.get("endings")),
                "\"endings\" should hold six endings, one for each "
                "person (én, te, ő, mi, ti, ők)");
        else
          std::copy(endings.begin(), endings.end(), set.Endings.begin());
      }
      out.EndingSets.push_back(std::move(set));
    });
    Tables(*t, "verbs", [&](const toml::table& e, Pos at) {
      Verb verb;
      verb.At = at;
      OnlyKeys(e, "a verb", {"verb", "endings", "stems"});
      NeedText(e, "verb", "the verb", at, verb.Name);
      NeedText(e, "endings", "the verb", at, verb.Endings);
      if (const toml::table* stems = Table(e, "stems")) {
        // TOML keys are texts, so a stem for person 3 is written under the key 3 and arrives as
        // "3". Persons without a stem of their own are simply not entered.
        for (auto&& [key, value] : *stems) {
          const std::string_view k = key.str();
          // The length is tested first, so an empty key is not indexed and "12" is not taken for
          // person 1.
          if (k.size() != 1 || k[0] < '1' || k[0] > '6') {
            Error(PosOf(value),
                  "a stem is given for a person 1 to 6, not \"" + std::string(k) + "\"");
            continue;
          }
          // The digit becomes the person's number, '3' - '0' = 3. Stems therefore goes by 1 to 6,
          // while the ending sets start at 0.
          if (const auto* s = value.as_string())
            verb.Stems[k[0] - '0'] = s->get();
          else
            WrongKind(value, k, "a text");
        }
      }
      out.Verbs.push_back(std::move(verb));
    });
    Tables(*t, "frames", [&](const toml::table& e, Pos at) {
      Frame frame;
      frame.At = at;
      OnlyKeys(e, "a frame", {"front", "place", "prefix", "verbs"});
      Text(e, "front", frame.Front);
      Text(e, "place", frame.Place);
      Text(e, "prefix", frame.Prefix);
      // Just the names are taken; whether [plus] has such a verb is not looked at here.
      if (Need(e, "verbs", "the frame", at)) frame.Verbs = Texts(e, "verbs");
      out.Frames.push_back(std::move(frame));
    });
  }

  void ReadSign(const toml::table& t, std::string_view key, Sign& out) {
    const toml::table* s = Table(t, key);
    if (!s) {
      // A sign is required, unlike most tables read here, so its absence is noted at the table
      // that should hold it.
      Error(PosOf(t), "[questions] has no \"" + std::string(key) + "\" sign");
      return;
    }
    OnlyKeys(*s, "a sign", {"opener", "picture"});
    NeedText(*s, "opener", "the sign", PosOf(*s), out.Opener);
    NeedText(*s, "picture", "the sign", PosOf(*s), out.Picture);
  }

  void ReadQuestions(const toml::table& root, QuestionSet& out) {
    const toml::table* t = Table(root, "questions");
    if (!t) return;
    out.At = PosOf(*t);
    OnlyKeys(*t, "[questions]", {"heading", "yes", "no", "items"});
    ReadHeadings(*t, out.Heading);
    // A lesson may do without [questions], but once the table is there both signs must be in it.
    ReadSign(*t, "yes", out.Yes);
    ReadSign(*t, "no", out.No);
    Tables(*t, "items", [&](const toml::table& e, Pos at) {
      Question q;
      q.At = at;
      OnlyKeys(e, "a question", {"text", "yes", "no", "ending"});
      NeedText(e, "text", "the question", at, q.Text);
      NeedText(e, "yes", "the question", at, q.Yes);
      NeedText(e, "no", "the question", at, q.No);
      Text(e, "ending", q.Ending);
      out.Items.push_back(std::move(q));
    });
  }

  void ReadClasses(const toml::table& root, std::vector<WordClass>& out) {
    Tables(root, "classes", [&](const toml::table& e, Pos at) {
      WordClass c;
      c.At = at;
      OnlyKeys(e, "a word class", {"tag", "name", "open", "answered"});
      NeedText(e, "tag", "the word class", at, c.Tag);
      NeedText(e, "name", "the word class", at, c.Name);
      NeedText(e, "open", "the word class", at, c.Open);
      NeedText(e, "answered", "the word class", at, c.Answered);
      // The test for the key keeps a missing tag from being reported twice, since NeedText has
      // noted it already and left the text empty.
      if (e.contains("tag") && c.Tag.empty()) Error(at, "the word class has an empty tag");
      if (e.contains("name") && c.Name.empty())
        Error(at, "the word class has an empty name: a screen reader says it with every gap");
      // Takes seven characters, a # and six hexadecimal digits of either case: "#1a2B3c" passes,
      // while "#fff" and "red" do not. An empty text is passed over, as that is what a missing
      // colour leaves behind after NeedText has noted it.
      for (const std::string* colour : {&c.Open, &c.Answered}) {
        const bool ok = colour->size() == 7 && (*colour)[0] == '#' &&
                        std::all_of(colour->begin() + 1, colour->end(), [](char ch) {
                          return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') ||
                                 (ch >= 'A' && ch <= 'F');
                        });
        if (!colour->empty() && !ok)
          Error(at, "the colour \"" + *colour + "\" should be written #rrggbb");
      }
      out.push_back(std::move(c));
    });
  }

  // Splits each text at its spaces into references to gaps and pieces. "G0 P12" becomes gap 0 and
  // then piece 12. Whether the story has a gap or piece of that number is not looked at here.
  void ReadLines(const toml::table& t, Story& story) {
    const toml::array* a = List(t, "lines");
    if (!a) return;
    for (const toml::node& n : *a) {
      const auto* s = n.as_string();
      if (!s) {
        WrongEntry(n, "lines", "a text");
        continue;
      }
      std::vector<StoryElement> line;
      const std::string& text = s->get();
      std::size_t p = 0;
      while (p < text.size()) {
        // Runs of spaces count as one break, also at either end of the text. A tab is no break, so
        // words joined by one are refused as a single word.
        if (text[p] == ' ') {
          ++p;
          continue;
        }
        // The character at p is not a space, so the word has at least one character and word[0]
        // below exists.
        std::size_t end = text.find(' ', p);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(p, end - p);
        // One to four digits after the letter keep the number at 9999 or less, so std::stoi below
        // can neither fail nor overflow.
        const bool digits = word.size() >= 2 && word.size() <= 5 &&
                            std::all_of(word.begin() + 1, word.end(),
                                        [](char ch) { return ch >= '0' && ch <= '9'; });
        if ((word[0] != 'G' && word[0] != 'P') || !digits) {
          Error(PosOf(n), "\"" + word +
                              "\" in a line should be G and a gap's number or P and "
                              "a piece's number, as in \"G0 P1\"");
        } else {
          line.push_back({word[0] == 'G', std::stoi(word.substr(1))});
        }
        // Goes on after a wrong word too, so one line can bring several problems, shown at the
        // same place since they share one text.
        p = end;
      }
      // A text that is empty or holds just spaces adds an empty line.
      story.Lines.push_back(std::move(line));
    }
  }

  void ReadStory(const toml::table& e, Pos at, Story& story) {
    story.At = at;
    OnlyKeys(e, "a story",
             {"number", "title", "instruction", "persons", "subject_piece", "other_piece",
              "first_focus", "drawings", "design", "window", "gaps", "pieces", "rules", "lines"});
    NeedNumber(e, "number", "the story", at, story.Number, 1, 99);
    Text(e, "title", story.Title);
    Text(e, "instruction", story.Instruction);
    // Leaving out one of these three numbers keeps the default Story gives it.
    Number(e, "subject_piece", story.SubjectPiece, 0, 9999);
    Number(e, "other_piece", story.OtherPiece, 0, 9999);
    Number(e, "first_focus", story.FirstFocus, 0, 9999);
    story.Drawings = Texts(e, "drawings");
    Text(e, "design", story.Design);
    ReadWindow(e, story.Window);
    // Tables passes over an absent list in silence, so a missing one is noted here. Gaps and
    // pieces have no such test and may be left out.
    if (!e.get("persons")) Error(at, "the story has no \"persons\"");
    Tables(e, "persons", [&](const toml::table& p, Pos pat) {
      StoryPerson person;
      OnlyKeys(p, "a person", {"label", "subject", "other"});
      NeedText(p, "label", "the person", pat, person.Label);
      Text(p, "subject", person.Subject);
      Text(p, "other", person.Other);
      story.Persons.push_back(std::move(person));
    });
    Tables(e, "gaps", [&](const toml::table& g, Pos gat) {
      Gap gap;
      gap.At = gat;
      OnlyKeys(g, "a gap",
               {"base", "class", "forms", "initial", "place", "drawing", "font", "alternatives"});
      NeedText(g, "base", "the gap", gat, gap.Base);
      // The order matters: the base form is put in first and stays unless the file gives
      // "initial". An empty text given there replaces it as well.
      gap.Initial = gap.Base;
      Text(g, "initial", gap.Initial);
      NeedText(g, "class", "the gap", gat, gap.Class);
      if (Need(g, "forms", "the gap", gat)) gap.Forms = Texts(g, "forms");
      Place(g, "the gap", gat, gap.Place, false);
      Number(g, "drawing", gap.Drawing, -1, 9999);
      Text(g, "font", gap.Font);
      Tables(g, "alternatives", [&](const toml::table& a, Pos aat) {
        Alternative alt;
        OnlyKeys(a, "an alternative", {"person", "text"});
        NeedNumber(a, "person", "the alternative", aat, alt.Person, 0, 99);
        NeedText(a, "text", "the alternative", aat, alt.Text);
        gap.Alternatives.push_back(std::move(alt));
      });
      story.Gaps.push_back(std::move(gap));
    });
    Tables(e, "pieces", [&](const toml::table& p, Pos pat) {
      Piece piece;
      piece.At = pat;
      // A piece without an index gets its position in the list, so the third gets 2. An index
      // given for one piece does not shift the others: after a first piece with index 10, the
      // second still defaults to 1.
      piece.Index = static_cast<int>(story.Pieces.size());
      OnlyKeys(p, "a piece",
               {"index", "text", "break", "place", "align", "multi_line", "locked", "font"});
      Number(p, "index", piece.Index, 0, 9999);
      NeedText(p, "text", "the piece", pat, piece.Text);
      Flag(p, "break", piece.Break);
      Place(p, "the piece", pat, piece.Place, false);
      std::string align = "center";
      Text(p, "align", align);
      // Absent, wrong in kind or "center", the text is "center" here and the piece keeps its
      // default alignment. Another text can only come from the file, so the lookup of "align" for
      // the message below always finds its key.
      if (align == "left")
        piece.Alignment = Align::Left;
      else if (align == "right")
        piece.Alignment = Align::Right;
      else if (align != "center")
        Error(PosOf(*p.get("align")),
              "\"align\" should be left, center or right, not \"" + align + "\"");
      Flag(p, "multi_line", piece.MultiLine);
      Flag(p, "locked", piece.Locked);
      Text(p, "font", piece.Font);
      story.Pieces.push_back(std::move(piece));
    });
    Tables(e, "rules", [&](const toml::table& r, Pos rat) {
      Rule rule;
      rule.At = rat;
      NeedText(r, "kind", "the rule", rat, rule.Kind);
      // The parameters are checked against the kind by the checker; keys no
      // kind has are refused here.
      OnlyKeys(r, "a rule", {"kind", "gaps", "person", "ending", "message"});
      // The list may be absent, as not every rule has to name gaps. Entries are held to a range
      // here, not compared with the story's gaps.
      if (const toml::array* gaps = List(r, "gaps")) {
        for (const toml::node& n : *gaps) {
          const auto* i = n.as_integer();
          if (!i || i->get() < 0 || i->get() > 9999)
            Error(PosOf(n), "\"gaps\" should list gap numbers from 0");
          else
            rule.Gaps.push_back(static_cast<int>(i->get()));
        }
      }
      Number(r, "person", rule.Person, 0, 99);
      Text(r, "ending", rule.Ending);
      Text(r, "message", rule.Message);
      story.Rules.push_back(std::move(rule));
    });
    // The lines name gaps and pieces by number only, so reading them needs nothing from the lists
    // above.
    ReadLines(e, story);
  }

  void ReadLesson(const toml::table& root, Lesson& out) {
    OnlyKeys(root, "the lesson file",
             {"format", "lesson", "classes", "basic", "plus", "questions", "stories"});
    // Settled before the sections are read: a file of another format would otherwise bring a long
    // row of problems about keys and values that are right in its own format.
    const toml::node* format = root.get("format");
    if (!format) {
      Error({1, 1}, "the file does not say its format: put \"format = " +
                        std::to_string(kFormatVersion) + "\" on its first line");
      return;
    }
    const auto* version = format->as_integer();
    // The version must be equal, so lower and higher numbers are both refused. A value that is not
    // a whole number ends here too.
    if (!version || version->get() != kFormatVersion) {
      Error(KeyPos(root, "format"), "this program reads lesson files of format " +
                                        std::to_string(kFormatVersion) + " only");
      return;
    }
    // The order of these calls does not show in the problems, which are sorted by place later,
    // except when there are so many that Error starts dropping them.
    ReadTexts(root, out.Texts);
    ReadClasses(root, out.Classes);
    ReadBasic(root, out.Basic);
    ReadPlus(root, out.Plus);
    ReadQuestions(root, out.Questions);
    Tables(root, "stories", [&](const toml::table& e, Pos at) {
      Story story;
      ReadStory(e, at, story);
      out.Stories.push_back(std::move(story));
    });
  }
};

// Letters beyond ASCII may stand only inside quotes and in comments. Found
// anywhere else they are a plain mistake (a text without its quotes), and the
// packaged parser is not safe with them there (nor with control characters
// anywhere); such a file is refused before the parser sees it.
std::optional<Problem> UnsafeCharacter(std::string_view text) {
  // The column counts characters and not bytes, so a problem after Hungarian letters still points
  // at the right one.
  int line = 1, column = 1;
  std::size_t i = 0;
  if (text.starts_with("\xEF\xBB\xBF")) i = 3;  // a byte order mark
  // Moves `i` by bytes and keeps line and column in step, so the scan must move through this
  // alone. A byte of the form 10xxxxxx continues a character and does not count: over the two
  // bytes of ő the column grows by one. It stops at the end of the text, so `n` may reach past it.
  const auto advance = [&](std::size_t n) {
    for (std::size_t k = 0; k < n && i < text.size(); ++k, ++i) {
      const char ch = text[i];
      if (ch == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
        ++column;
      }
    }
  };
  const auto at = [&](std::string_view s) { return text.substr(i).starts_with(s); };
  // Up to the end of a string opened by `quote` (one or three quote marks).
  const auto skipString = [&](std::string_view quote, bool escapes, bool multiLine) {
    // Starts at the opening quote and leaves `i` behind the closing one, or at the end of the text
    // when the string is never closed.
    advance(quote.size());
    while (i < text.size()) {
      // Takes the backslash and the byte after it together, so an escaped quote mark does not
      // close the string. Strings in single quotes have no escapes in TOML, and a backslash in
      // them is a plain character.
      if (escapes && text[i] == '\\') {
        advance(2);
      } else if (at(quote)) {
        advance(quote.size());
        // A multi-line string may end in one or two quote marks of its own.
        for (int extra = 0; multiLine && extra < 2 && i < text.size() && text[i] == quote[0];
             ++extra)
          advance(1);
        return;
      } else if (!multiLine && text[i] == '\n') {
        return;  // the parser reports the open string
      } else {
        advance(1);
      }
    }
  };
  // No control character but tab and the line breaks, anywhere: a TOML file
  // writes them as escapes (\u0001) even inside quotes.
  for (std::size_t k = i; k < text.size(); ++k) {
    // This pass goes over the whole text before the scan below, so a control character is reported
    // even when a stray letter stands earlier in the file.
    const auto c = static_cast<unsigned char>(text[k]);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
      // The skipped text goes through advance so that line and column are those of the control
      // character.
      advance(k - i);
      return Problem{line, column,
                     "the file holds a control character (code " + std::to_string(c) +
                         ") here; a text file has none",
                     false};
    }
  }
  // Comments and strings are stepped over whole, so a quote mark in a comment opens nothing and a
  // # in a string starts no comment. Three quote marks have to be tried before one, or they would
  // be taken for an empty string followed by an opened one.
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '#') {
      while (i < text.size() && text[i] != '\n') advance(1);
    } else if (at("\"\"\"")) {
      skipString("\"\"\"", true, true);
    } else if (ch == '"') {
      skipString("\"", true, false);
    } else if (at("\'\'\'")) {
      skipString("\'\'\'", false, true);
    } else if (ch == '\'') {
      skipString("\'", false, false);
    } else if (static_cast<unsigned char>(ch) >= 0x80) {
      // Gathers the whole character, so the message can quote it and not a part of its bytes.
      std::size_t end = i + 1;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      const auto lead = static_cast<unsigned char>(ch);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      // The first byte tells how long the character must be. For ő, bytes C5 91, C5 asks for two
      // and two are found, so it is reported as a letter outside quotes; a lone 91 is below C2 and
      // is reported as not being UTF-8.
      if (lead < 0xC2 || lead > 0xF4 || end - i != length)
        return Problem{line, column, "the file is not UTF-8 text here", false};
      return Problem{line, column,
                     "\"" + std::string(text.substr(i, end - i)) +
                         "\" stands outside quotes: a text is written in quotes, \"like this\"",
                     false};
    } else {
      advance(1);
    }
  }
  // Nothing found means only that the parser may have the text; whether it is valid TOML is still
  // open.
  return std::nullopt;
}

}  // namespace

// Declared by hand, so a change to its parameters has to be made here as well.
void NoteTooMany(std::vector<Problem>& problems);  // LessonCheck.cpp

void SortProblems(std::vector<Problem>& problems) {
  // The sort is stable, so problems at one place, such as several keys missing from the same
  // entry, stay in the order they were found.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Column < b.Column;
  });
}

ReadResult ReadLesson(std::string_view text) {
  ReadResult result;
  if (std::optional<Problem> letter = UnsafeCharacter(text)) {
    // The parser is not run on such a text, so this is the one problem reported, whatever else is
    // wrong.
    result.Problems.push_back(std::move(*letter));
    return result;
  }
  toml::parse_result parsed = toml::parse(text);
  // A syntax error ends the parse, so there is one problem and no table to look into; faults of
  // structure show up once the syntax is right.
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    const auto& begin = error.source().begin;
    result.Problems.push_back(
        {static_cast<int>(begin.line), static_cast<int>(begin.column),
         "this is not a valid TOML file here: " + std::string(error.description()), false});
    return result;
  }
  Reader reader;
  Lesson lesson;
  // Texts are copied out of the parsed table, so the lesson does not depend on `parsed` after
  // this.
  reader.ReadLesson(parsed.table(), lesson);
  // Sorted before the note about too many problems is added, so that sorting cannot move the note.
  SortProblems(reader.Problems);
  NoteTooMany(reader.Problems);
  result.Problems = std::move(reader.Problems);
  // The reader's problems are errors without exception, so an empty list is the same as no errors
  // here.
  if (result.Problems.empty()) result.Loaded = std::move(lesson);
  return result;
}

}  // namespace zelmo::lesson
