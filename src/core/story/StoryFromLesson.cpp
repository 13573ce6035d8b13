/*
 * Turns a story described in a lesson into the StoryMaterial that a story window works from.
 * MakeStoryMaterial copies the story, has it flowed if something in it has no place, translates
 * persons, drawings, colours, gaps and pieces, and builds the layout last from the result.
 * StoryPlaces supplies the control places: it starts from one of two built-in designs and
 * overrides what the story gives. Judge later reads the story copy kept in the material, so the
 * material does not depend on the lesson staying alive.
 */
#include <algorithm>

#include "StoryMaterial.hpp"
#include "lesson/StoryFlow.hpp"
#include "lesson/StoryRules.hpp"
#include "shared/GapLooks.hpp"
#include "shared/Module1.hpp"

// A story of the lesson in one of the two story window designs: with a
// picture strip (exercise 3 of lesson 8) or plain (exercise 4 of lesson 8),
// as the story chooses (by default by whether it has drawings), with the
// places the story moves.
namespace zelmo {
namespace {

TwipRect Twips(const lesson::Rect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

// Center leaves the switch and shares the final return with any value outside the enumeration.
// Without a default label a compiler can warn when an enumerator is added.
Align Alignment(lesson::Align a) {
  switch (a) {
    case lesson::Align::Left: return Align::Left;
    case lesson::Align::Right: return Align::Right;
    case lesson::Align::Center: break;
  }
  return Align::Center;
}

// Only the size counts: a rectangle at 120, 600 with no width and no height is still unplaced,
// while one positive dimension is enough to count as placed.
bool Placed(const lesson::Rect& r) { return r.Width > 0 || r.Height > 0; }

ControlLayout StripImage(ControlRef ref, TwipRect place, bool stretch, std::string role) {
  ControlLayout c;
  c.Ref = std::move(ref);
  c.Kind = ControlKind::Image;
  c.Place = place;
  c.Stretch = stretch;
  c.AccessibleDescription = std::move(role);
  return c;
}

// The picture strip: three frames, two arrows and the store of drawings.
std::vector<ControlLayout> PictureStrip(int drawings) {
  std::vector<ControlLayout> c;
  c.push_back(
      StripImage({"Image1"}, {3720, 600, 1455, 1305}, true, "previous picture of the story"));
  // The panel is named as the Parent of Image2, whose place of 0, 0 is therefore its corner inside
  // the panel.
  ControlLayout box;
  box.Ref = {"Picture2"};
  box.Kind = ControlKind::Panel;
  box.Place = {5280, 600, 1470, 1335};
  box.BackColor = kWhite;
  box.Decoration = true;  // the frame around the current picture
  c.push_back(box);
  ControlLayout current =
      StripImage({"Image2"}, {0, 0, 1455, 1335}, true, "current picture of the story");
  current.Parent = "Picture2";
  c.push_back(current);
  c.push_back(StripImage({"Image3"}, {6840, 600, 1455, 1305}, true, "next picture of the story"));
  c.push_back(StripImage({"Image4"}, {3120, 960, 480, 480}, false, "arrow"));
  c.push_back(StripImage({"Image5"}, {8400, 840, 480, 480}, false, "arrow"));
  for (int k = 0; k < drawings; ++k) {
    // The first drawing stands apart and the rest follow 600 twips after one another: k = 0 gives
    // left 120, k = 1 gives 960, k = 2 gives 1560 and k = 11 gives 6960. With no drawings the loop
    // adds nothing, but the frames and arrows above remain.
    const TwipRect place{k == 0 ? 120 : 960 + 600 * (k - 1), k == 0 ? 6120 : 6000, 1095, 975};
    ControlLayout store = StripImage({"Image6", k}, place, false, "");
    store.SourceOnly = true;
    c.push_back(store);
  }
  return c;
}

StoryControlPlaces WithStrip() {
  StoryControlPlaces places;
  // Has to precede the lines that change single members of Frame, as it replaces all of it.
  places.Frame = StoryFramePlaces();
  places.Label2 = {120, 600, 2775, 615};
  places.Label1 = {120, 1320, 495, 375};
  places.Combo1 = {720, 1320, 2175, 420};
  places.Command2 = {7800, 4920, 1095, 375};
  places.Lines = {{0, 1800, 3000, 1800},   {0, 1800, 0, 5280},       {0, 5280, 7680, 5280},
                  {9120, 600, 9120, 4800}, {7680, 4800, 9120, 4800}, {7680, 5280, 7680, 4800},
                  {3000, 600, 9120, 600},  {3000, 600, 3000, 1800}};
  places.Frame.GoTo = {4440, 120, 1785, 375};
  places.Frame.Exercise1 = {6240, 0, 615, 495};
  places.Frame.Exercise2a = {6840, 0, 615, 495};
  places.Frame.Exercise2b = {7440, 0, 615, 495};
  places.Frame.Exercise3 = {8040, 0, 615, 495};
  places.Frame.Exercise4 = {8640, 0, 615, 495};
  return places;
}

StoryControlPlaces WithoutStrip() {
  StoryControlPlaces places;
  places.Frame = StoryFramePlaces();
  places.Label2 = {120, 600, 6375, 375};
  places.Label1 = {3480, 240, 495, 375};
  places.Combo1 = {3960, 120, 2295, 420};
  places.Command2 = {7680, 4920, 1095, 375};
  places.Lines = {{0, 960, 9120, 960},     {0, 960, 0, 5280},        {0, 5280, 7200, 5280},
                  {9120, 960, 9120, 4800}, {7200, 4800, 9120, 4800}, {7200, 5280, 7200, 4800}};
  places.Frame.GoTo = {6240, 120, 1785, 375};
  places.Frame.Exercise1 = {8040, 0, 615, 495};
  places.Frame.Exercise2a = {8640, 0, 615, 495};
  places.Frame.Exercise2b = {7440, 480, 615, 495};
  places.Frame.Exercise3 = {8040, 480, 615, 495};
  places.Frame.Exercise4 = {8640, 480, 615, 495};
  return places;
}

}  // namespace

StoryControlPlaces StoryPlaces(const lesson::Story& story) {
  // The design is only the starting point; everything below replaces single places in this local
  // copy.
  StoryControlPlaces places =
      lesson::DesignOf(story) == lesson::kPicturesDesign ? WithStrip() : WithoutStrip();
  const lesson::StoryWindowPlaces& w = story.Window;
  // Pairs each optional place of the story with the place it would replace. The entries are
  // pointers into the story and into the local places, so the loop writes straight into the
  // result; an optional without a value leaves the design's place alone.
  const std::pair<const std::optional<lesson::Rect>*, TwipRect*> moved[] = {
      {&w.Instruction, &places.Label2},
      {&w.PersonLabel, &places.Label1},
      {&w.Persons, &places.Combo1},
      {&w.Next, &places.Command2},
      {&w.GoTo, &places.Frame.GoTo}};
  for (const auto& [given, place] : moved)
    if (*given) *place = Twips(**given);
  // The order here is the order in which a lesson must list its exercise places: 1, 2a, 2b, 3, 4.
  TwipRect* const exercises[] = {&places.Frame.Exercise1, &places.Frame.Exercise2a,
                                 &places.Frame.Exercise2b, &places.Frame.Exercise3,
                                 &places.Frame.Exercise4};
  // All five or none: a list of four places is ignored as a whole and the design's buttons stay
  // where they are.
  if (w.Exercises.size() == std::size(exercises))
    for (std::size_t k = 0; k < w.Exercises.size(); ++k) *exercises[k] = Twips(w.Exercises[k]);
  // A frame given by the story replaces the design's outline completely instead of adding to it,
  // hence the clear. An empty one keeps the outline.
  if (!w.Frame.empty()) {
    places.Lines.clear();
    for (const lesson::FrameLine& l : w.Frame) places.Lines.push_back({l.X1, l.Y1, l.X2, l.Y2});
  }
  return places;
}

Verdict StoryMaterial::Judge(std::string_view collapsedText, int gap, int person,
                             std::string* hint) const {
  switch (lesson::JudgeOther(Source, collapsedText, gap, person)) {
    case lesson::Judgement::Accept: return Verdict::Accept;
    case lesson::Judgement::Hint:
      // The caller may pass null if it does not want the message. The dereference relies on
      // HintRule finding a rule for the same arguments for which JudgeOther has just answered
      // Hint. For the other verdicts the caller's string is left untouched.
      if (hint) *hint = lesson::HintRule(Source, collapsedText, gap, person)->Message;
      return Verdict::Hint;
    case lesson::Judgement::Reject: break;
  }
  return Verdict::Reject;
}

std::optional<StoryMaterial> MakeStoryMaterial(const lesson::Lesson& lesson, int number) {
  // If two stories carry the same number, the first one is taken.
  const auto found = std::find_if(lesson.Stories.begin(), lesson.Stories.end(),
                                  [number](const lesson::Story& s) { return s.Number == number; });
  if (found == lesson.Stories.end()) return std::nullopt;
  StoryMaterial m;
  // A copy, because the lesson is const and FlowStory may change the story. From here on story
  // refers to this copy, so the places read below are the flowed ones.
  m.Source = *found;
  lesson::Story& story = m.Source;
  // A single gap or piece without a size is enough to send the whole story through FlowStory. It
  // has to happen before any place is read.
  const bool unplaced = std::any_of(story.Gaps.begin(), story.Gaps.end(),
                                    [](const auto& g) { return !Placed(g.Place); }) ||
                        std::any_of(story.Pieces.begin(), story.Pieces.end(),
                                    [](const auto& p) { return !Placed(p.Place); });
  if (unplaced) lesson::FlowStory(story);

  // Any number other than 3 takes the window of story 4; the window name further down makes the
  // same choice.
  m.Id = number == 3 ? WindowId::Zelmo08d3 : WindowId::Zelmo08d4;
  m.TitleSuffix = story.Title;
  m.Instruction = story.Instruction;
  m.FirstFocus = story.FirstFocus;
  m.SubjectPiece = story.SubjectPiece;
  m.OtherPersonPiece = story.OtherPiece;
  // Stops at the shorter of the two lists: a missing person keeps its default entry and surplus
  // ones are dropped.
  for (std::size_t k = 0; k < m.Persons.size() && k < story.Persons.size(); ++k)
    m.Persons[k] = {story.Persons[k].Label, story.Persons[k].Subject, story.Persons[k].Other};
  // The order is kept, so a drawing's position in the lesson is also its number in the store of
  // the strip. The count is taken from the finished list and cannot differ from it.
  for (const std::string& name : story.Drawings) m.DrawingPictures.push_back(PictureNamed(name));
  m.Drawings = static_cast<int>(m.DrawingPictures.size());

  // The lesson's word classes in its colours: the three of the design and any
  // further ones it declares.
  for (const lesson::WordClass& c : lesson.Classes) {
    // For() hands back two pointers, and writing through them puts the colours into the material.
    const auto [open, answered] = m.Colors.For(c.Tag);
    *open = WindowsColor(c.Open);
    *answered = WindowsColor(c.Answered);
  }
  // The first class with the tag gives the name; a tag the lesson does not declare gives an empty
  // name rather than an error.
  const auto className = [&](const std::string& tag) {
    for (const lesson::WordClass& c : lesson.Classes)
      if (c.Tag == tag) return c.Name;
    return std::string();
  };

  for (const lesson::Gap& g : story.Gaps) {
    GapSpec gap;
    gap.BaseForm = g.Base;
    gap.Class = g.Class;
    gap.ClassName = className(g.Class);
    // With fewer forms than persons the remaining expected forms stay empty, and forms beyond the
    // last person are ignored.
    for (std::size_t p = 0; p < gap.Expected.size() && p < g.Forms.size(); ++p)
      gap.Expected[p] = g.Forms[p];
    gap.Place = Twips(g.Place);
    gap.Picture = g.Drawing;
    gap.InitialText = g.Initial;
    gap.Font = g.Font;
    m.Gaps.push_back(std::move(gap));
  }
  for (const lesson::Piece& p : story.Pieces) {
    PieceSpec piece;
    // The lesson's own index is kept, not the position, because the reading order refers to pieces
    // by it.
    piece.Index = p.Index;
    piece.Text = p.Text + (p.Break ? "\r\n" : "");
    piece.Place = Twips(p.Place);
    piece.Alignment = Alignment(p.Alignment);
    piece.MultiLine = p.MultiLine;
    piece.Locked = p.Locked;
    piece.Font = p.Font;
    m.Pieces.push_back(std::move(piece));
  }
  m.ReadingOrder = story.Lines;

  const std::string name = LessonWindowName(lesson, number == 3 ? "d3" : "d4");
  // The strip depends on the design while the name depends on the number, so story 3 in the plain
  // design is still named with "d3" but gets no strip.
  const bool strip = lesson::DesignOf(story) == lesson::kPicturesDesign;
  // Comes last because it is given the material with its gaps, pieces and persons filled in. The
  // empty vector is spelled out since both branches of the conditional need a common type.
  m.Layout = BuildStoryLayout(m, name, StoryPlaces(story),
                              strip ? PictureStrip(m.Drawings) : std::vector<ControlLayout>{});
  return m;
}

}  // namespace zelmo
