/*
 * Builds the description of the drill window: place, font, colours and screen-reader texts of its
 * controls. Small builder functions fill in what controls of one kind share, MakeDrillLayout
 * adjusts single ones and collects them in a list, and ExerciseFrame then adds the frame's
 * controls to the same layout. LayoutFor keeps a finished layout for each lesson number, and the
 * window holds a reference to that stored copy. The control names used here have to agree with
 * those in DrillWindow::Controls and DrillFrameNames.
 */
#include "DrillWindow.hpp"

#include <map>

#include "frame/ExerciseFrame.hpp"
#include "shared/Module1.hpp"

namespace zelmo {
namespace {

const FontSpec kButtonFont{"MS Sans Serif", 9.75, true};
const FontSpec kNumberFont{"MS Sans Serif", 13.5, true};
const FontSpec kTitleFont{"Arial", 12, true};
const FontSpec kSerifFont{"MS Serif", 12, true};

ControlLayout Button(std::string name, TwipRect place, const FontSpec& font = kButtonFont) {
  ControlLayout c;
  c.Ref = {std::move(name)};
  c.Kind = ControlKind::Button;
  c.Place = place;
  c.Font = font;
  return c;
}

// Without `back` the label's BackColor stays unset; only the task number and the Plus invitation
// pass one.
ControlLayout Label(std::string name, TwipRect place, const FontSpec& font, Color fore,
                    std::optional<Color> back = std::nullopt) {
  ControlLayout c;
  c.Ref = {std::move(name)};
  c.Kind = ControlKind::Label;
  c.Place = place;
  c.Font = font;
  c.ForeColor = fore;
  c.BackColor = back;
  return c;
}

// Serves the record and the three parts of the sentence. The record box gets its scroll bar from
// the caller.
ControlLayout Box(std::string name, TwipRect place, Align align, std::string accessible) {
  ControlLayout c;
  c.Ref = {std::move(name)};
  c.Kind = ControlKind::TextBox;
  c.Place = place;
  c.Font = kSerifFont;
  c.Alignment = align;
  c.Border = true;
  c.MultiLine = true;
  c.AccessibleName = std::move(accessible);
  c.Hungarian = true;  // the sentence, the answer, the solved sentences
  return c;
}

// `sourceOnly` marks the six person pictures, whose Picture is copied to Image7 when a Plus task
// is shown.
ControlLayout Picture(std::string name, TwipRect place, bool sourceOnly) {
  ControlLayout c;
  c.Ref = {std::move(name)};
  c.Kind = ControlKind::Image;
  c.Place = place;
  c.Stretch = true;
  c.SourceOnly = sourceOnly;
  return c;
}

WindowLayout MakeDrillLayout(const lesson::Lesson& lesson) {
  WindowLayout w;
  w.Id = WindowId::Zelmo08d1;
  w.Name = LessonWindowName(lesson, "d1");
  w.Width = 9225;
  w.Height = 5880;
  w.BackColor = Rgb(0, 128, 128);
  w.Font = {"MS Sans Serif", 8.25, true};
  w.FirstInTabOrder = "Command1";

  auto& c = w.Controls;
  c.push_back(Button("Command1", {0, 0, 1215, 495}));
  c.push_back(Button("Command8", {1200, 0, 1215, 495}));
  // A control that needs more than its builder sets is finished in a local first, because
  // push_back stores a copy and later changes to the local would not reach the list.
  ControlLayout one = Button("Command5", {8040, 0, 615, 495}, kNumberFont);
  one.AccessibleName = UiText(TextId::Exercise1Name);
  c.push_back(one);
  ControlLayout twoA = Button("Command6", {8640, 0, 615, 495}, kNumberFont);
  twoA.AccessibleName = UiText(TextId::Exercise2aName);
  c.push_back(twoA);
  ControlLayout heading = Label("Label2", {240, 600, 6375, 375}, kTitleFont, kWhite);
  heading.AccessibleDescription = UiText(TextId::HeadingRole);
  c.push_back(heading);

  ControlLayout record =
      Box("Text4", {240, 960, 8775, 2295}, Align::Center, UiText(TextId::RecordName));
  record.VerticalScroll = true;
  c.push_back(record);

  ControlLayout sign = Picture("Image7", {2160, 3360, 615, 495}, false);
  // Picture turns stretching on, so it is turned off again for the sign.
  sign.Stretch = false;
  sign.AccessibleDescription = UiText(TextId::PictureRole);
  c.push_back(sign);
  ControlLayout hint = Label("Label3", {2880, 3480, 5535, 375}, kSerifFont, kWhite);
  hint.AccessibleDescription = UiText(TextId::HintRole);
  hint.Hungarian = true;
  c.push_back(hint);
  ControlLayout number =
      Label("Label6", {8400, 3360, 735, 495}, {"MS Serif", 13.5, true}, kWhite, Rgb(0, 64, 64));
  number.Border = true;
  number.Alignment = Align::Center;
  number.AccessibleDescription = UiText(TextId::TaskNumberRole);
  c.push_back(number);

  // The three boxes read as one line: the text before the gap is right-aligned and the text after
  // it left-aligned, so both lie against the answer. Neighbours overlap by 15 units: Text2 ends at
  // 360 + 2535 = 2895 and Text1 starts at 2880.
  c.push_back(Box("Text2", {360, 3960, 2535, 405}, Align::Right, UiText(TextId::BeforeGapName)));
  c.push_back(Box("Text1", {2880, 3960, 2535, 405}, Align::Center, UiText(TextId::AnswerName)));
  c.push_back(Box("Text3", {5400, 3960, 3615, 405}, Align::Left, UiText(TextId::AfterGapName)));
  c.push_back(Button("Command2", {4080, 4440, 1215, 495}));

  // Image1 starts at 240 and Image6 at 240 + 5 * 615 = 3315, ending at 3930, just left of Command2
  // at 4080.
  for (int k = 1; k <= 6; ++k)
    c.push_back(Picture("Image" + std::to_string(k), {240 + (k - 1) * 615, 4440, 615, 495}, true));

  // Takes the window's own font, so w.Font has to be set before this point.
  ControlLayout invitation =
      Label("Label1", {3120, 4920, 5055, 615}, w.Font, Rgb(255, 255, 192), Rgb(0, 0, 64));
  invitation.Border = true;
  invitation.Alignment = Align::Center;
  invitation.AccessibleDescription = UiText(TextId::InvitationRole);
  c.push_back(invitation);
  c.push_back(Button("Plus", {8160, 4920, 975, 495}));

  FramePlaces frame;
  frame.Close = {2400, 0, 1215, 495};
  frame.GoTo = {5880, 120, 2055, 375};
  frame.GoToColor = kWhite;
  frame.Exercise2b = {7440, 480, 615, 495};
  frame.Exercise3 = {8040, 480, 615, 495};
  frame.Exercise4 = {8640, 480, 615, 495};
  frame.Char = {120, 5400, 855, 495};
  frame.KeyHelp = {960, 5520, 8175, 375};
  ExerciseFrame::AddLayout(w, DrillFrameNames(), frame);
  return w;
}

}  // namespace

WindowLayout DrillWindow::MakeLayout(const lesson::Lesson& lesson) {
  return MakeDrillLayout(lesson);
}

// The layout outlives the window (a view may still hold it): one for each
// lesson number, for the whole run.
const WindowLayout& DrillWindow::LayoutFor(const lesson::Lesson& lesson) {
  // Inserting into a std::map does not move its existing entries, so references handed out earlier
  // stay valid when another lesson is added. The lesson number alone is the key: a second lesson
  // with the same number gets the layout built for the first.
  static std::map<int, WindowLayout> layouts;
  auto it = layouts.find(lesson.Texts.Number);
  if (it == layouts.end()) it = layouts.emplace(lesson.Texts.Number, MakeLayout(lesson)).first;
  return it->second;
}

const WindowLayout& DrillWindow::Layout() const { return layout_; }

std::string DrillWindow::HintCaption(std::string_view verb) {
  return "..." + std::string(verb) + "...";
}

}  // namespace zelmo
