#include "DrillWindow.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "DrillTables.hpp"
#include "generator/Generator.hpp"
#include "shared/ErrorTrap.hpp"
#include "shared/Module1.hpp"
#include "shared/Text.hpp"
#include "shell/App.hpp"

namespace zelmo {
namespace {

const ControlRef kText1{"Text1"};
const ControlRef kCommand1{"Command1"};

constexpr int kBasicRun = 19;
constexpr int kPlusRun = 50;
constexpr int kQuestionRun = 31;

}  // namespace

FrameNames DrillFrameNames() {
  FrameNames n;
  n.Exercise3 = "Command10";
  n.Exercise4 = "Command11";
  n.Char = "Command9";
  n.KeyHelp = "Label5";
  return n;
}

DrillWindow::DrillWindow(App& app)
    : Window(WindowId::Zelmo08d1, app.Ui()), app_(app), frame_(app, *this, DrillFrameNames()) {}

void DrillWindow::SetHeading(const std::string& heading) {
  form_.Label2.Caption = heading;
  form_.Label3.Visible = true;
}

void DrillWindow::VisitControls(ControlVisitor& v) {
  auto& f = form_;
  v.Visit({"Command1"}, f.Command1);
  v.Visit({"Command8"}, f.Command8);
  v.Visit({"Command5"}, f.Command5);
  v.Visit({"Command6"}, f.Command6);
  v.Visit({"Label2"}, f.Label2);
  v.Visit({"Text4"}, f.Text4);
  v.Visit({"Image7"}, f.Image7);
  v.Visit({"Label3"}, f.Label3);
  v.Visit({"Label6"}, f.Label6);
  v.Visit({"Text2"}, f.Text2);
  v.Visit({"Text1"}, f.Text1);
  v.Visit({"Text3"}, f.Text3);
  v.Visit({"Command2"}, f.Command2);
  v.Visit({"Image1"}, f.Image1);
  v.Visit({"Image2"}, f.Image2);
  v.Visit({"Image3"}, f.Image3);
  v.Visit({"Image4"}, f.Image4);
  v.Visit({"Image5"}, f.Image5);
  v.Visit({"Image6"}, f.Image6);
  v.Visit({"Label1"}, f.Label1);
  v.Visit({"Plus"}, f.Plus);
  frame_.Visit(v);
}

void DrillWindow::OnClick(const ControlRef& c) {
  if (frame_.Click(c)) return;
  if (c.Name == "Command1") Command1_Click();
  else if (c.Name == "Command2") Command2_Click();
  else if (c.Name == "Command8") Command8_Click();
  else if (c.Name == "Plus") Plus_Click();
  else if (c.Name == "Command5") Command5_Click();
  else if (c.Name == "Command6") Command6_Click();
}

void DrillWindow::OnClickAt(const ControlRef& c, int index) {
  if (!frame_.ClickAt(c, index)) OnClick(c);
}

void DrillWindow::OnGotFocus(const ControlRef& c) {
  // Text1, Text2: caret to the end of the text.
  if (c.Name == "Text1") form_.Text1.CaretToEnd = true;
  else if (c.Name == "Text2") form_.Text2.CaretToEnd = true;
}

void DrillWindow::OnKeyPress(const ControlRef& c, char16_t& code) {
  if (c.Name == "Text1") MapHungarianKey(code);
}

void DrillWindow::OnChange(const ControlRef& c) {
  // Text4: keep the newest record line in view.
  if (c.Name == "Text4") form_.Text4.CaretToEnd = true;
}

void DrillWindow::Load() {
  Module1& shared = app_.Shared();
  state_.PlusMode = 0;

  frame_.Load();

  SetMessages(shared);
  shared.AppTitle += kLessonSuffix;
  if (shared.ExerciseMode == 1) {
    form_.Label2.Caption = "1. Put in the right verb forms.";
    elolista(state_);
    helylista(state_);
    kulcslista(state_);
    form_.Command5.Enabled = false;
    shared.AppTitle += ": 1.";
  } else if (shared.ExerciseMode == 2) {
    form_.Label2.Caption = "2a. Answer the questions.";
    shared.AppTitle += ": 2a.";
    form_.Command6.Enabled = false;
  }
  Props().Caption = shared.AppTitle;

  FillIconIds(shared);
  kepek();
}

// Start / Restart.
void DrillWindow::Command1_Click() {
  auto& f = form_;
  f.Command2.Enabled = true;
  f.Command8.Enabled = true;
  f.Command2.Default = true;
  f.Image7.Visible = true;
  if (f.Plus.Visible) f.Plus.Enabled = false;

  if (f.Command1.Caption == "&Restart") {
    state_.TaskCount = 0;
    SetRecord("");
    if (state_.PlusMode == 0) kulcslista(state_);
  }

  const int mode = app_.Shared().ExerciseMode;
  if (mode == 1) {
    f.Image7.Border = true;
    if (state_.PlusMode == 0) {
      f.Plus.Visible = true;
      f.Label1.Visible = true;
      randi(state_, app_.Random(), 0, kBasicRun - 1);
      ShowBasicTask();
    } else {
      f.Label6.Caption.clear();
      f.Label6.Visible = true;
      randi(state_, app_.Random(), 0, 71);
      tars(state_, app_.Random());
      feladat();
      f.Image7.Visible = true;
    }
  } else if (mode == 2) {
    f.Image7.Border = false;
    f.Plus.Visible = false;
    f.Label1.Visible = false;
    igenlista(state_);
    nemlista(state_);
    kerdlista(state_);
    veglista(state_);
    randi(state_, app_.Random(), 0, kQuestionRun - 1);
    ShowQuestion(false);
  }

  SetFocus(kText1);
  f.Command1.Enabled = false;
  state_.TaskCount = 1;
}

std::string DrillWindow::ExpectedText() {
  const int mode = app_.Shared().ExerciseMode;
  if (mode == 1) {
    return state_.PlusMode == 0 ? At(state_.KeyForms, state_.TaskIndex) : state_.ExpectedAnswer;
  }
  if (mode == 2) {
    SetExpectedFromSign();
    return state_.ExpectedAnswer;
  }
  throw std::logic_error("no exercise chosen");
}

// Next: judge the answer.
void DrillWindow::Command2_Click() {
  CollapseSpaces(form_.Text1);
  const std::string expected = ExpectedText();
  if (TrimSpaces(form_.Text1.Text) == expected) helyes();
  else rossz();
}

// Solution.
void DrillWindow::Command8_Click() {
  const std::string expected = ExpectedText();
  Ui().ShowMessage(SolutionMessage(app_.Shared(), expected));
  SetFocus(kText1);
}

void DrillWindow::Plus_Click() {
  Change();
  state_.PlusMode = 1;
  state_.TaskCount = 0;
  form_.Label1.Visible = false;
  form_.Command1.Enabled = true;
  form_.Plus.Visible = false;
}

// "&1": switch to exercise 1.
void DrillWindow::Command5_Click() {
  app_.Shared().ExerciseMode = 1;
  Change();
  form_.Command5.Enabled = false;
  form_.Label2.Caption = "1. Put in the right verb forms. ";
  elolista(state_);
  helylista(state_);
  kulcslista(state_);
}

// "&2a": switch to exercise 2a.
void DrillWindow::Command6_Click() {
  app_.Shared().ExerciseMode = 2;
  Change();
  form_.Image7.Visible = true;
  form_.Image7.Picture = PictureId::None;
  form_.Command6.Enabled = false;
  form_.Label2.Caption = "2a. Answer the questions according to the sign.";
}

void DrillWindow::helyes() {
  auto& f = form_;
  f.Text1.Text.clear();
  f.Text2.Text.clear();
  f.Text3.Text.clear();
  f.Label3.Caption.clear();
  const int i = state_.TaskIndex;
  if (app_.Shared().ExerciseMode == 2) {
    At(state_.Questions, i).clear();
    AppendRecord(state_.SignWord, state_.ExpectedAnswer, At(state_.Endings, i));
  } else if (state_.PlusMode == 0) {
    std::string& key = At(state_.KeyForms, i);
    AppendRecord(At(state_.FrontPhrases, i), key, At(state_.PlacePhrases, i));
    key.clear();
  } else {
    AppendRecord(At(state_.FrontPhrases, i), state_.ExpectedAnswer, At(state_.PlacePhrases, i));
  }
  mehet();
}

void DrillWindow::rossz() {
  Ui().Beep();
  Ui().ShowMessage(WrongAnswerMessage(app_.Shared()));
}

void DrillWindow::mehet() {
  if (app_.Shared().ExerciseMode == 2) {
    if (state_.TaskCount < kQuestionRun) {
      DrawUnused(state_.Questions, kQuestionRun);
      ++state_.TaskCount;
      ShowQuestion(true);
    } else {
      kesz();
      kerdlista(state_);
    }
    SetExpectedFromSign();
  } else if (state_.PlusMode == 0) {
    if (state_.TaskCount < kBasicRun) {
      DrawUnused(state_.KeyForms, kBasicRun);
      ++state_.TaskCount;
      ShowBasicTask();
    } else {
      kesz();
      kulcslista(state_);
    }
  } else {
    if (state_.TaskCount < kPlusRun) {
      randi(state_, app_.Random(), 0, 71);
      ++state_.TaskCount;
      form_.Label6.Caption = std::to_string(state_.TaskCount);
      tars(state_, app_.Random());
      feladat();
    } else {
      Ui().Beep();
      kesz();
    }
  }
  SetFocus(kText1);
}

// Draws rows 0..count-1 until one whose entry is not used up. An error if
// none is left, rather than drawing for ever.
template <class Table>
void DrillWindow::DrawUnused(const Table& table, int count) {
  if (std::all_of(table.begin(), table.begin() + count, [](const std::string& e) { return e.empty(); }))
    throw std::logic_error("no task left");
  do {
    randi(state_, app_.Random(), 0, count - 1);
  } while (At(table, state_.TaskIndex).empty());
}

void DrillWindow::kesz() {
  auto& f = form_;
  Ui().Beep();
  f.Command2.Default = false;
  f.Command2.Enabled = false;
  Ui().ShowMessage(DoneMessage(app_.Shared()));
  f.Command1.Enabled = true;
  f.Command1.Caption = "&Restart";
  f.Command8.Enabled = false;
  f.Image7.Visible = false;
  if (f.Plus.Visible) f.Plus.Enabled = true;
  f.Text2.Text.clear();
  f.Text1.Text.clear();
  f.Text3.Text.clear();
  f.Label3.Caption.clear();
  SetFocus(kCommand1);
  state_.TaskCount = 0;
}

void DrillWindow::Change() {
  auto& f = form_;
  SetRecord("");
  f.Text1.Text.clear();
  f.Text2.Text.clear();
  f.Text3.Text.clear();
  f.Command1.Caption = "&Start";
  f.Command1.Enabled = true;
  f.Command5.Enabled = true;
  f.Command6.Enabled = true;
  f.Command8.Enabled = false;
  f.Command2.Enabled = false;
  f.Image7.Visible = false;
  f.Label6.Visible = false;
  f.Label6.Caption.clear();
  f.Label3.Caption.clear();
  state_.PlusMode = 0;
}

// Hint and person picture of a basic task.
void DrillWindow::oszt() {
  const int i = state_.TaskIndex;
  if (i >= 0 && i <= 7) {
    form_.Image7.Picture = form_.Image1.Picture;
    form_.Label3.Description.clear();
    form_.Label3.Caption = "...megy...";
  } else if (i >= 8 && i <= 13) {
    form_.Image7.Picture = form_.Image2.Picture;
    form_.Label3.Caption = "...lép...";
  } else if (i >= 14 && i <= 18) {
    form_.Image7.Picture = form_.Image4.Picture;
    form_.Label3.Caption = "...száll...";
  }
}

// The six person pictures, by IconIds.
void DrillWindow::kepek() {
  const auto& ids = app_.Shared().IconIds;
  form_.Image1.Picture = IconByNumber(At(ids, 0));
  form_.Image2.Picture = IconByNumber(At(ids, 1));
  form_.Image3.Picture = IconByNumber(At(ids, 3));
  form_.Image4.Picture = IconByNumber(At(ids, 4));
  form_.Image5.Picture = IconByNumber(At(ids, 5));
  form_.Image6.Picture = IconByNumber(At(ids, 7));
}

void DrillWindow::ShowBasicTask() {
  const int i = state_.TaskIndex;
  form_.Text2.Text = At(state_.FrontPhrases, i);
  form_.Text3.Text = " " + At(state_.PlacePhrases, i);
  oszt();
}

// Shows a Plus task for TaskIndex, VerbStem and Prefix; ends with the person
// and the expected answer.
void DrillWindow::feladat() {
  const int i = state_.TaskIndex;
  form_.Label3.Caption = "..." + state_.VerbStem + "...";
  form_.Label3.Description.clear();
  form_.Text2.Text = At(state_.FrontPhrases, i);
  form_.Text3.Text = At(state_.PlacePhrases, i);
  form_.Text1.Text.clear();
  SetFocus(kText1);
  szemely();
  ragok(state_, Ui());
}

void DrillWindow::szemely() {
  randa(state_, app_.Random(), 1, 6);
  state_.Person = state_.RandValue;
  const Image* sources[] = {&form_.Image1, &form_.Image2, &form_.Image3,
                            &form_.Image4, &form_.Image5, &form_.Image6};
  form_.Image7.Picture = At(sources, state_.Person - 1)->Picture;
}

void DrillWindow::ShowQuestion(bool leadingSpace) {
  const int i = state_.TaskIndex;
  form_.Label3.Caption = At(state_.Questions, i);
  form_.Label3.Description = "question";
  form_.Text3.Text = (leadingSpace ? " " : "") + At(state_.Endings, i);
  ShowSign();
}

void DrillWindow::ShowSign() {
  randa(state_, app_.Random(), 0, 1);
  const auto& ids = app_.Shared().IconIds;
  if (state_.RandValue != 0) {
    form_.Image7.Picture = IconByNumber(At(ids, 9));
    state_.SignWord = "Nem,";
  } else {
    form_.Image7.Picture = IconByNumber(At(ids, 8));
    state_.SignWord = "Igen,";
  }
  form_.Text2.Text = state_.SignWord;
}

void DrillWindow::SetExpectedFromSign() {
  const int i = state_.TaskIndex;
  if (state_.RandValue == 0) state_.ExpectedAnswer = At(state_.YesAnswers, i);
  else if (state_.RandValue == 1) state_.ExpectedAnswer = At(state_.NoAnswers, i);
}

void DrillWindow::AppendRecord(const std::string& before, const std::string& answer,
                               const std::string& after) {
  SetRecord(form_.Text4.Text + before + " " + answer + " " + after + app_.Shared().CrLf);
}

void DrillWindow::SetRecord(std::string text) {
  if (form_.Text4.Text == text) return;
  form_.Text4.Text = std::move(text);
  OnChange({"Text4"});
}

}  // namespace zelmo
