#pragma once

#include <string>
#include <vector>

#include "shared/ControlTable.hpp"
#include "shared/Controls.hpp"
#include "shared/Layout.hpp"
#include "shared/Program.hpp"
#include "shared/Texts.hpp"
#include "shared/Window.hpp"

namespace zelmo {

// The key-help label's text: the small letters of the key mapping.
extern const char* const kKeyHelpText;

// One letter of the key-help line as a key of the on-screen keypad: the
// characters it spans in the line and what a screen reader calls it.
struct KeypadKey {
  int First = 0;     // character index in the key-help line
  int End = 0;       // one past its last character
  std::string Name;  // "á, key apostrophe"
};
template <class F>
void ForEachField(const KeypadKey& v, F&& f) {
  f("First", v.First);
  f("End", v.End);
  f("Name", v.Name);
}
std::vector<KeypadKey> KeyHelpKeypad();

// The controls' names in one exercise window. An empty name: the window
// handles that button itself (the drill window's own "&1" and "&2a").
struct FrameNames {
  std::string Close = "Command3";
  std::string Exercise1;
  std::string Exercise2a;
  std::string Exercise2b = "Command7";
  std::string Exercise3;
  std::string Exercise4;
  std::string Char;
  std::string KeyHelp;
  std::string GoTo = "Label4";  // the "Go to exercise:" caption
};

// Where the frame's controls stand in one window.
struct FramePlaces {
  TwipRect Close, Exercise1, Exercise2a, Exercise2b, Exercise3, Exercise4, Char, KeyHelp;
  TwipRect GoTo;
  Color GoToColor = kBlack;
  Color KeyHelpFore = kBlack;
  Color KeyHelpBack = kWhite;
  double KeyHelpSize = 12;
};

// The frame every exercise window shares: jumps to the other exercises and
// back to the main menu, the key help (which is also an on-screen keypad),
// On&Top, How to... and About.
class ExerciseFrame {
 public:
  ExerciseFrame(Program& program, Window& owner, FrameNames names);
  ExerciseFrame(const ExerciseFrame&) = delete;
  ExerciseFrame& operator=(const ExerciseFrame&) = delete;

  // The shared first steps of every exercise window's load: centred, then
  // the On&Top handler once.
  void Load();
  void Visit(ControlVisitor& visitor) { controls_.Visit(*this, visitor); }
  // Runs the handler of one of the frame's controls; false for any other.
  bool Run(ControlEvent event, const ControlRef& control) {
    return controls_.Run(event, *this, control);
  }
  bool KeyPress(const ControlRef& control, char16_t& code) {
    return controls_.KeyPress(*this, control, code);
  }
  bool ClickAt(const ControlRef& control, int index) {
    return controls_.ClickAt(*this, control, index);
  }
  const ControlTable<ExerciseFrame>& Controls() const { return controls_; }

  // Adds the frame's controls and menus to a window's layout.
  static void AddLayout(WindowLayout& layout, const FrameNames& names, const FramePlaces& places);

  // The How to... text of a drill window or of a story window.
  static std::string HowToText(bool drill, const std::string& crlf);

  Button Close{UiText(TextId::FrameClose)};
  Button Exercise1{UiText(TextId::FrameExercise1)};
  Button Exercise2a{UiText(TextId::FrameExercise2a)};
  Button Exercise2b{UiText(TextId::FrameExercise2b), false};
  Button Exercise3{UiText(TextId::FrameExercise3)};
  Button Exercise4{UiText(TextId::FrameExercise4)};
  Button Char{UiText(TextId::FrameChar)};
  Label KeyHelp{kKeyHelpText, false};
  Label GoTo{UiText(TextId::FrameGoTo)};
  MenuItem mnuOntop{UiText(TextId::MenuOnTop)};
  MenuItem mnuHow{UiText(TextId::FrameHowTo)};
  MenuItem mnuAbout{UiText(TextId::FrameAbout)};

  // Handlers, by control.
  void Close_Click();  // back to the main menu
  void Exercise1_Click();
  void Exercise2a_Click();
  void Exercise3_Click();
  void Exercise4_Click();
  void Char_Click();  // shows or hides the key help
  void mnuOntop_Click();
  void mnuHow_Click();
  void mnuAbout_Click();
  void KeyHelp_ClickAt(int index);  // the keypad: a letter typed where the learner was

 private:
  ControlTable<ExerciseFrame> MakeControls() const;

  Program& program_;
  Window& owner_;
  FrameNames names_;
  ControlTable<ExerciseFrame> controls_;
};

}  // namespace zelmo
