/*
 * Runs the program's outer windows: the splash that doubles as the About box (sobre), the main
 * menu (alap) and a maximised backdrop (hatter). At the start sobre waits for its timer, opens
 * alap and unloads itself, and alap opens hatter before setting itself up. The shared SplashDone
 * decides which of its two looks sobre loads with, and sobre sets it on unloading. The first two
 * windows tie control names to members and handlers in a static table, whose names must match
 * those in the layout. Layouts are built on first use and then kept for the whole run.
 */
#include "ShellWindows.hpp"

#include <map>

#include "shared/Module1.hpp"
#include "shared/Text.hpp"

namespace zelmo {
namespace {

// Fills in what the controls here have in common; callers set the rest on the result before adding
// it, since push_back stores a copy. An empty parent puts the control directly on the window.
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

// A catalogue text with its line breaks (CR LF) as `crlf`.
std::string WithLineBreak(std::string text, std::string_view crlf) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.replace(at, 2, crlf);
    // Steps over the break just put in. Without it a `crlf` of CR LF would be found again at the
    // same place and the loop would not end: in "a\r\nb" the break is at 1 and the search goes on
    // from 3.
    at += crlf.size();
  }
  return text;
}

}  // namespace

// ---- sobre ----

SobreWindow::SobreWindow(Program& program)
    : TableWindow(WindowId::Sobre, program.Ui()), program_(program) {
  Label1.Caption = UiText(TextId::SplashTextbook);
  // The publisher's text has several lines, so its breaks are changed to the shared ones before
  // the label gets it.
  Label4.Caption = WithLineBreak(UiText(TextId::SplashPublisher), program.Shared().CrLf);
}

const WindowLayout& SobreWindow::Layout() const {
  // Built by the first call and shared by later ones, so the reference stays valid after the
  // window is gone. The catalogue texts in it are read that once and not again.
  static const WindowLayout layout = [] {
    WindowLayout w;
    w.Id = WindowId::Sobre;
    w.Name = "sobre";
    w.Width = 5445;
    w.Height = 3405;
    w.BackColor = 0xC0C0C0;
    w.CloseButton = false;
    w.Dialog = true;
    // Has to be named, as the button comes after the panel and its contents in the list below.
    w.FirstInTabOrder = "Command1";
    auto& c = w.Controls;
    const FontSpec tnr{"Times New Roman", 12, false};
    // The controls that name SSPanel1 as their parent are inside this panel, so renaming it means
    // changing each of them.
    ControlLayout frame = Control("SSPanel1", ControlKind::Panel, {120, 120, 5175, 3135}, tnr);
    frame.AccessibleDescription = UiText(TextId::AboutRole);
    c.push_back(frame);
    ControlLayout title = Control("SSPanel2", ControlKind::Panel, {1200, 480, 2655, 495},
                                  {"Times New Roman", 18, true}, "SSPanel1");
    title.Alignment = Align::Center;
    c.push_back(title);
    ControlLayout logo =
        Control("Image1", ControlKind::Image, {4560, 120, 495, 495}, tnr, "SSPanel1");
    logo.Stretch = true;
    logo.AccessibleDescription = UiText(TextId::LogoRole);
    c.push_back(logo);
    // Wider than designed, so that its second line is not cut off.
    ControlLayout subtitle =
        Control("Label5", ControlKind::Label, {840, 960, 3615, 615}, tnr, "SSPanel1");
    subtitle.Alignment = Align::Center;
    c.push_back(subtitle);
    c.push_back(Control("Label1", ControlKind::Label, {360, 1680, 3975, 255},
                        {"Times New Roman", 9, false, true}, "SSPanel1"));
    c.push_back(Control("Label4", ControlKind::Label, {360, 2040, 1455, 615},
                        {"Times New Roman", 9, false}, "SSPanel1"));
    c.push_back(Control("Label6", ControlKind::Label, {1920, 2760, 2775, 255},
                        {"Times New Roman", 9.75, false, true}, "SSPanel1"));
    ControlLayout info =
        Control("Image2", ControlKind::Image, {4680, 2640, 360, 360}, tnr, "SSPanel1");
    info.Stretch = true;
    info.AccessibleDescription = UiText(TextId::MoreRole);
    c.push_back(info);
    // These three hold the logo's frames: Load and Timer2_Tick copy their pictures into Image1.
    // They are marked as sources only, which is why they can share one place that reaches past the
    // window's bottom edge (3000 + 495 against a height of 3405).
    for (const char* source : {"Image3", "Image4", "Image5"}) {
      ControlLayout frameSource = Control(source, ControlKind::Image, {240, 3000, 615, 495}, tnr);
      frameSource.SourceOnly = true;
      c.push_back(frameSource);
    }
    // On the window, above the panel, not inside it.
    c.push_back(Control("Command1", ControlKind::Button, {360, 2760, 855, 375},
                        {"MS Sans Serif", 9.75, true}));
    // A timer has nothing to draw, so its place stays empty; it is listed to have a name for its
    // ticks.
    c.push_back(Control("Timer1", ControlKind::Timer, {}, tnr));
    c.push_back(Control("Timer2", ControlKind::Timer, {}, tnr));
    return w;
  }();
  return layout;
}

