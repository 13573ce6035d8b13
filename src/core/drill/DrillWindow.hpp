#pragma once

#include "DrillState.hpp"
#include "shared/Controls.hpp"
#include "shared/Window.hpp"
#include "shell/ExerciseFrame.hpp"

namespace zelmo {

// The drill window's controls as plain state.
struct DrillForm {
  DrillForm() {
    Text3.Locked = true;
    Text4.BackColor = Rgb(192, 255, 192);
  }

  Button Command1{"&Start"};                      // Start / Restart
  Button Command2{"&Next", false, true, true};    // judge; the default button
  Button Command8{"Sol&ution", false};            // show the expected answer
  Button Command5{"&1"};                          // exercise 1
  Button Command6{"&2a"};                         // exercise 2a
  Button Plus{"&Plus"};                           // Plus variant
  Label Label1{"If you want to practise with an extended variant of this exercise, click the "
               "\"Plus\" button."};
  Label Label2{"3.  Put in the missing suffixes."};  // exercise title
  Label Label3;                                   // verb hint or question
  Label Label6{"", false};                        // Plus task number
  TextBox Text1;                                  // the gap
  TextBox Text2;                                  // before the gap
  TextBox Text3;                                  // after the gap, read-only
  TextBox Text4;                                  // record of solved sentences
  Image Image1{PictureId::None, false, true};     // person pictures, sources for Image7
  Image Image2{PictureId::None, false, true};
  Image Image3{PictureId::None, false, true};
  Image Image4{PictureId::None, false, true};
  Image Image5{PictureId::None, false, true};
  Image Image6{PictureId::None, false, true};
  Image Image7{PictureId::None, false, false};    // the sign shown beside the hint
};

// The frame controls' names in the drill window.
FrameNames DrillFrameNames();

// Drill window zelmo08d1: exercise 1 (basic and Plus) and exercise 2a.
class DrillWindow final : public Window {
 public:
  explicit DrillWindow(App& app);

  const WindowLayout& Layout() const override;
  void VisitControls(ControlVisitor& visitor) override;
  void Load() override;

  DrillForm& Form() { return form_; }
  DrillState& State() { return state_; }
  const DrillState& State() const { return state_; }

  // The text the current task expects, as Next judges it.
  std::string ExpectedText();

  // What an opener writes into the window: the heading, and the hint shown.
  void SetHeading(const std::string& heading);
  ExerciseFrame& Frame() { return frame_; }

  // Handlers, by control.
  void Command1_Click();  // Start / Restart
  void Command2_Click();  // Next
  void Command8_Click();  // Solution
  void Plus_Click();
  void Command5_Click();  // "&1"
  void Command6_Click();  // "&2a"

 protected:
  void OnClick(const ControlRef& control) override;
  void OnGotFocus(const ControlRef& control) override;
  void OnKeyPress(const ControlRef& control, char16_t& code) override;
  void OnChange(const ControlRef& control) override;
  void OnClickAt(const ControlRef& control, int index) override;

 private:
  template <class Table>
  void DrawUnused(const Table& table, int count);
  void helyes();
  void rossz();
  void mehet();
  void kesz();
  void Change();
  void oszt();
  void kepek();
  void ShowBasicTask();
  void feladat();
  void szemely();
  void ShowQuestion(bool leadingSpace);
  void ShowSign();
  void SetExpectedFromSign();
  void AppendRecord(const std::string& before, const std::string& answer,
                    const std::string& after);
  void SetRecord(std::string text);

  App& app_;
  DrillForm form_;
  DrillState state_;
  ExerciseFrame frame_;
};

}  // namespace zelmo
