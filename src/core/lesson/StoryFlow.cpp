#include "StoryFlow.hpp"

#include <algorithm>
#include <map>

#include "TextMeasure.hpp"

namespace zelmo::lesson {
namespace {

constexpr int kGapRoom = 150;     // a gap's border, and room to type a little more
constexpr int kPixel = 15;        // twips
constexpr int kPieceOffset = 30;  // pieces sit on the gaps' text line

int ToPixels(int twips) { return (twips + kPixel - 1) / kPixel * kPixel; }

bool Placed(const Rect& r) { return r.Width > 0 || r.Height > 0; }

// Marks that belong to the word before them.
std::size_t MarkAt(std::string_view text, std::size_t at) {
  static constexpr std::string_view kMarks[] = {".", ",", ";", ":", "!", "?", ")", "…", "”", "»"};
  for (std::string_view m : kMarks)
    if (text.substr(at, m.size()) == m) return m.size();
  return 0;
}

// A word of a piece's text with the spaces before it; a leading run of
// marks is a word of its own.
struct Token {
  std::string Space;
  std::string Text;
  bool operator==(const Token&) const = default;
};

std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t markStart = i;
  while (const std::size_t n = MarkAt(text, i)) i += n;
  if (i > markStart) out.push_back({"", std::string(text.substr(markStart, i - markStart))});
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) break;
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(
        {std::string(text.substr(start, i - start)), std::string(text.substr(i, end - i))});
    i = end;
  }
  return out;
}

bool IsMarkOnly(const Token& t) {
  std::size_t i = 0;
  while (const std::size_t n = MarkAt(t.Text, i)) i += n;
  return !t.Text.empty() && i == t.Text.size();
}

// A piece cut into the units the flow may break between: the words all its
// texts share at the start, the part that differs from person to person (one
// unit), the words they share at the end.
struct PieceWords {
  Piece* Source = nullptr;
  std::vector<std::string*> Texts;        // its own text, then each person's
  std::vector<std::vector<Token>> Words;  // of each text
  std::size_t Prefix = 0;
  std::size_t Suffix = 0;
  bool Varying = false;
  std::size_t Units = 1;

  void Cut() {
    for (const std::string* t : Texts) Words.push_back(Tokens(*t));
    const std::vector<Token>& first = Words.front();
    Varying = std::any_of(Words.begin(), Words.end(),
                          [&](const std::vector<Token>& w) { return w != first; });
    if (!Varying) {
      Prefix = first.size();
    } else {
      std::size_t shortest = first.size();
      for (const auto& w : Words) shortest = std::min(shortest, w.size());
      const auto same = [&](auto word) {
        return std::all_of(Words.begin(), Words.end(),
                           [&](const std::vector<Token>& w) { return word(w) == word(first); });
      };
      while (Prefix < shortest && same([&](const std::vector<Token>& w) { return w[Prefix]; }))
        ++Prefix;
      while (Prefix + Suffix < shortest &&
             same([&](const std::vector<Token>& w) { return w[w.size() - 1 - Suffix]; }))
        ++Suffix;
    }
    Units = std::max<std::size_t>(1, Prefix + (Varying ? 1 : 0) + Suffix);
  }

  // The first word of text v in unit k.
  std::size_t WordAt(std::size_t v, std::size_t k) const {
    if (k <= Prefix) return k;
    return Words[v].size() - (Units - k);
  }

  // Text v of units [from, to): the text itself when that is all of it.
  std::string Text(std::size_t v, std::size_t from, std::size_t to) const {
    if (from == 0 && to == Units) return *Texts[v];
    std::string out;
    const std::size_t end = WordAt(v, to);
    for (std::size_t w = WordAt(v, from); w < end; ++w)
      out += (out.empty() ? "" : Words[v][w].Space) + Words[v][w].Text;
    return out;
  }

  int Width(std::size_t from, std::size_t to) const {
    int widest = 0;
    for (std::size_t v = 0; v < Texts.size(); ++v)
      widest = std::max(widest, TextWidth(Text(v, from, to)));
    return ToPixels(widest + 2 * kBoxMargin);
  }

  // A unit that stays on the row of what comes before it.
  bool LeadingMark() const { return Prefix > 0 && IsMarkOnly(Words.front().front()); }
};

// What the flow places: a gap, a unit of a piece, or an element that has its
// place already (the flow goes on after it).
struct Unit {
  int Gap = -1;        // the gap's index, or
  int Piece = -1;      // the piece's entry in the flow's pieces
  std::size_t K = 0;   // and the unit of it
  bool Fixed = false;  // placed in the file: Place is where
  Rect Place;
  bool Glued = false;    // on the row of the unit before it
  bool UpALine = false;  // glued to the end of the line before
  int RowsBefore = 0;    // rows to go down before it
  Pos At;
};

// A run of units of one piece on one row: a piece of the result.
struct Fragment {
  std::size_t From = 0;
  std::size_t To = 0;
  Rect Place;
  bool UpALine = false;
};

