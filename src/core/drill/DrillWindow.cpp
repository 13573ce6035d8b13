/*
 * Runs the drill window: loading, starting a run, judging answers, moving on and switching
 * exercises. The click handlers do what the runs share and call the chosen run for the rest. An
 * answer goes from Command2_Click to rossz, which leaves the task as it is, or to helyes, which
 * records it and lets mehet ask for the next task or the end. ChooseRun derives run_ from the
 * program-wide ExerciseMode, so the mode has to be set before it is called. Steps that follow a
 * message box are passed on as continuations.
 */
#include "DrillWindow.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "DrillRuns.hpp"
#include "DrillTables.hpp"
#include "shared/ErrorTrap.hpp"
#include "shared/Module1.hpp"
#include "shared/PictureId.hpp"
#include "shared/Text.hpp"

namespace zelmo {
namespace {

const ControlRef kText1{"Text1"};
const ControlRef kCommand1{"Command1"};

// A heading the lesson may leave out falls back to the one the window opens with.
const std::string& HeadingSwitched(const lesson::Headings& h) {
  return h.Switched.empty() ? h.Opened : h.Switched;
}
// Falls back in two steps: without a menu heading the switched one is taken, and without that the
// opened one.
const std::string& HeadingFromMenu(const lesson::Headings& h) {
  return h.FromMenu.empty() ? HeadingSwitched(h) : h.FromMenu;
}

}  // namespace

FrameNames DrillFrameNames() {
  FrameNames n;
  n.Exercise3 = "Command10";
  n.Exercise4 = "Command11";
  n.Char = "Command9";
  n.KeyHelp = "Label5";
  return n;
}

// The runs receive a window that is still being built, which works because their constructor only
// stores the reference. No run is chosen until Load.
DrillWindow::DrillWindow(Program& program)
    : TableWindow(WindowId::Zelmo08d1, program.Ui()),
      program_(program),
      layout_(LayoutFor(program.Material())),
      frame_(program, *this, DrillFrameNames()),
      basic_(std::make_unique<BasicRun>(*this)),
      plus_(std::make_unique<PlusRun>(*this)),
      questions_(std::make_unique<QuestionRun>(*this)) {}

// Defined here because unique_ptr needs the complete run classes to delete them, and the window's
// header only declares them.
DrillWindow::~DrillWindow() = default;

const ControlTable<DrillWindow>& DrillWindow::Controls() {
  using D = DrillWindow;
  using F = DrillForm;
  // Built on the first call and shared by all drill windows; an entry refers to members of the
  // class, not to one window. The frame's controls are not listed.
  static const ControlTable<D> table{
      {.Name = "Command1", .Visit = &Field<&F::Command1>, .Click = &On<&D::Command1_Click>},
      {.Name = "Command8", .Visit = &Field<&F::Command8>, .Click = &On<&D::Command8_Click>},
      {.Name = "Command5", .Visit = &Field<&F::Command5>, .Click = &On<&D::Command5_Click>},
      {.Name = "Command6", .Visit = &Field<&F::Command6>, .Click = &On<&D::Command6_Click>},
      {.Name = "Label2", .Visit = &Field<&F::Label2>},
      {.Name = "Text4", .Visit = &Field<&F::Text4>, .Change = &On<&D::Text4_Change>},
      {.Name = "Image7", .Visit = &Field<&F::Image7>},
      {.Name = "Label3", .Visit = &Field<&F::Label3>},
      {.Name = "Label6", .Visit = &Field<&F::Label6>},
      {.Name = "Text2", .Visit = &Field<&F::Text2>, .GotFocus = &On<&D::Text2_GotFocus>},
      {.Name = "Text1",
       .Visit = &Field<&F::Text1>,
       .GotFocus = &On<&D::Text1_GotFocus>,
       .KeyPress = &MapsKeys<D>},
      {.Name = "Text3", .Visit = &Field<&F::Text3>},
      {.Name = "Command2", .Visit = &Field<&F::Command2>, .Click = &On<&D::Command2_Click>},
      {.Name = "Image1", .Visit = &Field<&F::Image1>},
      {.Name = "Image2", .Visit = &Field<&F::Image2>},
      {.Name = "Image3", .Visit = &Field<&F::Image3>},
      {.Name = "Image4", .Visit = &Field<&F::Image4>},
      {.Name = "Image5", .Visit = &Field<&F::Image5>},
      {.Name = "Image6", .Visit = &Field<&F::Image6>},
      {.Name = "Label1", .Visit = &Field<&F::Label1>},
      {.Name = "Plus", .Visit = &Field<&F::Plus>, .Click = &On<&D::Plus_Click>},
  };
  return table;
}

void DrillWindow::SetHeading(const std::string& heading) {
  form_.Label2.Caption = heading;
  form_.Label3.Visible = true;
}

void DrillWindow::Opened(Exercise exercise, WindowId from) {
  const bool fromMenu = from == WindowId::Alap;
  // ExerciseMode cannot tell basic from Plus, so a Plus run already chosen is asked for again.
  ChooseRun(run_ != nullptr && run_ == plus_.get());
  if (exercise == Exercise::One) {
    if (!fromMenu) form_.Command5.Enabled = false;
    SetHeading(program_.Material().Basic.Heading.Opened);
  } else if (exercise == Exercise::TwoA && fromMenu) {
    // The menu's wording replaces the heading the window's load gives 2a.
    SetHeading(HeadingFromMenu(program_.Material().Questions.Heading));
  }
}

DrillWindow::Run& DrillWindow::Chosen() {
  if (!run_) throw std::logic_error("no exercise chosen");
  return *run_;
}

void DrillWindow::ChooseRun(bool plus) {
  switch (program_.Shared().ExerciseMode) {
    case 1: run_ = plus ? plus_.get() : basic_.get(); break;
    case 2: run_ = questions_.get(); break;
    // Any other mode leaves the window without a run, and Chosen then throws.
    default: run_ = nullptr;
  }
}

std::optional<DrillRun> DrillWindow::CurrentRun() const {
  if (run_ == basic_.get()) return DrillRun::Basic;
  if (run_ == plus_.get()) return DrillRun::Plus;
  if (run_ == questions_.get()) return DrillRun::Questions;
  return std::nullopt;
}

// Text1, Text2: caret to the end of the text.
void DrillWindow::Text1_GotFocus() { PlaceCaretAtEnd(kText1); }
void DrillWindow::Text2_GotFocus() { PlaceCaretAtEnd({"Text2"}); }
// Text4: keep the newest record line in view.
void DrillWindow::Text4_Change() { PlaceCaretAtEnd({"Text4"}); }

// The run is chosen first, from the mode the opener has set. Mode 2 fills no tables here, as
// QuestionRun::Start does that itself. The exercise suffix has to be on AppTitle before the title
// is copied to the caption.
void DrillWindow::Load() {
  Module1& shared = program_.Shared();
  ChooseRun(false);

  frame_.Load();

  SetMessages(shared);
  AddLessonCaption(shared, program_.Material());
  if (shared.ExerciseMode == 1) {
    form_.Label2.Caption = program_.Material().Basic.Heading.Opened;
    FillExercise1();
    form_.Command5.Enabled = false;
    shared.AppTitle += ": 1.";
  } else if (shared.ExerciseMode == 2) {
    form_.Label2.Caption = program_.Material().Questions.Heading.Opened;
    shared.AppTitle += ": 2a.";
    form_.Command6.Enabled = false;
  }
  Props().Caption = shared.AppTitle;

  FillIconIds(shared);
  kepek();
  OfferedOnly();
}

// The buttons of exercises the lesson does not have stay disabled, and Plus
// where it has no sentence frames.
void DrillWindow::OfferedOnly() {
  // Only ever disables, so it has to come after any code that enables these buttons, as in Change.
  if (!program_.Offers(Exercise::One)) form_.Command5.Enabled = false;
  if (!program_.Offers(Exercise::TwoA)) form_.Command6.Enabled = false;
  if (program_.Material().Plus.Frames.empty()) form_.Plus.Enabled = false;
}

// Start / Restart.
void DrillWindow::Command1_Click() {
  auto& f = form_;
  f.Command2.Enabled = true;
  f.Command8.Enabled = true;
  f.Command2.Default = true;
  f.Image7.Visible = true;
  // Plus cannot be chosen during a basic run; Accomplished enables it again if the lesson has
  // frames.
  if (f.Plus.Visible) f.Plus.Enabled = false;

  const bool chosen = run_ != nullptr;
  // Only a finished run leaves a record and used-marks to clear here; after a switch of exercise,
  // Change has already emptied the record.
  if (phase_ == DrillPhase::Accomplished) {
    state_.TaskCount = 0;
    SetRecord("");
    if (chosen) Chosen().Restart();
  }
  // Handed to Start and run when the first task is on screen, so the announcement can read the
  // filled boxes. It captures by value because it may run after this handler has returned.
  auto started = [this, chosen] {
    if (chosen) AnnounceTask(1);
    SetFocus(kText1);
    form_.Command1.Enabled = false;
    state_.TaskCount = 1;
    phase_ = DrillPhase::Running;
  };
  if (chosen)
    Chosen().Start(started);
  else
    started();
}

std::string DrillWindow::ExpectedText() { return Chosen().Expected(); }

// Next: judge the answer.
void DrillWindow::Command2_Click() {
  // Spaces are collapsed in the box itself, while trimming applies only to the comparison.
  // Otherwise the match must be exact, upper and lower case included.
  CollapseSpaces(form_.Text1);
  // Has to come before helyes: in exercise 2a this call also sets the ExpectedAnswer that Record
  // writes down.
  const std::string expected = ExpectedText();
  if (TrimSpaces(form_.Text1.Text) == expected)
    helyes();
  else
    rossz();
}

// Solution.
void DrillWindow::Command8_Click() {
  const std::string expected = ExpectedText();
  ShowMessage(SolutionMessage(program_.Shared(), expected), [this] { SetFocus(kText1); });
}

void DrillWindow::Plus_Click() {
  Change();
  // Must follow Change, which ends by choosing the basic run. The phrase tables are already there,
  // since FillExercise1 fills them together with the basic keys.
  ChooseRun(true);
  state_.TaskCount = 0;
  form_.Label1.Visible = false;
  form_.Command1.Enabled = true;
  form_.Plus.Visible = false;
}

// "&1": switch to exercise 1.
void DrillWindow::Command5_Click() {
  // Set before Change, which picks the run by this mode. Command5 is disabled after it, because
  // Change enables both exercise buttons.
  program_.Shared().ExerciseMode = 1;
  Change();
  form_.Command5.Enabled = false;
  form_.Label2.Caption = HeadingSwitched(program_.Material().Basic.Heading);
  // Also restores the keys used up in a basic run that was broken off.
  FillExercise1();
  Ui().Announce(Id(), {}, form_.Label2.Caption);
}

// "&2a": switch to exercise 2a.
void DrillWindow::Command6_Click() {
  program_.Shared().ExerciseMode = 2;
  Change();
  // Change has just hidden the picture; it is shown again, but empty until a run starts.
  form_.Image7.Visible = true;
  form_.Image7.Picture = PictureId::None;
  form_.Command6.Enabled = false;
  form_.Label2.Caption = HeadingSwitched(program_.Material().Questions.Heading);
  Ui().Announce(Id(), {}, form_.Label2.Caption);
}

void DrillWindow::helyes() {
  auto& f = form_;
  // The basic run's NextTask does not touch Text1, so the old answer has to be cleared here.
  // Record does not read these boxes.
  f.Text1.Text.clear();
  f.Text2.Text.clear();
  f.Text3.Text.clear();
  f.Label3.Caption.clear();
  Chosen().Record();
  mehet();
}

void DrillWindow::rossz() {
  Ui().Beep();
  ShowMessage(WrongAnswerMessage(program_.Shared()));
}

// The next task of the run, or its end.
void DrillWindow::mehet() {
  Run& run = Chosen();
  // TaskCount includes the task just solved: with a length of 5, a count of 4 leads to the next
  // task and 5 to the end. The result is kept because NextTask raises the count and Accomplished
  // sets it to 0 before `moved` runs.
  const bool next = state_.TaskCount < run.Length();
  auto moved = [this, &run, next] {
    run.Moved();
    if (next) AnnounceTask(state_.TaskCount);
    SetFocus(kText1);
  };
  if (next)
    run.NextTask(moved);
  else
    run.Finish(moved);
}

// Draws rows 0..count-1 until one whose entry is not used up. An error if
// none is left, rather than drawing for ever.
void DrillWindow::DrawUnused(std::span<const std::string> table, int count) {
  // Looks at `count` rows rather than the whole table, because Questions has an empty row at its
  // end. A count of 0 also throws.
  if (std::all_of(table.begin(), table.begin() + count,
                  [](const std::string& e) { return e.empty(); }))
    throw std::logic_error("no task left");
  do {
    randi(state_, program_.Random(), 0, count - 1);
  } while (At(table, state_.TaskIndex).empty());
}

void DrillWindow::kesz(Continuation then) {
  Ui().Beep();
  // Next is switched off before the box is shown, so that it cannot judge an answer when no task
  // is left.
  form_.Command2.Default = false;
  form_.Command2.Enabled = false;
  ShowMessage(DoneMessage(program_.Shared()), [this, then = std::move(then)] {
    // The window is put into its finished state first; the run's refill and the closing steps of
    // mehet follow in `then`.
    Accomplished();
    if (then) then();
  });
}

void DrillWindow::Accomplished() {
  auto& f = form_;
  f.Command1.Enabled = true;
  f.Command1.Caption = UiText(TextId::Restart);
  phase_ = DrillPhase::Accomplished;
  f.Command8.Enabled = false;
  f.Image7.Visible = false;
  // Plus is visible here only after a basic run, since Plus_Click and the question run hide it.
  if (f.Plus.Visible) f.Plus.Enabled = !program_.Material().Plus.Frames.empty();
  f.Text2.Text.clear();
  f.Text1.Text.clear();
  f.Text3.Text.clear();
  f.Label3.Caption.clear();
  f.Text1.Description.clear();
  SetFocus(kCommand1);
  state_.TaskCount = 0;
}

// Drops whatever run is under way and returns the window to Ready. Callers set what differs for
// their exercise afterwards, as this enables both exercise buttons and hides the picture.
void DrillWindow::Change() {
  auto& f = form_;
  SetRecord("");
  f.Text1.Text.clear();
  f.Text2.Text.clear();
  f.Text3.Text.clear();
  f.Command1.Caption = UiText(TextId::Start);
  phase_ = DrillPhase::Ready;
  f.Command1.Enabled = true;
  f.Command5.Enabled = true;
  f.Command6.Enabled = true;
  f.Command8.Enabled = false;
  f.Command2.Enabled = false;
  f.Image7.Visible = false;
  f.Label6.Visible = false;
  f.Label6.Caption.clear();
  f.Label3.Caption.clear();
  f.Text1.Description.clear();
  OfferedOnly();
  ChooseRun(false);
}

std::string DrillWindow::TaskText(int number) {
  const auto& f = form_;
  std::string text;
  // Joins the parts into sentences and skips empty ones. "A" and "B" become "A. B", while "A?" and
  // "B" become "A? B", without a second mark.
  auto add = [&text](std::string_view part) {
    if (part.empty()) return;
    if (!text.empty()) text += text.back() == '.' || text.back() == '?' ? " " : ". ";
    text += part;
  };
  add(UiText(TextId::TaskOf, {std::to_string(number), std::to_string(Chosen().Length())}));
  const std::string picture = PictureDescription(f.Image7.Picture);
  if (program_.Shared().ExerciseMode == 2) {
    add(f.Label3.Caption);  // the question
    add(picture);           // the sign
  } else {
    add(picture);  // the person
    add(f.Label3.Caption);
  }
  // "Anna" and " home" give "Anna … home". With nothing before the gap, the outer trim removes the
  // leading space and leaves "… home".
  const std::string sentence =
      std::string(TrimSpaces(f.Text2.Text)) + " … " + std::string(TrimSpaces(f.Text3.Text));
  add(TrimSpaces(sentence));
  return text;
}

void DrillWindow::AnnounceTask(int number) {
  // Kept on the answer box as well as announced, so the task can be read again there; Accomplished
  // and Change clear it.
  form_.Text1.Description = TaskText(number);
  Ui().Announce(kWindow, kText1, form_.Text1.Description);
}

// The six person pictures of the Plus run, as the lesson names them.
void DrillWindow::kepek() {
  // The order of the names is the order of persons: the first goes to Image1, which szemely shows
  // for person 1.
  const auto& names = program_.Material().Plus.PersonPictures;
  Image* images[] = {&form_.Image1, &form_.Image2, &form_.Image3,
                     &form_.Image4, &form_.Image5, &form_.Image6};
  for (std::size_t k = 0; k < names.size(); ++k) images[k]->Picture = PictureNamed(names[k]);
}

void DrillWindow::FillExercise1() {
  const lesson::Lesson& lesson = program_.Material();
  // The two phrase tables are for Plus and the keys for the basic run; both belong to exercise 1
  // and are filled together.
  elolista(state_, lesson);
  helylista(state_, lesson);
  kulcslista(state_, lesson);
}

void DrillWindow::AppendRecord(const std::string& before, const std::string& answer,
                               const std::string& after) {
  // "Anna", "goes" and "home" add the line "Anna goes home" and a line break to the end of the
  // record.
  SetRecord(form_.Text4.Text + before + " " + answer + " " + after + program_.Shared().CrLf);
}

void DrillWindow::SetRecord(std::string text) {
  // An unchanged text does not count as a change, so clearing an empty record leaves the caret
  // alone. Otherwise the handler is called directly, to bring the newest line into view.
  if (form_.Text4.Text == text) return;
  form_.Text4.Text = std::move(text);
  Text4_Change();
}

}  // namespace zelmo
