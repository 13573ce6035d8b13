#pragma once

#include "frame/ExerciseFrame.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shared/Layout.hpp"
#include "shared/UiPort.hpp"

namespace zelmo {

inline constexpr int kPersonCount = 3;
inline constexpr int kGapHeight = 405;

// What the story rule makes of an answer that is not the expected form.
enum class Verdict { Reject, Accept, Hint };

// One gap of the story, element i of Text1.
struct GapSpec {
  std::string BaseForm;
  std::string_view Class;  // a WordClass tag; given to the box as its open colour
  std::array<std::string, kPersonCount> Expected;  // persons 0, 1, 2
  TwipRect Place;
  int Picture = -1;         // drawing of the picture strip that belongs to the gap
  std::string InitialText;  // what the box shows when the window opens
  std::string Font = "Times New Roman";
};

// One fixed piece of story text, element Index of Text2.
struct PieceSpec {
  int Index = 0;
  std::string Text;  // line break included where the piece ends with one
  TwipRect Place;
  Align Alignment = Align::Center;
  bool MultiLine = true;
  bool Locked = true;
  std::string Font = "Times New Roman";
};

struct PersonSpec {
  std::string Label;        // entry of Combo1
  std::string SubjectText;  // Text2(0)
  std::string OtherText;    // the other person piece
};

// An element of the story in reading order.
struct StoryElement {
  bool Gap = false;
  int Index = 0;
};

using StoryRule = Verdict (*)(std::string_view collapsedText, int gap, int person);

struct StoryMaterial {
  WindowId Id = WindowId::Zelmo08d3;
  std::string TitleSuffix;  // after the lesson suffix, ": 3."
  std::string Instruction;  // Label2(0)
  std::vector<GapSpec> Gaps;
  std::vector<PieceSpec> Pieces;
  std::array<PersonSpec, kPersonCount> Persons;
  int OtherPersonPiece = 0;  // Text2 element that follows the person with Text2(0)
  int FirstFocus = 0;        // the gap first in the tab order
  StoryRule Rule = nullptr;
  std::string HintText;  // message of the rule's hint box
  int Drawings = 0;      // pictures of the strip; 0: the story has none
  std::vector<std::vector<StoryElement>> ReadingOrder;  // line by line
  WindowLayout Layout;
};

const StoryMaterial& Story3Material();
const StoryMaterial& Story4Material();

// What both story windows share in their design; the story adds its own
// controls (the person list, instruction, Next, frame lines, pictures).
struct StoryControlPlaces {
  TwipRect Label2;
  TwipRect Label1;
  TwipRect Combo1;
  TwipRect Command2;
  struct Line {
    int X1, Y1, X2, Y2;
  };
  std::vector<Line> Lines;
  FramePlaces Frame;
};
// The frame controls' names in both story windows, and the places they share.
FrameNames StoryFrameNames();
FramePlaces StoryFramePlaces();

WindowLayout BuildStoryLayout(const StoryMaterial& material, std::string name,
                              const StoryControlPlaces& places, std::vector<ControlLayout> extra);

// Accessible name of gap i ("Gap 6 of 36, predicate").
std::string GapAccessibleName(const StoryMaterial& material, int gap);

}  // namespace zelmo