const ControlTable<SobreWindow>& SobreWindow::Controls() {
  using S = SobreWindow;
  // Each row joins a name to the member holding the control's state and, where there is one, to
  // its handler. A control added to Layout needs a row here too, or its state is not reached by
  // that name.
  static const ControlTable<S> table{
      {.Name = "SSPanel1", .Visit = &Field<&S::SSPanel1>},
      {.Name = "SSPanel2", .Visit = &Field<&S::SSPanel2>},
      {.Name = "Image1", .Visit = &Field<&S::Image1>},
      {.Name = "Label5", .Visit = &Field<&S::Label5>},
      {.Name = "Label1", .Visit = &Field<&S::Label1>},
      {.Name = "Label4", .Visit = &Field<&S::Label4>},
      {.Name = "Label6", .Visit = &Field<&S::Label6>},
      {.Name = "Image2", .Visit = &Field<&S::Image2>, .Click = &On<&S::Image2_Click>},
      {.Name = "Image3", .Visit = &Field<&S::Image3>},
      {.Name = "Image4", .Visit = &Field<&S::Image4>},
      {.Name = "Image5", .Visit = &Field<&S::Image5>},
      {.Name = "Command1", .Visit = &Field<&S::Command1>, .Click = &On<&S::Command1_Click>},
      {.Name = "Timer1", .Visit = &Field<&S::Timer1>, .Tick = &On<&S::Timer1_Tick>},
      {.Name = "Timer2", .Visit = &Field<&S::Timer2>, .Tick = &On<&S::Timer2_Tick>},
  };
  return table;
}

void SobreWindow::Load() {
  Props().Caption = UiText(TextId::AboutCaption);
  CenterOnScreen();
  SetTopmost(Props(), true);
  // The animation starts from the first frame. Timer2_Tick moves on only from a picture it
  // recognises, so without this Image1 could stay as it is.
  Image1.Picture = Image3.Picture;
  // Zero means the splash has not yet run its course: the pointer shows waiting, there is no
  // button to press, and Timer1 is left alone to end it. Otherwise this is the About box, and
  // Timer1 must be off or its tick would open the menu and take the box away.
  if (program_.Shared().SplashDone == 0) {
    Props().Pointer = MousePointer::Hourglass;
    Command1.Visible = false;
  } else {
    Props().Pointer = MousePointer::Default;
    Command1.Visible = true;
    Timer1.Enabled = false;
  }
}

void SobreWindow::ShowAboutLook() {
  // Makes the same switch as Load's second branch but without asking SplashDone, so it also turns
  // a splash still on screen into the About box. Stopping the timer keeps the box open until the
  // learner closes it.
  Timer1.Enabled = false;
  Props().Pointer = MousePointer::Default;
  Command1.Enabled = true;
  Command1.Visible = true;
}

