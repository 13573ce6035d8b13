#include "ShellWindows.hpp"

#include "App.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Module1.hpp"
#include "shared/Text.hpp"

namespace zelmo {
namespace {

ControlLayout Control(std::string name, ControlKind kind, TwipRect place, FontSpec font,
                      std::string parent = "") {
  ControlLayout c;
  c.Ref = {std::move(name)};
  c.Kind = kind;
  c.Place = place;
  c.Font = std::move(font);
  c.Parent = std::move(parent);
  return c;
}

}  // namespace

// ---- sobre ----

SobreWindow::SobreWindow(App& app) : Window(WindowId::Sobre, app.Ui()), app_(app) {
  Label1.Caption = "After the textbook \"Úton-útfélen magyarul\"";
  Label4.Caption = "Kőhíd Műhely" + app.Shared().CrLf + "Pécs, 2026";
}

const WindowLayout& SobreWindow::Layout() const {
  static const WindowLayout layout = [] {
    WindowLayout w;
    w.Id = WindowId::Sobre;
    w.Name = "sobre";
    w.Width = 5445;
    w.Height = 3405;
    w.BackColor = 0xC0C0C0;
    w.CloseButton = false;
    w.Dialog = true;
    w.FirstInTabOrder = "Command1";
    auto& c = w.Controls;
    const FontSpec tnr{"Times New Roman", 12, false};
    ControlLayout frame = Control("SSPanel1", ControlKind::Panel, {120, 120, 5175, 3135}, tnr);
    frame.AccessibleDescription = "about the program";
    c.push_back(frame);
    ControlLayout title =
        Control("SSPanel2", ControlKind::Panel, {1200, 480, 2655, 495}, {"Times New Roman", 18, true}, "SSPanel1");
    title.Alignment = Align::Center;
    c.push_back(title);
    ControlLayout logo = Control("Image1", ControlKind::Image, {4560, 120, 495, 495}, tnr, "SSPanel1");
    logo.Stretch = true;
    logo.AccessibleDescription = "logo";
    c.push_back(logo);
    // Wider than designed, so that its second line is not cut off.
    ControlLayout subtitle = Control("Label5", ControlKind::Label, {840, 960, 3615, 615}, tnr, "SSPanel1");
    subtitle.Alignment = Align::Center;
    c.push_back(subtitle);
    c.push_back(Control("Label1", ControlKind::Label, {360, 1680, 3975, 255},
                        {"Times New Roman", 9, false, true}, "SSPanel1"));
    c.push_back(Control("Label4", ControlKind::Label, {360, 2040, 1455, 615},
                        {"Times New Roman", 9, false}, "SSPanel1"));
    c.push_back(Control("Label6", ControlKind::Label, {1920, 2760, 2775, 255},
                        {"Times New Roman", 9.75, false, true}, "SSPanel1"));
    ControlLayout info = Control("Image2", ControlKind::Image, {4680, 2640, 360, 360}, tnr, "SSPanel1");
    info.Stretch = true;
    info.AccessibleDescription = "click for more information";
    c.push_back(info);
    for (const char* source : {"Image3", "Image4", "Image5"}) {
      ControlLayout frameSource = Control(source, ControlKind::Image, {240, 3000, 615, 495}, tnr);
      frameSource.SourceOnly = true;
      c.push_back(frameSource);
    }
    // On the window, above the panel, not inside it.
    c.push_back(Control("Command1", ControlKind::Button, {360, 2760, 855, 375},
                        {"MS Sans Serif", 9.75, true}));
    c.push_back(Control("Timer1", ControlKind::Timer, {}, tnr));
    c.push_back(Control("Timer2", ControlKind::Timer, {}, tnr));
    return w;
  }();
  return layout;
}

void SobreWindow::VisitControls(ControlVisitor& v) {
  v.Visit({"SSPanel1"}, SSPanel1);
  v.Visit({"SSPanel2"}, SSPanel2);
  v.Visit({"Image1"}, Image1);
  v.Visit({"Label5"}, Label5);
  v.Visit({"Label1"}, Label1);
  v.Visit({"Label4"}, Label4);
  v.Visit({"Label6"}, Label6);
  v.Visit({"Image2"}, Image2);
  v.Visit({"Image3"}, Image3);
  v.Visit({"Image4"}, Image4);
  v.Visit({"Image5"}, Image5);
  v.Visit({"Command1"}, Command1);
  v.Visit({"Timer1"}, Timer1);
  v.Visit({"Timer2"}, Timer2);
}

void SobreWindow::Load() {
  Props().Caption = "  About Zelmo!";
  CenterOnScreen();
  SetTopmost(Props(), true);
  Image1.Picture = Image3.Picture;
  if (app_.Shared().SplashDone == 0) {
    Props().Pointer = MousePointer::Hourglass;
    Command1.Visible = false;
  } else {
    Props().Pointer = MousePointer::Default;
    Command1.Visible = true;
    Timer1.Enabled = false;
  }
}

void SobreWindow::ShowAboutLook() {
  Timer1.Enabled = false;
  Props().Pointer = MousePointer::Default;
  Command1.Enabled = true;
  Command1.Visible = true;
}

void SobreWindow::Unload() { app_.Shared().SplashDone = 1; }

bool SobreWindow::MayClose() const { return app_.Shared().SplashDone != 0; }

void SobreWindow::OnClick(const ControlRef& c) {
  if (c.Name == "Command1") {
    app_.Unload(WindowId::Sobre);
  } else if (c.Name == "Image2") {
    Ui().ShowMessage({InformationText(app_.Shared().CrLf), MessageIcon::Information, "About Zelmo!"});
  }
}

void SobreWindow::OnTick(const ControlRef& timer) {
  if (timer.Name == "Timer1") {
    app_.Show(WindowId::Alap);
    app_.Unload(WindowId::Sobre);
  } else if (timer.Name == "Timer2") {
    if (Image1.Picture == Image3.Picture) Image1.Picture = Image4.Picture;
    else if (Image1.Picture == Image4.Picture) Image1.Picture = Image5.Picture;
    else if (Image1.Picture == Image5.Picture) Image1.Picture = Image3.Picture;
  }
}

std::string SobreWindow::InformationText(const std::string& crlf) {
  return "     Zelmo is the first (trial) version of one component of a larger multimedia "
         "software package which is being developed on the basis of the textbook of Hungarian "
         "for foreigners \"Úton-útfélen magyarul\" by Dóra Berkesi and Márton Lakatfalvi "
         "(Kőhíd Kiadó, Pécs, 2019-2021)." +
         crlf + crlf +
         "     In its present form, like other software of Kőhíd Műhely, the program is "
         "freeware, available on the Internet at https://zelmo.example.org, and it may be "
         "downloaded, copied, duplicated and distributed provided that it is distributed "
         "unchanged and without any charge for the copy. It is a normal desktop application, "
         "written in C++ with the Qt toolkit." +
         crlf + crlf +
         "     If you have any remark or suggestion, or you just want to let us know you are "
         "using the program, please contact me:  " +
         crlf + std::string(49, ' ') + "zelmo@example.org";
}

// ---- alap ----

AlapWindow::AlapWindow(App& app) : Window(WindowId::Alap, app.Ui()), app_(app) {}

const WindowLayout& AlapWindow::Layout() const {
  static const WindowLayout layout = [] {
    WindowLayout w;
    w.Id = WindowId::Alap;
    w.Name = "alap";
    w.Width = 5985;
    w.Height = 6915;
    w.BackColor = 0xC0C0C0;
    w.Font = {"MS Sans Serif", 8.25, true};
    auto& c = w.Controls;
    ControlLayout heading = Control("Panel3D1", ControlKind::Panel, {360, 240, 5175, 750},
                                    {"Times New Roman", 14.25, true});
    heading.ForeColor = 0x008080;
    heading.BackColor = 0xC0C0C0;
    heading.Alignment = Align::Center;
    c.push_back(heading);
    const FontSpec number{"MS Sans Serif", 13.5, true};
    const struct {
      const char* name;
      int top;
      const char* accessible;
    } buttons[] = {
        {"AniButton1", 1560, "Exercise 1: put in the right verb form"},
        {"AniPushButton1", 2280, "Exercise 2a: answer the questions"},
        {"AniButton4", 3000, "Exercise 2b: not offered"},
        {"AniButton3", 3720, "Exercise 3: fill in the gaps according to the pictures"},
        {"AniPushButton3", 4440, "Exercise 4: put in the missing words, prefixes and suffixes"},
    };
    for (const auto& b : buttons) {
      ControlLayout button = Control(b.name, ControlKind::PictureButton, {240, b.top, 1335, 630}, number);
      button.Picture = PictureId::ExerciseBook;
      button.Cursor = PictureId::PointingHand;
      button.AccessibleName = b.accessible;
      c.push_back(button);
    }
    const FontSpec bold{"Times New Roman", 12, true};
    const FontSpec italic{"Times New Roman", 12, false, true};
    const FontSpec serif{"MS Serif", 9.75, true};
    const struct {
      const char* name;
      int top;
      int height;
      FontSpec font;
    } labels[] = {
        {"Label1", 1560, 255, bold},  {"Label5", 1800, 330, italic}, {"Label3", 2160, 255, bold},
        {"Label7", 2400, 600, italic}, {"Label4", 3120, 480, serif}, {"Label2", 3720, 255, serif},
        {"Label8", 3960, 330, italic}, {"Label6", 4440, 480, serif},
    };
    for (const auto& l : labels) {
      ControlLayout label = Control(l.name, ControlKind::Label, {1680, l.top, 4140, l.height}, l.font);
      label.ForeColor = kBlack;
      c.push_back(label);
    }
    ControlLayout end = Control("Command1", ControlKind::Button, {2400, 5640, 1215, 495},
                                {"MS Sans Serif", 9.75, true});
    end.AccessibleName = "End the program";
    c.push_back(end);
    w.Menus.push_back({"&Help", {{{"mnuAbout"}}, {{"mnuHow"}}}});
    return w;
  }();
  return layout;
}

void AlapWindow::VisitControls(ControlVisitor& v) {
  v.Visit({"Panel3D1"}, Panel3D1);
  v.Visit({"AniButton1"}, AniButton1);
  v.Visit({"AniPushButton1"}, AniPushButton1);
  v.Visit({"AniButton4"}, AniButton4);
  v.Visit({"AniButton3"}, AniButton3);
  v.Visit({"AniPushButton3"}, AniPushButton3);
  v.Visit({"Label1"}, Label1);
  v.Visit({"Label5"}, Label5);
  v.Visit({"Label3"}, Label3);
  v.Visit({"Label7"}, Label7);
  v.Visit({"Label4"}, Label4);
  v.Visit({"Label2"}, Label2);
  v.Visit({"Label8"}, Label8);
  v.Visit({"Label6"}, Label6);
  v.Visit({"Command1"}, Command1);
  v.Visit({"mnuAbout"}, mnuAbout);
  v.Visit({"mnuHow"}, mnuHow);
}

void AlapWindow::Load() {
  app_.Show(WindowId::Hatter);
  CenterOnScreen();
  SetTopmost(Props(), true);
  Module1& shared = app_.Shared();
  SetMessages(shared);
  shared.AppTitle += kLessonSuffix;
  Props().Caption = shared.AppTitle;
}

void AlapWindow::OnClick(const ControlRef& c) {
  const std::string& n = c.Name;
  if (n == "AniButton1") {
    app_.ShowDrill(1).SetHeading("1. Put in the right verb forms.");
    app_.Unload(WindowId::Alap);
  } else if (n == "AniPushButton1") {
    app_.ShowDrill(2).SetHeading("2a. Answer the question according to the sign.");
    app_.Unload(WindowId::Alap);
  } else if (n == "AniButton3") {
    OpenExercise(WindowId::Zelmo08d3);
  } else if (n == "AniPushButton3") {
    OpenExercise(WindowId::Zelmo08d4);
  } else if (n == "Command1") {
    app_.End();
  } else if (n == "mnuAbout") {
    app_.OpenAbout();
  } else if (n == "mnuHow") {
    Ui().ShowMessage({HowToText(app_.Shared().CrLf), MessageIcon::Information, "How to ..."});
  }
}

void AlapWindow::OpenExercise(WindowId window) {
  app_.Show(window);
  app_.Unload(WindowId::Alap);
}

std::string AlapWindow::HowToText(const std::string& crlf) {
  std::string text =
      "You can type the special Hungarian characters (á, é etc.) on an English keyboard this "
      "way: ";
  for (std::string_view letter : SmallHungarianLetters()) {
    // The á line has a second space before its equals sign.
    const std::string gap = letter == "á" ? "  = " : " = ";
    text += crlf + std::string(20, ' ') + std::string(letter) + gap + TypedKeyFor(letter);
  }
  return text;
}

// ---- hatter ----

HatterWindow::HatterWindow(App& app) : Window(WindowId::Hatter, app.Ui()) {}

const WindowLayout& HatterWindow::Layout() const {
  static const WindowLayout layout = [] {
    WindowLayout w;
    w.Id = WindowId::Hatter;
    w.Name = "hatter";
    w.BackColor = 0xE0E0E0;
    w.Maximised = true;
    return w;
  }();
  return layout;
}

void HatterWindow::Load() { Props().Caption = "   Z E L M O  !"; }

}  // namespace zelmo
