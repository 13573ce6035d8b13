#include "StoryWindow.hpp"

#include <algorithm>
#include <stdexcept>

#include "shared/ErrorTrap.hpp"
#include "shared/GapLooks.hpp"
#include "shared/Module1.hpp"
#include "shared/PictureId.hpp"
#include "shared/Text.hpp"
#include "shell/App.hpp"

namespace zelmo {
namespace {

constexpr Color kPieceColor = 0xF0F0F0;
const ControlRef kText1{"Text1"};

}  // namespace

StoryForm::StoryForm(const StoryMaterial& m) {
  Label2.Caption = m.Instruction;
  for (const GapSpec& g : m.Gaps) {
    TextBox box;
    box.Text = g.InitialText;
    box.BackColor = DesignOpenColor(g.Class);
    Text1.push_back(std::move(box));
  }
  for (const PieceSpec& p : m.Pieces) {
    TextBox box;
    box.Text = p.Text;
    box.Locked = p.Locked;
    box.BackColor = kPieceColor;
    Text2.emplace_back(p.Index, std::move(box));
  }
  for (int k = 0; k < m.Drawings; ++k) Image6.push_back(Image{Sketch(k), false});
}

TextBox& StoryForm::Piece(int index) {
  for (auto& [i, box] : Text2)
    if (i == index) return box;
  throw std::out_of_range("no piece " + std::to_string(index));
}

StoryWindow::StoryWindow(App& app, const StoryMaterial& material)
    : Window(material.Id, app.Ui()),
      app_(app),
      material_(material),
      form_(material),
      frame_(app, *this, StoryFrameNames()) {}

const WindowLayout& StoryWindow::Layout() const { return material_.Layout; }

void StoryWindow::VisitControls(ControlVisitor& v) {
  auto& f = form_;
  v.Visit({"Command1"}, f.Command1);
  v.Visit({"Command4"}, f.Command4);
  v.Visit({"Command2"}, f.Command2);
  v.Visit({"Label1"}, f.Label1);
  v.Visit({"Label2", 0}, f.Label2);
  v.Visit({"Combo1"}, f.Combo1);
  for (std::size_t i = 0; i < f.Text1.size(); ++i)
    v.Visit({"Text1", static_cast<int>(i)}, f.Text1[i]);
  for (auto& [i, box] : f.Text2) v.Visit({"Text2", i}, box);
  if (material_.Drawings > 0) {
    v.Visit({"Image1"}, f.Image1);
    v.Visit({"Image2"}, f.Image2);
    v.Visit({"Image3"}, f.Image3);
    v.Visit({"Image4"}, f.Image4);
    v.Visit({"Image5"}, f.Image5);
    for (std::size_t k = 0; k < f.Image6.size(); ++k)
      v.Visit({"Image6", static_cast<int>(k)}, f.Image6[k]);
  }
  frame_.Visit(v);
}

void StoryWindow::OnClickAt(const ControlRef& c, int index) {
  if (!frame_.ClickAt(c, index)) OnClick(c);
}

void StoryWindow::OnClick(const ControlRef& c) {
  if (frame_.Click(c)) return;
  if (c.Name == "Combo1") Combo1_Click();
  else if (c.Name == "Command1") Command1_Click();
  else if (c.Name == "Command2") Command2_Click();
  else if (c.Name == "Command4") Command4_Click();
  else if (c.Name == "Image4" && material_.Drawings > 0) Image4_Click();
  else if (c.Name == "Image5" && material_.Drawings > 0) Image5_Click();
}

void StoryWindow::OnGotFocus(const ControlRef& c) {
  if (c.Name == "Text1") Text1_GotFocus(c.Index);
}

void StoryWindow::OnKeyPress(const ControlRef& c, char16_t& code) {
  if (c.Name == "Text1") MapHungarianKey(code);
}

StoryPhase StoryWindow::Phase() const {
  if (form_.Command2.Enabled) return StoryPhase::Running;
  if (form_.Command1.Caption == "&Restart") return StoryPhase::Accomplished;
  return StoryPhase::Loaded;
}

void StoryWindow::Load() {
  Module1& shared = app_.Shared();
  frame_.Load();

  form_.Combo1.Items.clear();
  for (const PersonSpec& p : material_.Persons) form_.Combo1.Items.push_back(p.Label);
  form_.Combo1.Text = form_.Combo1.Items.front();

  state_.PersonIndex = 0;
  ige3lista();

  SetMessages(shared);
  shared.AppTitle += kLessonSuffix;
  shared.AppTitle += material_.TitleSuffix;
  Props().Caption = shared.AppTitle;

  SetFieldColors(shared.FieldColors);
  baselista();
  state_.LastGap = static_cast<int>(form_.Text1.size()) - 1;
  state_.SolutionTable.assign(form_.Text1.size(), std::string());
  state_.AnsweredCount = 0;
  state_.BrowseIndex = 0;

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
  const std::string& chosen = form_.Combo1.Text;
  if (chosen == material_.Persons[0].Label) {
    state_.PersonIndex = 0;
    ige3lista();
  } else if (chosen == material_.Persons[1].Label) {
    state_.PersonIndex = 1;
    ige1lista();
  } else if (chosen == material_.Persons[2].Label) {
    state_.PersonIndex = 2;
    ige2lista();
  }
}

// Start / Restart.
void StoryWindow::Command1_Click() {
  auto& f = form_;
  f.Command2.Enabled = true;
  f.Command2.Default = true;
  f.Command4.Enabled = true;
  if (f.Command1.Caption == "&Restart") {
    const GapColors& colors = app_.Shared().FieldColors;
    for (int i = 0; i <= state_.LastGap; ++i) {
      TextBox& gap = Gap(i);
      gap.Text = At(state_.BaseForms, i);
      if (const auto tag = AnsweredTagOf(colors, gap.BackColor)) ToggleGapField(gap, *tag, colors);
    }
    state_.AnsweredCount = 0;
  }
  FocusGap(0);
  szem();
  SetPersonPieces();
}

void StoryWindow::SetPersonPieces() {
  const PersonSpec& p = At(material_.Persons, state_.PersonIndex);
  form_.Piece(0).Text = p.SubjectText;
  form_.Piece(material_.OtherPersonPiece).Text = p.OtherText;
}

void StoryWindow::Text1_GotFocus(int index) {
  Gap(index);  // a gap of this window
  state_.CurrentGap = index;
  szem();
  if (material_.Drawings > 0) kepvalt();
  Gap(index).CaretToEnd = true;
}

void StoryWindow::szem() {
  At(state_.SolutionTable, state_.CurrentGap) =
      At(At(state_.ExpectedForms, state_.PersonIndex), state_.CurrentGap);
}

// Next: judge the current gap.
void StoryWindow::Command2_Click() {
  TextBox& gap = Gap(state_.CurrentGap);
  CollapseSpaces(gap);
  szem();
  if (TrimSpaces(gap.Text) == At(state_.SolutionTable, state_.CurrentGap)) {
    Oke();
    return;
  }
  switch (material_.Rule(gap.Text, state_.CurrentGap, state_.PersonIndex)) {
    case Verdict::Accept:
      Oke();
      break;
    case Verdict::Hint:
      Ui().ShowMessage({material_.HintText, MessageIcon::Exclamation, app_.Shared().AppTitle});
      break;
    case Verdict::Reject:
      Hiba();
      break;
  }
}

void StoryWindow::Oke() {
  const GapColors& colors = app_.Shared().FieldColors;
  TextBox& gap = Gap(state_.CurrentGap);
  if (const auto tag = OpenTagOf(colors, gap.BackColor)) {
    ToggleGapField(gap, *tag, colors);
    ++state_.AnsweredCount;
  }
  if (state_.AnsweredCount == static_cast<int>(material_.Gaps.size())) {
    Ui().ShowMessage(DoneMessage(app_.Shared()));
    form_.Command1.Caption = "&Restart";
    form_.Command2.Default = false;
    form_.Command2.Enabled = false;
    form_.Command4.Enabled = false;
  } else {
    dodo();
  }
}

// The next open gap after the current one, wrapping to gap 0.
void StoryWindow::dodo() {
  int gap = state_.CurrentGap;
  for (int step = 0; step <= state_.LastGap; ++step) {
    gap = gap < state_.LastGap ? gap + 1 : 0;
    if (!Gap(gap).Locked) {
      FocusGap(gap);
      return;
    }
  }
  throw std::logic_error("no open gap");
}

void StoryWindow::Hiba() {
  Ui().Beep();
  Ui().ShowMessage(WrongAnswerMessage(app_.Shared()));
  FocusGap(state_.CurrentGap);
}

// Solution: shows the current gap's expected form; the gap stays as it is.
void StoryWindow::Command4_Click() {
  szem();
  Ui().ShowMessage({"The correct solution is: " + At(state_.SolutionTable, state_.CurrentGap),
                    MessageIcon::Exclamation, app_.Shared().AppTitle});
  FocusGap(state_.CurrentGap);
}

void StoryWindow::kepvalt() {
  state_.PictureIndex = At(material_.Gaps, state_.CurrentGap).Picture;
  kepvalt3();
}

void StoryWindow::kepvalt3() {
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

}  // namespace zelmo
