#pragma once

#include "frame/ExerciseFrame.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/Lesson.hpp"
#include "shared/Layout.hpp"
#include "shared/PictureId.hpp"
#include "shared/UiPort.hpp"

namespace zelmo {

inline constexpr int kPersonCount = 3;
inline constexpr int kGapHeight = 405;

// What the story rule makes of an answer that is not the expected form.
enum class Verdict { Reject, Accept, Hint };

// One gap of the story, element i of Text1.
struct GapSpec {
  std::string BaseForm;
  std::string Class;      // a WordClass tag; given to the box as its open colour
  std::string ClassName;  // what a screen reader says for the class ("predicate")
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

using lesson::StoryElement;  // an element of the story in reading order

// A story of the lesson as its window shows it: the lesson's story, placed,
// in the window's design.
struct StoryMaterial {
  WindowId Id = WindowId::Zelmo08d3;
  std::string TitleSuffix;  // after the lesson suffix, ": 3."
  std::string Instruction;  // Label2(0)
  std::vector<GapSpec> Gaps;
  std::vector<PieceSpec> Pieces;
  std::array<PersonSpec, kPersonCount> Persons;
  int OtherPersonPiece = 0;                // Text2 element that follows the person with Text2(0)
  int SubjectPiece = 0;                    // Text2 element that shows the person
  int FirstFocus = 0;                      // the gap first in the tab order
  int Drawings = 0;                        // pictures of the strip; 0: the story has none
  std::vector<PictureId> DrawingPictures;  // the strip's pictures, in order
  std::vector<std::vector<StoryElement>> ReadingOrder;  // line by line
  lesson::Story Source;  // the story as the lesson gives it, placed: its rules
  GapColors Colors;      // the lesson's colours of its word classes
  WindowLayout Layout;

  // What the story's alternatives and rules make of an answer that is not
  // the expected form; a hint comes with its text.
  Verdict Judge(std::string_view collapsedText, int gap, int person, std::string* hint) const;
};

// Story `number` (3 or 4) of the lesson, or nothing when the lesson has none.
// Pieces and gaps without a place are flowed into the story area.
std::optional<StoryMaterial> MakeStoryMaterial(const lesson::Lesson& lesson, int number);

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
// The places of the story window's own controls in the design the story
// takes (with the picture strip or plain), with those the lesson moves.
StoryControlPlaces StoryPlaces(const lesson::Story& story);
// The frame controls' names in both story windows, and the places they share.
FrameNames StoryFrameNames();
FramePlaces StoryFramePlaces();

// The story's instruction (Label2) and person list (Combo1) at their places.
ControlLayout StoryInstruction(const StoryControlPlaces& places);
ControlLayout StoryPersonList(const StoryControlPlaces& places);

WindowLayout BuildStoryLayout(const StoryMaterial& material, std::string name,
                              const StoryControlPlaces& places, std::vector<ControlLayout> extra);

// Accessible name of gap i ("Gap 6 of 36, predicate").
std::string GapAccessibleName(const StoryMaterial& material, int gap);

}  // namespace zelmo
