#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StoryMaterial.hpp"
#include "StoryState.hpp"
#include "frame/ExerciseFrame.hpp"
#include "shared/ControlTable.hpp"
#include "shared/Controls.hpp"
#include "shared/Program.hpp"
#include "shared/Texts.hpp"
#include "shared/Window.hpp"

namespace zelmo {

// A story window's controls as plain state.
struct StoryForm {
  explicit StoryForm(const StoryMaterial& material);

  Button Command1{UiText(TextId::Start)};            // Start / Restart
  Button Command4{UiText(TextId::Solution), false};  // the current gap's solution
  Button Command2{UiText(TextId::Next), false, true,
                  true};  // judges the current gap; the default button
  Label Label1{UiText(TextId::StoryPersonLabel)};
  Label Label2;                                // Label2(0), the instruction
  ComboBox Combo1;                             // the person
  std::vector<TextBox> Text1;                  // the gaps
  std::vector<std::pair<int, TextBox>> Text2;  // the fixed pieces by element number
  // Picture strip (story 3): previous, current and next drawing, two arrows,
  // and the store of drawings the frames copy from.
  Image Image1{PictureId::None, true, true};
  Image Image2;
  Image Image3{PictureId::None, true, true};
  Image Image4{PictureId::ArrowLeft};
  Image Image5{PictureId::ArrowRight};
  std::vector<Image> Image6;

  TextBox& Piece(int index);  // Text2(index); throws for an element that does not exist
};

// Story gap-fill windows zelmo08d3 and zelmo08d4: one engine, the story's
// material and rule.
class StoryWindow final : public TableWindow<StoryWindow> {
 public:
  StoryWindow(Program& program, const StoryMaterial& material);

  const WindowLayout& Layout() const override;
  const ControlTable<StoryWindow>& Controls() const { return controls_; }
  void Load() override;

  const StoryMaterial& Material() const { return material_; }
  StoryForm& Form() { return form_; }
  StoryState& State() { return state_; }
  const StoryState& State() const { return state_; }
  StoryPhase Phase() const { return phase_; }
  // A gap of the run under way is answered (locked).
  bool HoldsWork() const override {
    return phase_ == StoryPhase::Running && state_.AnsweredCount > 0;
  }
  ExerciseFrame& Frame() { return frame_; }

  // Handlers, by control.
  void Combo1_Click();
  void Command1_Click();  // Start / Restart
  void Command2_Click();  // Next
  void Command4_Click();  // Solution
  void Text1_GotFocus(int index);
  void Image4_Click();  // one drawing back
  void Image5_Click();  // one drawing on

 private:
  ControlTable<StoryWindow> MakeControls() const;
  void baselista();
  void ige1lista();
  void ige2lista();
  void ige3lista();
  void FillExpected(int person);
  void szem();
  void Oke();
  void Hiba();
  void dodo();
  void kepvalt();
  void kepvalt3();
  void SetPersonPieces();
  void FocusGap(int index);
  // Each gap's description: the story's words before and after it ("…" for
  // the gap), from the texts shown now.
  void DescribeGaps();
  std::string ElementText(const StoryElement& element);
  static std::string Tidied(std::string_view text);
  TextBox& Gap(int index);
  // A gap's new state, and its looks drawn from it.
  void SetGapState(int index, GapState state);
  // The buttons as the phase has them.
  void SetPhase(StoryPhase phase);

  Program& program_;
  const StoryMaterial& material_;
  StoryForm form_;
  StoryState state_;
  StoryPhase phase_ = StoryPhase::Loaded;
  bool restartOffered_ = false;  // Start has become Restart, for good
  ExerciseFrame frame_;
  ControlTable<StoryWindow> controls_;
};

}  // namespace zelmo