// From here on a newly loaded sobre takes the About branch in Load, and MayClose lets it be
// closed. It happens on any unload, whether by the timer or by the button.
void SobreWindow::Unload() { program_.Shared().SplashDone = 1; }

// The first showing refuses the title bar's close request, so the splash goes by way of its timer,
// which also opens the menu.
bool SobreWindow::MayClose() const { return program_.Shared().SplashDone != 0; }

void SobreWindow::Command1_Click() { program_.Unload(WindowId::Sobre); }

void SobreWindow::Image2_Click() {
  // The text depends on where the program runs, so it is put together at the click from what the
  // port reports.
  ShowMessage({InformationText(program_.Shared().CrLf, Ui().RunsOn()), MessageIcon::Information,
               UiText(TextId::InformationTitle)});
}

void SobreWindow::Timer1_Tick() {
  // The menu is opened before the splash is given up, so the program does not pass through a
  // moment with neither of them.
  program_.Open(WindowId::Alap);
  program_.Unload(WindowId::Sobre);
}

void SobreWindow::Timer2_Tick() {
  // One tick moves one step: Image3, Image4, Image5, then Image3 again. The else branches matter,
  // since separate tests would each see the picture just set and run from Image3 all the way round
  // to Image3 in a single tick. The three pictures must differ, or the cycle sticks at the first
  // equal pair.
  if (Image1.Picture == Image3.Picture)
    Image1.Picture = Image4.Picture;
  else if (Image1.Picture == Image4.Picture)
    Image1.Picture = Image5.Picture;
  else if (Image1.Picture == Image5.Picture)
    Image1.Picture = Image3.Picture;
}

std::string SobreWindow::InformationText(const std::string& crlf, Platform platform) {
  // The platform's own passage is filled into the common text first and the breaks are changed
  // afterwards, so breaks in either part are covered.
  const std::string what = UiText(platform == Platform::Browser ? TextId::InformationBrowser
                                                                : TextId::InformationDesktop);
  return WithLineBreak(UiText(TextId::Information, {what}), crlf);
}

// ---- alap ----

AlapWindow::AlapWindow(Program& program)
    : TableWindow(WindowId::Alap, program.Ui()), program_(program) {}

// Depends on the lesson alone and not on a window, which lets Layout keep the result beyond the
// window's life. The lesson's menu must have at least four entries, as indexes 0 to 3 are read
// unchecked.
WindowLayout AlapWindow::MakeLayout(const lesson::Lesson& lesson) {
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
  const auto& menu = lesson.Texts.Menu;
  // The rows are 720 apart and a button is 630 high, which leaves 90 between them. Exercise 2b has
  // a row but no entry in the lesson's menu, so its name comes from the catalogue and exercises 3
  // and 4 use entries 2 and 3.
  const struct {
    const char* name;
    int top;
    std::string accessible;
  } buttons[] = {
      {"AniButton1", 1560, menu[0].Name},
      {"AniPushButton1", 2280, menu[1].Name},
      {"AniButton4", 3000, UiText(TextId::MenuExercise2bName)},
      {"AniButton3", 3720, menu[2].Name},
      {"AniPushButton3", 4440, menu[3].Name},
  };
  for (const auto& b : buttons) {
    ControlLayout button =
        Control(b.name, ControlKind::PictureButton, {240, b.top, 1335, 630}, number);
    button.Picture = PictureId::ExerciseBook;
    button.Cursor = PictureId::PointingHand;
    // The buttons all carry the same picture, so this name is what tells them apart for a screen
    // reader.
    button.AccessibleName = b.accessible;
    c.push_back(button);
  }
  const FontSpec bold{"Times New Roman", 12, true};
  const FontSpec italic{"Times New Roman", 12, false, true};
  const FontSpec serif{"MS Serif", 9.75, true};
  // Listed from top to bottom, not by number. The labels start at 1680, just right of the buttons,
  // which end at 240 + 1335 = 1575. Where an exercise has two labels, the first is level with its
  // button's top and the second follows below, as with 1560 and 1800.
  const struct {
    const char* name;
    int top;
    int height;
    FontSpec font;
  } labels[] = {
      {"Label1", 1560, 255, bold},   {"Label5", 1800, 330, italic}, {"Label3", 2160, 255, bold},
      {"Label7", 2400, 600, italic}, {"Label4", 3120, 480, serif},  {"Label2", 3720, 255, serif},
      {"Label8", 3960, 330, italic}, {"Label6", 4440, 480, serif},
  };
  for (const auto& l : labels) {
    ControlLayout label =
        Control(l.name, ControlKind::Label, {1680, l.top, 4140, l.height}, l.font);
    label.ForeColor = kBlack;
    c.push_back(label);
  }
  ControlLayout end = Control("Command1", ControlKind::Button, {2400, 5640, 1215, 495},
                              {"MS Sans Serif", 9.75, true});
  end.AccessibleName = UiText(TextId::MenuEndName);
  c.push_back(end);
  w.Menus.push_back({UiText(TextId::MenuHelp), {{{"mnuAbout"}}, {{"mnuHow"}}}});
  return w;
}

