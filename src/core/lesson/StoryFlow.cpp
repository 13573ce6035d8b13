#include "StoryFlow.hpp"

#include <algorithm>
#include <map>

#include "TextMeasure.hpp"

namespace zelmo::lesson {
namespace {

constexpr int kGapRoom = 150;  // a gap's border, and room to type a little more
constexpr int kPixel = 15;     // twips

int WidestOf(const std::vector<const std::string*>& texts) {
  int widest = 0;
  for (const std::string* t : texts) widest = std::max(widest, TextWidth(*t));
  return widest;
}

int ToPixels(int twips) { return (twips + kPixel - 1) / kPixel * kPixel; }

bool Placed(const Rect& r) { return r.Width > 0 || r.Height > 0; }

}  // namespace

StoryArea AreaOf(const Story& story) {
  StoryArea area;
  if (!story.Drawings.empty()) area.Top = 1920;
  return area;
}

std::vector<Problem> FlowStory(Story& story) {
  std::vector<Problem> problems;
  const StoryArea area = AreaOf(story);
  const std::string name = "story " + std::to_string(story.Number);
  int x = area.Left, y = area.Top;
  bool below = false;  // a row already went below the area
  const auto rightEdge = [&](int top) {
    return top + kFlowGapHeight > area.NextTop ? area.NextLeft : area.Right;
  };
  std::map<int, Piece*> pieces;  // by index, the first of each
  for (Piece& p : story.Pieces) pieces.emplace(p.Index, &p);
  for (const auto& line : story.Lines) {
    for (const StoryElement& e : line) {
      Rect* place = nullptr;
      int width = 0, height = 0, offset = 0;
      Pos at = story.At;
      if (e.Gap) {
        if (e.Index < 0 || static_cast<std::size_t>(e.Index) >= story.Gaps.size()) continue;
        Gap& g = story.Gaps[static_cast<std::size_t>(e.Index)];
        std::vector<const std::string*> texts{&g.Base, &g.Initial};
        for (const std::string& f : g.Forms) texts.push_back(&f);
        for (const Alternative& a : g.Alternatives) texts.push_back(&a.Text);
        place = &g.Place;
        width = ToPixels(WidestOf(texts) + 2 * kBoxMargin + kGapRoom);
        height = kFlowGapHeight;
        at = g.At;
      } else {
        const auto found = pieces.find(e.Index);
        if (found == pieces.end()) continue;
        Piece* p = found->second;
        std::vector<const std::string*> texts{&p->Text};
        for (const StoryPerson& person : story.Persons) {
          if (p->Index == story.SubjectPiece) texts.push_back(&person.Subject);
          if (p->Index == story.OtherPiece) texts.push_back(&person.Other);
        }
        place = &p->Place;
        width = ToPixels(WidestOf(texts) + 2 * kBoxMargin);
        height = kFlowPieceHeight;
        offset = 30;  // pieces sit on the gaps' text line
        at = p->At;
      }
      if (Placed(*place)) {
        // The flow goes on after an element that has its place.
        x = place->Left + place->Width;
        y = place->Top - (e.Gap ? 0 : offset);
        continue;
      }
      if (width > area.Right - area.Left) {
        problems.push_back({at.Line, at.Column,
                            std::string(e.Gap ? "gap " : "piece ") + std::to_string(e.Index) +
                                " is wider than the story area",
                            false});
        width = area.Right - area.Left;
      }
      if (x > area.Left && x + width > rightEdge(y)) {
        x = area.Left;
        y += area.RowPitch;
      }
      *place = {x, y + offset, width, height};
      x += width;
      if (!below && y + kFlowGapHeight > area.Bottom) {
        below = true;
        problems.push_back({at.Line, at.Column,
                            name + " does not fit its area: it reaches below the window here",
                            false});
      }
    }
    // Each line of the story begins a row.
    x = area.Left;
    y += area.RowPitch;
  }
  return problems;
}

}  // namespace zelmo::lesson
