#include <algorithm>
#include <cstdlib>

#include "StoryMaterial.hpp"
#include "shared/GapLooks.hpp"
#include "shared/Texts.hpp"

namespace zelmo {
namespace {

constexpr Color kWindowColor = 0xF0F0F0;
constexpr Color kComboColor = 0x00C000;
constexpr int kLineWidth = 45;  // 3 pixels

const FontSpec kWindowFont{"MS Sans Serif", 12, true};
const FontSpec kButtonFont{"MS Sans Serif", 9.75, true};
const FontSpec kLabelFont{"Arial", 12, true};

ControlLayout Control(ControlRef ref, ControlKind kind, TwipRect place) {
  ControlLayout c;
  c.Ref = std::move(ref);
  c.Kind = kind;
  c.Place = place;
  return c;
}

// A line of the frame: a thin filled strip centred on the line.
ControlLayout FrameLine(int n, const StoryControlPlaces::Line& l) {
  const int half = kLineWidth / 3;
  int left = std::min(l.X1, l.X2) - half, top = std::min(l.Y1, l.Y2) - half;
  int width = std::abs(l.X2 - l.X1) + kLineWidth, height = std::abs(l.Y2 - l.Y1) + kLineWidth;
  if (left < 0) width += left, left = 0;
  if (top < 0) height += top, top = 0;
  ControlLayout c =
      Control({"Line" + std::to_string(n)}, ControlKind::Label, {left, top, width, height});
  c.BackColor = kBlack;
  c.Decoration = true;
  return c;
}

}  // namespace

std::string GapAccessibleName(const StoryMaterial& m, int gap) {
  const GapSpec& g = m.Gaps.at(static_cast<std::size_t>(gap));
  // A lesson names every class it has (the checker sees to it).
  const std::string& name = g.ClassName.empty() ? g.Class : g.ClassName;
  return UiText(TextId::GapName, {std::to_string(gap + 1), std::to_string(m.Gaps.size()), name});
}

FrameNames StoryFrameNames() {
  FrameNames n;
  n.Exercise1 = "Command5";
  n.Exercise2a = "Command6";
  n.Exercise3 = "Command11";
  n.Exercise4 = "Command12";
  n.Char = "Command10";
  n.KeyHelp = "Label3";
  return n;
}

FramePlaces StoryFramePlaces() {
  FramePlaces f;
  f.Close = {2160, 0, 1095, 495};
  f.Char = {120, 5400, 735, 495};
  f.KeyHelp = {840, 5400, 8415, 375};
  f.KeyHelpFore = 0xC0FFFF;
  f.KeyHelpBack = 0x404040;
  f.KeyHelpSize = 13.5;
  return f;
}

ControlLayout StoryInstruction(const StoryControlPlaces& places) {
  ControlLayout instruction = Control({"Label2", 0}, ControlKind::Label, places.Label2);
  instruction.Font = kLabelFont;
  instruction.AccessibleDescription = UiText(TextId::HeadingRole);
  return instruction;
}

ControlLayout StoryPersonList(const StoryControlPlaces& places) {
  ControlLayout combo = Control({"Combo1"}, ControlKind::ComboBox, places.Combo1);
  combo.Font = kWindowFont;
  combo.BackColor = kComboColor;
  combo.AccessibleDescription = UiText(TextId::StoryPersonRole);
  combo.Hungarian = true;
  return combo;
}

WindowLayout BuildStoryLayout(const StoryMaterial& m, std::string name,
                              const StoryControlPlaces& places, std::vector<ControlLayout> extra) {
  WindowLayout w;
  w.Id = m.Id;
  w.Name = std::move(name);
  w.Width = lesson::kStoryWindowWidth;
  w.Height = lesson::kStoryWindowHeight;
  w.BackColor = kWindowColor;
  w.Font = kWindowFont;
  w.FirstInTabOrder = "Text1_" + std::to_string(m.FirstFocus);
  auto& c = w.Controls;

  // Bottom of the stacking order: frame lines, then the fixed pieces (a later
  // piece lies above an earlier one), the pictures and captions; the gaps lie
  // above them all, so a piece that overlaps a gap never hides its text.
  for (std::size_t k = 0; k < places.Lines.size(); ++k)
    c.push_back(FrameLine(static_cast<int>(k) + 1, places.Lines[k]));

  for (const PieceSpec& p : m.Pieces) {
    ControlLayout piece = Control({"Text2", p.Index}, ControlKind::TextBox, p.Place);
    piece.Font = {p.Font, 12, true};
    piece.Alignment = p.Alignment;
    piece.MultiLine = p.MultiLine;
    piece.StaticText = p.Locked;
    piece.AccessibleDescription = UiText(TextId::StoryTextRole);
    piece.Hungarian = true;
    // The one piece the learner may edit is a text box and needs a name.
    // It is no Tab stop: Tab goes from gap to gap.
    if (!p.Locked) {
      piece.AccessibleName = UiText(TextId::StoryEditableName);
      piece.TabStop = false;
    }
    c.push_back(piece);
  }

  for (ControlLayout& e : extra) c.push_back(std::move(e));

  c.push_back(StoryInstruction(places));
  ControlLayout who = Control({"Label1"}, ControlKind::Label, places.Label1);
  who.Font = kLabelFont;
  who.Buddy = "Combo1";
  who.Hungarian = true;  // "Ki?"
  c.push_back(who);

  // The gaps in tab order: the first focus, then the others by number.
  std::vector<int> order{m.FirstFocus};
  for (int i = 0; i < static_cast<int>(m.Gaps.size()); ++i)
    if (i != m.FirstFocus) order.push_back(i);
  for (int i : order) {
    const GapSpec& g = m.Gaps.at(static_cast<std::size_t>(i));
    ControlLayout gap = Control({"Text1", i}, ControlKind::TextBox, g.Place);
    gap.Font = {g.Font, 12, true};
    gap.Alignment = Align::Center;
    gap.Border = true;
    gap.MultiLine = true;
    gap.AccessibleName = GapAccessibleName(m, i);
    gap.Hungarian = true;
    c.push_back(gap);
  }

  c.push_back(StoryPersonList(places));

  ControlLayout start = Control({"Command1"}, ControlKind::Button, {0, 0, 1095, 495});
  start.Font = kButtonFont;
  c.push_back(start);
  ControlLayout solution = Control({"Command4"}, ControlKind::Button, {1080, 0, 1095, 495});
  solution.Font = kButtonFont;
  solution.AccessibleName = UiText(TextId::SolutionName);
  c.push_back(solution);
  ControlLayout next = Control({"Command2"}, ControlKind::Button, places.Command2);
  next.Font = kButtonFont;
  next.AccessibleName = UiText(TextId::NextName);
  c.push_back(next);

  ExerciseFrame::AddLayout(w, StoryFrameNames(), places.Frame);
  return w;
}

}  // namespace zelmo