// The layout outlives the window (a view may still hold it): one for each
// lesson number, for the whole run.
const WindowLayout& AlapWindow::Layout() const {
  // A map keeps its elements in place when others are added, so references handed out earlier stay
  // valid when another lesson's layout joins them.
  static std::map<int, WindowLayout> layouts;
  const lesson::Lesson& lesson = program_.Material();
  auto it = layouts.find(lesson.Texts.Number);
  // Built only if the number is new. The number is the whole key: a lesson with a number seen
  // before gets the stored layout, even if its texts differ.
  if (it == layouts.end()) it = layouts.emplace(lesson.Texts.Number, MakeLayout(lesson)).first;
  return it->second;
}

// Exercise 4's two lines share one label.
std::vector<AlapWindow::MenuLine> AlapWindow::MenuLines(const lesson::Lesson& lesson) {
  const auto& menu = lesson.Texts.Menu;
  // The space is added only when there is a second line, so a single line does not end in a blank.
  const std::string four =
      menu[3].Line2.empty() ? menu[3].Line1 : menu[3].Line1 + " " + menu[3].Line2;
  // The last two values are the entry in the lesson's menu and the line of it, with 0 for the
  // joined lines of exercise 4. Label4, beside the 2b button, is not in the list, so Load leaves
  // its caption alone.
  return {{&AlapWindow::Label1, "Label1", menu[0].Line1, 0, 1},
          {&AlapWindow::Label5, "Label5", menu[0].Line2, 0, 2},
          {&AlapWindow::Label3, "Label3", menu[1].Line1, 1, 1},
          {&AlapWindow::Label7, "Label7", menu[1].Line2, 1, 2},
          {&AlapWindow::Label2, "Label2", menu[2].Line1, 2, 1},
          {&AlapWindow::Label8, "Label8", menu[2].Line2, 2, 2},
          {&AlapWindow::Label6, "Label6", four, 3, 0}};
}

const ControlTable<AlapWindow>& AlapWindow::Controls() {
  using A = AlapWindow;
  // AniButton4 and the labels have rows without a handler: they are still visited and drawn, but a
  // click on them has nothing to run.
  static const ControlTable<A> table{
      {.Name = "Panel3D1", .Visit = &Field<&A::Panel3D1>},
      {.Name = "AniButton1", .Visit = &Field<&A::AniButton1>, .Click = &On<&A::AniButton1_Click>},
      {.Name = "AniPushButton1",
       .Visit = &Field<&A::AniPushButton1>,
       .Click = &On<&A::AniPushButton1_Click>},
      {.Name = "AniButton4", .Visit = &Field<&A::AniButton4>},  // 2b: never offered
      {.Name = "AniButton3", .Visit = &Field<&A::AniButton3>, .Click = &On<&A::AniButton3_Click>},
      {.Name = "AniPushButton3",
       .Visit = &Field<&A::AniPushButton3>,
       .Click = &On<&A::AniPushButton3_Click>},
      {.Name = "Label1", .Visit = &Field<&A::Label1>},
      {.Name = "Label5", .Visit = &Field<&A::Label5>},
      {.Name = "Label3", .Visit = &Field<&A::Label3>},
      {.Name = "Label7", .Visit = &Field<&A::Label7>},
      {.Name = "Label4", .Visit = &Field<&A::Label4>},
      {.Name = "Label2", .Visit = &Field<&A::Label2>},
      {.Name = "Label8", .Visit = &Field<&A::Label8>},
      {.Name = "Label6", .Visit = &Field<&A::Label6>},
      {.Name = "Command1", .Visit = &Field<&A::Command1>, .Click = &On<&A::Command1_Click>},
      {.Name = "mnuAbout", .Visit = &Field<&A::mnuAbout>, .Click = &On<&A::mnuAbout_Click>},
      {.Name = "mnuHow", .Visit = &Field<&A::mnuHow>, .Click = &On<&A::mnuHow_Click>},
  };
  return table;
}

