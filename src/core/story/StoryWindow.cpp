/*
 * Runs the gap-fill exercise: the learner completes a story for one of three persons, and an
 * answer is locked, hinted at or refused. Load fills the person list and sizes the state tables,
 * so it must run before the handlers that index them. Focus on a gap sets CurrentGap, and Next and
 * Solution work on that gap. Next leads through Command2_Click to Oke or Hiba, and Oke moves on
 * through dodo until AnsweredCount reaches the number of gaps.
 */
#include "StoryWindow.hpp"

#include <algorithm>
#include <stdexcept>

#include "shared/ErrorTrap.hpp"
#include "shared/GapLooks.hpp"
#include "shared/Module1.hpp"
#include "shared/PictureId.hpp"
#include "shared/Text.hpp"

namespace zelmo {
namespace {

// The same value as the window's background in StoryLayout.cpp, so the fixed pieces blend into the
// page.
constexpr Color kPieceColor = 0xF0F0F0;
const ControlRef kText1{"Text1"};

}  // namespace

// Text1 follows the order of m.Gaps, so one index serves the box, its GapSpec and its state. Text2
// keeps each piece's own number beside the box, because those numbers need not run from 0 without
// holes.
StoryForm::StoryForm(const StoryMaterial& m) {
  Label2.Caption = m.Instruction;
  for (const GapSpec& g : m.Gaps) {
    TextBox box;
    box.Text = g.InitialText;
    box.BackColor = OpenColor(g.Class, m.Colors);
    Text1.push_back(std::move(box));
  }
  for (const PieceSpec& p : m.Pieces) {
    TextBox box;
    box.Text = p.Text;
    box.Locked = p.Locked;
    box.BackColor = kPieceColor;
    Text2.emplace_back(p.Index, std::move(box));
  }
  for (PictureId picture : m.DrawingPictures) Image6.push_back(Image{picture, false});
}

TextBox& StoryForm::Piece(int index) {
  for (auto& [i, box] : Text2)
    if (i == index) return box;
  throw std::out_of_range("no piece " + std::to_string(index));
}

// Program and material are held by reference and must outlive the window. material_ is declared
// before form_ and controls_, which are built from it.
StoryWindow::StoryWindow(Program& program, const StoryMaterial& material)
    : TableWindow(material.Id, program.Ui()),
      program_(program),
      material_(material),
      form_(material),
      frame_(program, *this, StoryFrameNames()),
      controls_(MakeControls()) {}

const WindowLayout& StoryWindow::Layout() const { return material_.Layout; }

// The story's controls; the picture strip only where the story has drawings.
ControlTable<StoryWindow> StoryWindow::MakeControls() const {
  using S = StoryWindow;
  using F = StoryForm;
  std::vector<ControlRow<S>> rows{
      {.Name = "Command1", .Visit = &Field<&F::Command1>, .Click = &On<&S::Command1_Click>},
      {.Name = "Command4", .Visit = &Field<&F::Command4>, .Click = &On<&S::Command4_Click>},
      {.Name = "Command2", .Visit = &Field<&F::Command2>, .Click = &On<&S::Command2_Click>},
      {.Name = "Label1", .Visit = &Field<&F::Label1>},
      {.Name = "Label2",
       .Visit =
           [](S& s, std::string_view name, ControlVisitor& v) {
             v.Visit(ControlRef{std::string(name), 0}, s.Form().Label2);  // Label2(0)
           }},
      {.Name = "Combo1", .Visit = &Field<&F::Combo1>, .Click = &On<&S::Combo1_Click>},
      {.Name = "Text1",
       .Visit = &Field<&F::Text1>,
       .GotFocus = &On<&S::Text1_GotFocus>,
       .KeyPress = &MapsKeys<S>},
      {.Name = "Text2", .Visit = &Field<&F::Text2>},
  };
  // Stories without drawings get no strip rows; Text1_GotFocus tests the same count before it
  // touches the strip.
  if (material_.Drawings > 0) {
    rows.push_back({.Name = "Image1", .Visit = &Field<&F::Image1>});
    rows.push_back({.Name = "Image2", .Visit = &Field<&F::Image2>});
    rows.push_back({.Name = "Image3", .Visit = &Field<&F::Image3>});
    rows.push_back({.Name = "Image4", .Visit = &Field<&F::Image4>, .Click = &On<&S::Image4_Click>});
    rows.push_back({.Name = "Image5", .Visit = &Field<&F::Image5>, .Click = &On<&S::Image5_Click>});
    rows.push_back({.Name = "Image6", .Visit = &Field<&F::Image6>});
  }
  return ControlTable<S>(std::move(rows));
}

void StoryWindow::Load() {
  Module1& shared = program_.Shared();
  frame_.Load();

  form_.Combo1.Items.clear();
  for (const PersonSpec& p : material_.Persons) form_.Combo1.Items.push_back(p.Label);
  form_.Combo1.Text = form_.Combo1.Items.front();

  // Person 0 is chosen, so only that person's expected forms are filled here; Combo1_Click fills
  // the others when they are picked.
  form_.Combo1.ListIndex = 0;
  state_.PersonIndex = 0;
  ige3lista();

  SetMessages(shared);
  AddLessonCaption(shared, program_.Material());
  shared.AppTitle += material_.TitleSuffix;
  Props().Caption = shared.AppTitle;

  // SetGapState takes its colours from this shared copy, so it must be set before a gap is
  // redrawn.
  shared.FieldColors = material_.Colors;
  baselista();
  state_.LastGap = static_cast<int>(form_.Text1.size()) - 1;
  // szem writes into this table when a gap takes the focus, so it gets its size before the
  // SetFocus below.
  state_.SolutionTable.assign(form_.Text1.size(), std::string());
  state_.Gaps.assign(form_.Text1.size(), GapState::Open);
  state_.AnsweredCount = 0;
  state_.BrowseIndex = 0;

  DescribeGaps();
  // The first control of the tab order takes the focus as the window shows.
  SetFocus({"Text1", material_.FirstFocus});
}

void StoryWindow::baselista() {
  state_.BaseForms.clear();
  for (const GapSpec& g : material_.Gaps) state_.BaseForms.push_back(g.BaseForm);
}

void StoryWindow::ige3lista() { FillExpected(0); }
void StoryWindow::ige1lista() { FillExpected(1); }
void StoryWindow::ige2lista() { FillExpected(2); }

void StoryWindow::FillExpected(int person) {
  auto& table = At(state_.ExpectedForms, person);
  table.clear();
  for (const GapSpec& g : material_.Gaps) table.push_back(At(g.Expected, person));
}

// The person list: every answer is judged for the chosen person from now on.
void StoryWindow::Combo1_Click() {
  // The person's table is filled before PersonIndex points to it. An index outside 0 to 2 leaves
  // the earlier person in force. The person pieces in the story text are rewritten by
  // Command1_Click, not here.
  switch (form_.Combo1.ListIndex) {
    case 0: ige3lista(); break;
    case 1: ige1lista(); break;
    case 2: ige2lista(); break;
    default: return;
  }
  state_.PersonIndex = form_.Combo1.ListIndex;
  Ui().Announce(Id(), {"Combo1"}, form_.Combo1.Text);
}

// Start / Restart.
void StoryWindow::Command1_Click() {
  SetPhase(StoryPhase::Running);
  // Before the first completed run the button is still Start and leaves typed answers and locked
  // gaps alone. Afterwards it puts the base forms back, reopens locked gaps and counts from zero.
  if (restartOffered_) {
    for (int i = 0; i <= state_.LastGap; ++i) {
      Gap(i).Text = At(state_.BaseForms, i);
      if (At(state_.Gaps, i) == GapState::Locked) SetGapState(i, GapState::Open);
    }
    state_.AnsweredCount = 0;
  }
  // The person pieces come first, because DescribeGaps builds its descriptions from the texts now
  // shown.
  SetPersonPieces();
  DescribeGaps();
  FocusGap(0);
  szem();
}

void StoryWindow::SetPhase(StoryPhase phase) {
  phase_ = phase;
  auto& f = form_;
  const bool running = phase == StoryPhase::Running;
  if (phase == StoryPhase::Accomplished) {
    f.Command1.Caption = UiText(TextId::Restart);
    restartOffered_ = true;
  }
  if (phase == StoryPhase::Loaded) return;  // the buttons as designed
  f.Command2.Enabled = running;
  f.Command2.Default = running;
  f.Command4.Enabled = running;
}

void StoryWindow::SetGapState(int index, GapState state) {
  At(state_.Gaps, index) = state;
  const GapColors& colors = program_.Shared().FieldColors;
  DrawGapField(Gap(index), state == GapState::Locked, At(material_.Gaps, index).Class, colors);
}

void StoryWindow::SetPersonPieces() {
  // Both pieces are found by element number; Piece throws if the material names one that does not
  // exist.
  const PersonSpec& p = At(material_.Persons, state_.PersonIndex);
  form_.Piece(material_.SubjectPiece).Text = p.SubjectText;
  form_.Piece(material_.OtherPersonPiece).Text = p.OtherText;
}

void StoryWindow::Text1_GotFocus(int index) {
  Gap(index);  // a gap of this window
  state_.CurrentGap = index;
  szem();
  if (material_.Drawings > 0) kepvalt();
  PlaceCaretAtEnd({kText1.Name, index});
}

// Copies one entry only, for the current gap and person. Callers run it just before they read
// SolutionTable, since the person may have changed while the focus stayed put.
void StoryWindow::szem() {
  At(state_.SolutionTable, state_.CurrentGap) =
      At(At(state_.ExpectedForms, state_.PersonIndex), state_.CurrentGap);
}

// Next: judge the current gap.
void StoryWindow::Command2_Click() {
  TextBox& gap = Gap(state_.CurrentGap);
  CollapseSpaces(gap);
  szem();
  // The exact form is tried first, ignoring outer spaces but not letter case. Only a mismatch goes
  // to Judge, which gets the collapsed text as it stands in the box.
  if (TrimSpaces(gap.Text) == At(state_.SolutionTable, state_.CurrentGap)) {
    Oke();
    return;
  }
  std::string hint;
  switch (material_.Judge(gap.Text, state_.CurrentGap, state_.PersonIndex, &hint)) {
    case Verdict::Accept: Oke(); break;
    case Verdict::Hint:
      SetGapState(state_.CurrentGap, GapState::Hinted);
      ShowMessage({hint, MessageIcon::Exclamation, program_.Shared().AppTitle});
      break;
    case Verdict::Reject: Hiba(); break;
  }
}

void StoryWindow::Oke() {
  // Next on a gap that is already locked must not count it twice, or the run would end with gaps
  // still open.
  if (At(state_.Gaps, state_.CurrentGap) != GapState::Locked) {
    SetGapState(state_.CurrentGap, GapState::Locked);
    ++state_.AnsweredCount;
  }
  // The accepted answer is part of the words around neighbouring gaps, so their descriptions are
  // built anew.
  DescribeGaps();
  if (state_.AnsweredCount == static_cast<int>(material_.Gaps.size())) {
    // The phase changes in the callback, so the window still counts as running until that is
    // called.
    ShowMessage(DoneMessage(program_.Shared()), [this] { SetPhase(StoryPhase::Accomplished); });
  } else {
    dodo();
  }
}

// The next open gap after the current one, wrapping to gap 0.
void StoryWindow::dodo() {
  int gap = state_.CurrentGap;
  // LastGap + 1 steps visit each gap once, the current one last: with LastGap 3 and current gap 2
  // the order is 3, 0, 1, 2. Oke calls this only while the count is short of the total, so finding
  // none means count and states disagree.
  for (int step = 0; step <= state_.LastGap; ++step) {
    gap = gap < state_.LastGap ? gap + 1 : 0;
    if (At(state_.Gaps, gap) != GapState::Locked) {
      FocusGap(gap);
      return;
    }
  }
  throw std::logic_error("no open gap");
}

// Neither the text nor the gap's state changes; the callback returns the focus for another try.
void StoryWindow::Hiba() {
  Ui().Beep();
  ShowMessage(WrongAnswerMessage(program_.Shared()), [this] { FocusGap(state_.CurrentGap); });
}

// Solution: shows the current gap's expected form; the gap stays as it is.
void StoryWindow::Command4_Click() {
  szem();
  ShowMessage({UiText(TextId::SolutionIs, {At(state_.SolutionTable, state_.CurrentGap)}),
               MessageIcon::Exclamation, program_.Shared().AppTitle},
              [this] { FocusGap(state_.CurrentGap); });
}

// BrowseIndex is left alone, so the arrows go on from their own last position and not from this
// gap's drawing.
void StoryWindow::kepvalt() {
  state_.PictureIndex = At(material_.Gaps, state_.CurrentGap).Picture;
  kepvalt3();
}

void StoryWindow::kepvalt3() {
  // p must lie within 0 to last, as the middle frame has no fallback. With five drawings, p = 0
  // leaves the left frame empty and p = 4 the right one.
  const int p = state_.PictureIndex;
  const int last = static_cast<int>(form_.Image6.size()) - 1;
  form_.Image1.Picture = p >= 1 ? At(form_.Image6, p - 1).Picture : PictureId::None;
  form_.Image2.Picture = At(form_.Image6, p).Picture;
  form_.Image3.Picture = p < last ? At(form_.Image6, p + 1).Picture : PictureId::None;
}

void StoryWindow::Image4_Click() {
  state_.BrowseIndex = std::max(0, state_.BrowseIndex - 1);
  state_.PictureIndex = state_.BrowseIndex;
  kepvalt3();
}

void StoryWindow::Image5_Click() {
  state_.BrowseIndex = std::min(static_cast<int>(form_.Image6.size()) - 1, state_.BrowseIndex + 1);
  state_.PictureIndex = state_.BrowseIndex;
  kepvalt3();
}

void StoryWindow::FocusGap(int index) { SetFocus({kText1.Name, index}); }

TextBox& StoryWindow::Gap(int index) { return At(form_.Text1, index); }

std::string StoryWindow::ElementText(const StoryElement& e) {
  // Works on a copy, so the line breaks stay in the box itself.
  std::string text = e.Gap ? Gap(e.Index).Text : form_.Piece(e.Index).Text;
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return std::string(TrimSpaces(text));
}

void StoryWindow::DescribeGaps() {
  // Lines are joined into one sequence, so a sentence that runs over a line end is still read
  // whole.
  std::vector<StoryElement> order;
  for (const auto& line : material_.ReadingOrder)
    order.insert(order.end(), line.begin(), line.end());
  for (auto gap = order.begin(); gap != order.end(); ++gap) {
    if (!gap->Gap) continue;
    // Back to the nearest fixed piece and on to the next one, with any gaps between.
    std::string before, after;
    // Walking backwards, each text is put in front of those found. With "The", a gap showing "go",
    // this gap and "home." the result is "The go … home."
    for (auto e = gap; e != order.begin();) {
      --e;
      const std::string t = ElementText(*e);
      if (!t.empty()) before = before.empty() ? t : t + " " + before;
      if (!e->Gap) break;
    }
    for (auto e = gap + 1; e != order.end(); ++e) {
      const std::string t = ElementText(*e);
      if (!t.empty()) after = after.empty() ? t : after + " " + t;
      if (!e->Gap) break;
    }
    Gap(gap->Index).Description = Tidied(before + " … " + after);
  }
}

// One space between words, none before a punctuation mark: the pieces of a
// sentence read as the sentence.
std::string StoryWindow::Tidied(std::string_view text) {
  // Dropping repeated spaces first leaves at most one to remove before a mark: "home  ." becomes
  // "home."
  std::string out;
  for (char c : TrimSpaces(text)) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    if (std::string_view(".,;:!?").find(c) != std::string_view::npos && !out.empty() &&
        out.back() == ' ')
      out.pop_back();
    out += c;
  }
  return out;
}

}  // namespace zelmo
