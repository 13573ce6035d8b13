#pragma once

#include <string>

#include "shared/Window.hpp"

namespace zelmo {

class App;

// sobre: the start-up window for its first 800 ms, the About window later.
class SobreWindow final : public Window {
 public:
  explicit SobreWindow(App& app);

  const WindowLayout& Layout() const override;
  void VisitControls(ControlVisitor& visitor) override;
  void Load() override;
  void Unload() override;
  // The start-up window cannot be closed by the learner.
  bool MayClose() const override;

  // The About look, also when the window is open already.
  void ShowAboutLook();
  // The text of the information message behind the notepad.
  static std::string InformationText(const std::string& crlf);

  Label SSPanel1;
  Label SSPanel2{"Z E L M O !"};
  Image Image1;                        // the logo frame being shown
  Label Label5{"(Magyar mint idegen nyelv     Hungarian as a foreign language)"};
  Label Label1;                        // the textbook
  Label Label4;                        // the maker's credit line
  Label Label6{"For more information click here:"};
  Image Image2{PictureId::Notepad};
  Image Image3{PictureId::LogoFrame1, false};  // the three frames of the logo
  Image Image4{PictureId::LogoFrame2, false};
  Image Image5{PictureId::LogoFrame3, false};
  Button Command1{"&OK", true, false};
  Timer Timer1{800, true};
  Timer Timer2{700, true};

 protected:
  void OnClick(const ControlRef& control) override;
  void OnTick(const ControlRef& timer) override;

 private:
  App& app_;
};

// alap: the main menu.
class AlapWindow final : public Window {
 public:
  explicit AlapWindow(App& app);

  const WindowLayout& Layout() const override;
  void VisitControls(ControlVisitor& visitor) override;
  void Load() override;

  static std::string HowToText(const std::string& crlf);

  Label Panel3D1{"Choose an exercise and click the icon"};
  Button AniButton1{"&1"};
  Button AniPushButton1{"&2a"};
  Button AniButton4{"2&b", false};
  Button AniButton3{"&3"};
  Button AniPushButton3{"&4"};
  Label Label1{"Put in the right verb form."};
  Label Label5{"(Verbal prefixes and suffixes.)"};
  Label Label3{"Answer the questions."};
  Label Label7{"(Verbs with prefixes in affirmative and negative sentences.)"};
  Label Label4{"Fill in the gaps with the right verb form.", true, false};
  Label Label2{"Fill in the gaps according to the pictures."};
  Label Label8{"(Verbal and adverbial suffixes)"};
  Label Label6{"Put in the missing words, prefixes and/or suffixes."};
  Button Command1{"&End"};
  MenuItem mnuAbout{"&About..."};
  MenuItem mnuHow{"&How to ..."};

 protected:
  void OnClick(const ControlRef& control) override;

 private:
  void OpenExercise(WindowId window);
  App& app_;
};

// hatter: the maximised backdrop behind the main menu and the exercises.
class HatterWindow final : public Window {
 public:
  explicit HatterWindow(App& app);
  const WindowLayout& Layout() const override;
  void VisitControls(ControlVisitor&) override {}
  void Load() override;
};

}  // namespace zelmo
