#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/ControlTable.hpp"
#include "shared/Program.hpp"
#include "shared/Texts.hpp"
#include "shared/Window.hpp"

namespace zelmo {

// sobre: the start-up window for its first 800 ms, the About window later.
class SobreWindow final : public TableWindow<SobreWindow> {
 public:
  static constexpr WindowId kWindow = WindowId::Sobre;
  explicit SobreWindow(Program& program);

  const WindowLayout& Layout() const override;
  static const ControlTable<SobreWindow>& Controls();
  void Load() override;
  void Unload() override;
  // The start-up window cannot be closed by the learner.
  bool MayClose() const override;

  // The About look, also when the window is open already.
  void ShowAboutLook();
  // The text of the information message behind the notepad; its second
  // paragraph says what kind of program it is where it runs.
  static std::string InformationText(const std::string& crlf,
                                     Platform platform = Platform::Desktop);

  Label SSPanel1;
  Label SSPanel2{UiText(TextId::SplashTitle)};
  Image Image1;  // the logo frame being shown
  Label Label5{UiText(TextId::SplashLanguage)};
  Label Label1;  // the textbook
  Label Label4;  // the maker's credit line
  Label Label6{UiText(TextId::SplashMore)};
  Image Image2{PictureId::Notepad};
  Image Image3{PictureId::LogoFrame1, false};  // the three frames of the logo
  Image Image4{PictureId::LogoFrame2, false};
  Image Image5{PictureId::LogoFrame3, false};
  Button Command1{UiText(TextId::AboutOk), true, false};
  Timer Timer1{800, true};
  Timer Timer2{700, true};

  // Handlers, by control.
  void Command1_Click();  // OK
  void Image2_Click();    // the information message
  void Timer1_Tick();     // the end of the start-up
  void Timer2_Tick();     // the logo's next frame

 private:
  Program& program_;
};

// alap: the main menu.
class AlapWindow final : public TableWindow<AlapWindow> {
 public:
  static constexpr WindowId kWindow = WindowId::Alap;
  explicit AlapWindow(Program& program);

  const WindowLayout& Layout() const override;
  static const ControlTable<AlapWindow>& Controls();
  void Load() override;

  static std::string HowToText(const std::string& crlf);

  // The labels that show the lesson's lines of the menu, each with its line.
  struct MenuLine {
    Label AlapWindow::*Field;
    std::string_view Name;
    std::string Text;
    std::size_t Entry;  // of lesson::LessonTexts::Menu
    int Line;           // 1 or 2; 0: both, one after the other
  };
  static std::vector<MenuLine> MenuLines(const lesson::Lesson& lesson);
  // The window's layout for the lesson.
  static WindowLayout MakeLayout(const lesson::Lesson& lesson);

  Label Panel3D1{UiText(TextId::MenuHeading)};
  Button AniButton1{UiText(TextId::MenuExercise1)};
  Button AniPushButton1{UiText(TextId::MenuExercise2a)};
  Button AniButton4{UiText(TextId::MenuExercise2b), false};
  Button AniButton3{UiText(TextId::MenuExercise3)};
  Button AniPushButton3{UiText(TextId::MenuExercise4)};
  Label Label1;
  Label Label5;
  Label Label3;
  Label Label7;
  Label Label4{UiText(TextId::MenuExercise2bLine1), true, false};
  Label Label2;
  Label Label8;
  Label Label6;
  Button Command1{UiText(TextId::MenuEnd)};
  MenuItem mnuAbout{UiText(TextId::MenuAbout)};
  MenuItem mnuHow{UiText(TextId::MenuHowTo)};

  // Handlers, by control.
  void AniButton1_Click();      // exercise 1
  void AniPushButton1_Click();  // exercise 2a
  void AniButton3_Click();      // exercise 3
  void AniPushButton3_Click();  // exercise 4
  void Command1_Click();        // End
  void mnuAbout_Click();
  void mnuHow_Click();

 private:
  Program& program_;
};

// hatter: the maximised backdrop behind the main menu and the exercises.
class HatterWindow final : public Window {
 public:
  static constexpr WindowId kWindow = WindowId::Hatter;
  explicit HatterWindow(Program& program);
  const WindowLayout& Layout() const override;
  void VisitControls(ControlVisitor&) override {}
  void Load() override;
};

}  // namespace zelmo
