#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "DrillState.hpp"
#include "frame/ExerciseFrame.hpp"
#include "shared/ControlTable.hpp"
#include "shared/Controls.hpp"
#include "shared/Program.hpp"
#include "shared/Texts.hpp"
#include "shared/Window.hpp"

namespace zelmo {

// The drill window's controls as plain state.
struct DrillForm {
  DrillForm() {
    Text3.Locked = true;
    Text4.BackColor = Rgb(192, 255, 192);
  }

  Button Command1{UiText(TextId::Start)};                    // Start / Restart
  Button Command2{UiText(TextId::Next), false, true, true};  // judge; the default button
  Button Command8{UiText(TextId::Solution), false};          // show the expected answer
  Button Command5{UiText(TextId::DrillExercise1)};           // exercise 1
  Button Command6{UiText(TextId::DrillExercise2a)};          // exercise 2a
  Button Plus{UiText(TextId::Plus)};                         // Plus variant
  Label Label1{UiText(TextId::PlusInvitation)};
  Label Label2{"3.  Put in the missing suffixes."};  // exercise title
  Label Label3;                                      // verb hint or question
  Label Label6{"", false};                           // Plus task number
  TextBox Text1;                                     // the gap
  TextBox Text2;                                     // before the gap
  TextBox Text3;                                     // after the gap, read-only
  TextBox Text4;                                     // record of solved sentences
  Image Image1{PictureId::None, false, true};        // person pictures, sources for Image7
  Image Image2{PictureId::None, false, true};
  Image Image3{PictureId::None, false, true};
  Image Image4{PictureId::None, false, true};
  Image Image5{PictureId::None, false, true};
  Image Image6{PictureId::None, false, true};
  Image Image7{PictureId::None, false, false};  // the sign shown beside the hint
};

// The frame controls' names in the drill window.
FrameNames DrillFrameNames();

// Where a drill run stands: Start offered, tasks being answered, or the run
// accomplished (Start has become Restart).
enum class DrillPhase { Ready, Running, Accomplished };

// The drill's three runs.
enum class DrillRun { Basic, Plus, Questions };

// Drill window zelmo08d1: exercise 1 (basic and Plus) and exercise 2a. Each
// of the three is a run of its own (DrillRuns.hpp); the window's routines are
// the entry points and leave what differs to the run.
class DrillWindow final : public TableWindow<DrillWindow> {
 public:
  static constexpr WindowId kWindow = WindowId::Zelmo08d1;

  explicit DrillWindow(Program& program);
  ~DrillWindow() override;

  const WindowLayout& Layout() const override;
  // The window's layout for the lesson.
  static WindowLayout MakeLayout(const lesson::Lesson& lesson);
  // What the hint label shows for a verb ("...megy...").
  static std::string HintCaption(std::string_view verb);
  void Load() override;
  static const ControlTable<DrillWindow>& Controls();
  ExerciseFrame& Frame() { return frame_; }

  DrillForm& Form() { return form_; }
  DrillState& State() { return state_; }
  const DrillState& State() const { return state_; }
  DrillPhase Phase() const { return phase_; }
  // The run the window is in; none before an exercise is chosen.
  std::optional<DrillRun> CurrentRun() const;
  // A run is under way.
  bool HoldsWork() const override { return phase_ == DrillPhase::Running; }

  // The text the current task expects, as Next judges it.
  std::string ExpectedText();

  // The task as a screen reader says it: its number, the person or the
  // question, the hint, the sign and the sentence with the gap ("…").
  std::string TaskText(int number);

  // What an opener writes into the window: the heading and the hint shown,
  // and, from a story window, exercise 1's button disabled.
  void Opened(Exercise exercise, WindowId from);

  // Handlers, by control.
  void Command1_Click();  // Start / Restart
  void Command2_Click();  // Next
  void Command8_Click();  // Solution
  void Plus_Click();
  void Command5_Click();  // "&1"
  void Command6_Click();  // "&2a"
  void Text1_GotFocus();
  void Text2_GotFocus();
  void Text4_Change();

 private:
  class Run;
  class BasicRun;
  class PlusRun;
  class QuestionRun;

  // The current run; throws when none is chosen.
  Run& Chosen();
  // Takes the run of the exercise chosen, basic or Plus in exercise 1.
  void ChooseRun(bool plus);

  void DrawUnused(std::span<const std::string> table, int count);
  void SetHeading(const std::string& heading);
  void helyes();
  void rossz();
  void mehet();
  // The end of a run: the box that says so, then the window as after a run
  // (Accomplished), then `then`.
  void kesz(Continuation then);
  void Accomplished();
  void Change();
  void kepek();
  void FillExercise1();
  void OfferedOnly();
  void AnnounceTask(int number);
  void AppendRecord(const std::string& before, const std::string& answer, const std::string& after);
  void SetRecord(std::string text);
  static const WindowLayout& LayoutFor(const lesson::Lesson& lesson);

  Program& program_;
  const WindowLayout& layout_;
  DrillForm form_;
  DrillState state_;
  DrillPhase phase_ = DrillPhase::Ready;
  ExerciseFrame frame_;
  std::unique_ptr<Run> basic_, plus_, questions_;
  Run* run_ = nullptr;
};

}  // namespace zelmo