// Where the flow stands on its row, and the piece the row ends with.
struct Cursor {
  int X = 0;
  int Piece = -1;        // an entry of the flow's pieces, or none
  std::size_t From = 0;  // its units on this row
  std::size_t To = 0;
  int Left = 0;  // where its box begins
};

// Where a unit goes: its box's left edge and width (a piece's box holds its
// units on the row so far), and the unit's width alone.
struct Step {
  int Left = 0;
  int Width = 0;
  int Alone = 0;
  bool Extends = false;  // the box of the piece's unit before it grows
};

}  // namespace

StoryArea AreaOf(const Story& story) {
  StoryArea area;
  if (DesignOf(story) == kPicturesDesign) area.Top = 1920;  // under the picture strip
  return area;
}

std::vector<Problem> FlowStory(Story& story) {
  std::vector<Problem> problems;
  const StoryArea area = AreaOf(story);
  const int rowWidth = area.Right - area.Left;
  const std::string name = "story " + std::to_string(story.Number);

  // The pieces to flow, each once, at its first place in the lines.
  std::map<int, Piece*> byIndex;  // the first of each index
  for (Piece& p : story.Pieces) byIndex.emplace(p.Index, &p);
  std::vector<PieceWords> pieces;
  std::map<int, int> flowed;  // piece index -> entry in `pieces`
  std::vector<Unit> units;
  int pendingRows = 0;
  for (const auto& line : story.Lines) {
    bool lineStart = true;
    for (const StoryElement& e : line) {
      const auto add = [&](Unit u) {
        const bool afterFlowed = !units.empty() && !units.back().Fixed;
        u.Glued = u.Glued && afterFlowed;
        u.UpALine = u.Glued && lineStart;
        if (!u.Glued) {
          u.RowsBefore = pendingRows;
          pendingRows = 0;
          lineStart = false;
        }
        units.push_back(u);
      };
      if (e.Gap) {
        if (e.Index < 0 || static_cast<std::size_t>(e.Index) >= story.Gaps.size()) continue;
        const Gap& g = story.Gaps[static_cast<std::size_t>(e.Index)];
        Unit u;
        u.Gap = e.Index;
        u.Fixed = Placed(g.Place);
        u.Place = g.Place;
        u.At = g.At;
        add(u);
        continue;
      }
      const auto found = byIndex.find(e.Index);
      if (found == byIndex.end()) continue;
      Piece* p = found->second;
      if (Placed(p->Place)) {
        Unit u;
        u.Fixed = true;
        u.Place = p->Place;
        u.Place.Top -= kPieceOffset;
        u.At = p->At;
        add(u);
        continue;
      }
      if (flowed.count(p->Index)) continue;  // a piece named twice is placed once
      PieceWords w;
      w.Source = p;
      w.Texts.push_back(&p->Text);
      for (StoryPerson& person : story.Persons) {
        if (p->Index == story.SubjectPiece) w.Texts.push_back(&person.Subject);
        if (p->Index == story.OtherPiece) w.Texts.push_back(&person.Other);
      }
      w.Cut();
      const int entry = static_cast<int>(pieces.size());
      flowed[p->Index] = entry;
      for (std::size_t k = 0; k < w.Units; ++k) {
        Unit u;
        u.Piece = entry;
        u.K = k;
        u.Glued = k == 0 && w.LeadingMark();
        u.At = p->At;
        add(u);
      }
      pieces.push_back(std::move(w));
    }
    // Each line of the story begins a row.
    ++pendingRows;
  }

  const auto rightEdge = [&](int top) {
    return top + kFlowGapHeight > area.NextTop ? area.NextLeft : area.Right;
  };
  const auto gapWidth = [&](int index) {
    const Gap& g = story.Gaps[static_cast<std::size_t>(index)];
    int widest = std::max(TextWidth(g.Base), TextWidth(g.Initial));
    for (const std::string& f : g.Forms) widest = std::max(widest, TextWidth(f));
    for (const Alternative& a : g.Alternatives) widest = std::max(widest, TextWidth(a.Text));
    return ToPixels(widest + 2 * kBoxMargin + kGapRoom);
  };
  const auto advance = [&](const Unit& u, Cursor& c) {
    Step s;
    if (u.Gap >= 0) {
      s.Left = c.X;
      s.Width = s.Alone = gapWidth(u.Gap);
      c.Piece = -1;
    } else {
      const PieceWords& w = pieces[static_cast<std::size_t>(u.Piece)];
      s.Extends = c.Piece == u.Piece && c.To == u.K;
      if (!s.Extends) c = {c.X, u.Piece, u.K, u.K, c.X};
      c.To = u.K + 1;
      s.Left = c.Left;
      s.Alone = w.Width(u.K, u.K + 1);
      s.Width = s.Extends ? w.Width(c.From, c.To) : s.Alone;
    }
    c.X = s.Left + s.Width;
    return s;
  };

  std::vector<std::vector<Fragment>> fragments(pieces.size());
  Cursor cursor{area.Left};
  int y = area.Top;
  bool below = false;  // a row already went below the area
  for (std::size_t g = 0; g < units.size();) {
    std::size_t end = g + 1;  // the unit and those glued to it
    while (end < units.size() && units[end].Glued) ++end;
    if (units[g].Fixed) {
      cursor = {units[g].Place.Left + units[g].Place.Width};
      y = units[g].Place.Top;
      g = end;
      continue;
    }
    if (units[g].RowsBefore > 0) {
      cursor = {area.Left};
      y += units[g].RowsBefore * area.RowPitch;
    }
    Cursor trial = cursor;
    for (std::size_t k = g; k < end; ++k) advance(units[k], trial);
    if (cursor.X > area.Left && trial.X > rightEdge(y)) {
      cursor = {area.Left};
      y += area.RowPitch;
    }
    for (; g < end; ++g) {
      const Unit& u = units[g];
      const Step s = advance(u, cursor);
      if (s.Alone > rowWidth) {
        const std::string what =
            u.Gap >= 0 ? "gap " + std::to_string(u.Gap)
                       : "piece " + std::to_string(pieces[std::size_t(u.Piece)].Source->Index) +
                             "'s word \"" +
                             Quote(pieces[std::size_t(u.Piece)].Text(0, u.K, u.K + 1)) + "\"";
        problems.push_back({u.At.Line, u.At.Column,
                            what + " is wider than a row of the story area; it fills a row "
                                   "of its own and is cut off",
                            false});
      }
      // A word wider than a row fills one; what follows goes on below.
      const int width = std::min(s.Width, rowWidth);
      if (u.Gap >= 0) {
        story.Gaps[static_cast<std::size_t>(u.Gap)].Place = {s.Left, y, width, kFlowGapHeight};
      } else {
        std::vector<Fragment>& f = fragments[static_cast<std::size_t>(u.Piece)];
        if (!s.Extends) f.push_back({u.K, u.K, {}, u.UpALine});
        f.back().To = u.K + 1;
        f.back().Place = {s.Left, y + kPieceOffset, width, kFlowPieceHeight};
      }
      if (!below && y + kFlowGapHeight > area.Bottom) {
        below = true;
        problems.push_back({u.At.Line, u.At.Column,
                            name + " does not fit its area: it reaches below the window here",
                            false});
      }
    }
  }

  // The fragments become the story's pieces. The one with the words that
  // differ from person to person (else the first) keeps the piece's number,
  // and the persons' texts become its texts; the others take new numbers.
  int next = 0;
  for (const Piece& p : story.Pieces) next = std::max(next, p.Index + 1);
  std::map<int, std::vector<StoryElement>> elements;  // piece index -> its fragments
  std::map<int, std::vector<bool>> upALine;
  std::vector<Piece> result;
  std::map<const Piece*, int> entryOf;
  for (std::size_t k = 0; k < pieces.size(); ++k) entryOf[pieces[k].Source] = static_cast<int>(k);
  for (const Piece& p : story.Pieces) {
    const auto entry = entryOf.find(&p);
    if (entry == entryOf.end() || fragments[std::size_t(entry->second)].empty()) {
      result.push_back(p);
      continue;
    }
    const PieceWords& w = pieces[static_cast<std::size_t>(entry->second)];
    const std::vector<Fragment>& parts = fragments[static_cast<std::size_t>(entry->second)];
    std::size_t key = 0;
    if (w.Varying)
      for (std::size_t f = 0; f < parts.size(); ++f)
        if (parts[f].From <= w.Prefix && w.Prefix < parts[f].To) key = f;
    std::vector<std::string> keyTexts;
    for (std::size_t v = 0; v < w.Texts.size(); ++v)
      keyTexts.push_back(w.Text(v, parts[key].From, parts[key].To));
    for (std::size_t f = 0; f < parts.size(); ++f) {
      Piece part = p;
      part.Place = parts[f].Place;
      part.Break = p.Break && f + 1 == parts.size();
      if (f == key) {
        part.Text = keyTexts[0];
      } else {
        part.Index = next++;
        part.Text = w.Text(0, parts[f].From, parts[f].To);
      }
      elements[p.Index].push_back({false, part.Index});
      upALine[p.Index].push_back(parts[f].UpALine);
      result.push_back(std::move(part));
    }
    for (std::size_t v = 1; v < w.Texts.size(); ++v) *w.Texts[v] = keyTexts[v];
  }
  story.Pieces = std::move(result);

  // The reading order names the fragments; a mark at the start of a line
  // ends the line before, where it is shown.
  std::vector<std::vector<StoryElement>> lines;
  std::map<int, bool> named;
  for (const auto& line : story.Lines) {
    std::vector<StoryElement> out;
    for (const StoryElement& e : line) {
      const auto parts = elements.find(e.Index);
      if (e.Gap || parts == elements.end()) {
        out.push_back(e);
        continue;
      }
      const bool first = !named[e.Index];
      named[e.Index] = true;
      for (std::size_t f = 0; f < parts->second.size(); ++f) {
        if (first && upALine[e.Index][f] && out.empty() && !lines.empty())
          lines.back().push_back(parts->second[f]);
        else
          out.push_back(parts->second[f]);
      }
    }
    lines.push_back(std::move(out));
  }
  story.Lines = std::move(lines);
  return problems;
}

}  // namespace zelmo::lesson