void AlapWindow::Load() {
  // The backdrop is opened before the menu is placed and made topmost, so that the menu ends up in
  // front of it.
  program_.Open(WindowId::Hatter);
  CenterOnScreen();
  SetTopmost(Props(), true);
  Module1& shared = program_.Shared();
  // AppTitle is read for the caption only after both calls have worked on the shared values; read
  // earlier, it could lack the lesson's part.
  SetMessages(shared);
  AddLessonCaption(shared, program_.Material());
  Props().Caption = shared.AppTitle;
  // Each line carries a pointer to the label member it belongs to, so the text reaches the right
  // control without a lookup by name.
  for (const MenuLine& line : MenuLines(program_.Material()))
    (this->*line.Field).Caption = line.Text;
  // An exercise the lesson does not have is not offered, as 2b is not.
  AniButton1.Enabled = program_.Offers(Exercise::One);
  AniPushButton1.Enabled = program_.Offers(Exercise::TwoA);
  AniButton3.Enabled = program_.Offers(Exercise::Three);
  AniPushButton3.Enabled = program_.Offers(Exercise::Four);
}

// The four handlers do not ask again whether the lesson has the exercise. They rely on Load having
// disabled the buttons that are not offered, as a disabled button takes no click.
void AlapWindow::AniButton1_Click() { program_.OpenExercise(Exercise::One, WindowId::Alap); }
void AlapWindow::AniPushButton1_Click() { program_.OpenExercise(Exercise::TwoA, WindowId::Alap); }
void AlapWindow::AniButton3_Click() { program_.OpenExercise(Exercise::Three, WindowId::Alap); }
void AlapWindow::AniPushButton3_Click() { program_.OpenExercise(Exercise::Four, WindowId::Alap); }
// Ends the whole program; unloading the menu alone would leave the backdrop standing.
void AlapWindow::Command1_Click() { program_.End(); }
void AlapWindow::mnuAbout_Click() { program_.OpenAbout(); }

void AlapWindow::mnuHow_Click() {
  ShowMessage(
      {HowToText(program_.Shared().CrLf), MessageIcon::Information, UiText(TextId::HowToTitle)});
}

std::string AlapWindow::HowToText(const std::string& crlf) {
  std::string text = UiText(TextId::HowToKeys);
  // One line for each letter, in the order the letters are listed, indented by twenty spaces. The
  // break goes in front of each line, so it also parts the first from the introduction and the
  // text does not end with an empty line.
  for (std::string_view letter : SmallHungarianLetters()) {
    // The á line has a second space before its equals sign.
    const std::string gap = letter == "á" ? "  = " : " = ";
    text += crlf + std::string(20, ' ') + std::string(letter) + gap + TypedKeyFor(letter);
  }
  return text;
}

// ---- hatter ----

HatterWindow::HatterWindow(Program& program) : Window(WindowId::Hatter, program.Ui()) {}

const WindowLayout& HatterWindow::Layout() const {
  // The backdrop is a coloured surface without controls. It is maximised, so no design size is
  // given.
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

// Only the caption needs setting: there is no control state to prepare and the size comes from the
// layout.
void HatterWindow::Load() { Props().Caption = UiText(TextId::BackdropCaption); }

}  // namespace zelmo
