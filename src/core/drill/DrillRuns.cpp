/*
 * Carries out the three kinds of run on the window's form and state. A run draws a row into
 * TaskIndex, fills the boxes, hint and picture from that row, names the expected answer and writes
 * the solved sentence into the record. The window calls Expected, then Record, then NextTask or
 * Finish, and the order matters because Record may empty the row just answered. Whatever has to
 * wait for a message box is passed along as a continuation. An empty string in KeyForms or
 * Questions means that the task is used up.
 */
#include "DrillRuns.hpp"

#include "DrillTables.hpp"
#include "generator/Generator.hpp"
#include "shared/ErrorTrap.hpp"
#include "shared/Module1.hpp"
#include "shared/PictureId.hpp"

namespace zelmo {
namespace {
const ControlRef kText1{"Text1"};
}  // namespace

// ---- exercise 1, basic ----

void DrillWindow::BasicRun::Restart() { kulcslista(s(), L()); }

void DrillWindow::BasicRun::Start(Continuation then) {
  f().Image7.Border = true;
  f().Plus.Visible = true;
  f().Label1.Visible = true;
  // The first draw takes any row without looking at used-marks, so it relies on a freshly filled
  // KeyForms. TaskCount is set to 1 by the window afterwards.
  randi(s(), w_.program_.Random(), 0, Length() - 1);
  ShowTask();
  then();
}

std::string DrillWindow::BasicRun::Expected() { return At(s().KeyForms, s().TaskIndex); }

void DrillWindow::BasicRun::Record() {
  const int i = s().TaskIndex;
  // A reference into the table: the key has to reach the record before clear() empties it. From
  // then on DrawUnused passes over this row.
  std::string& key = At(s().KeyForms, i);
  const lesson::DrillTask& task = At(L().Basic.Tasks, i);
  w_.AppendRecord(task.Front, key, task.Place);
  key.clear();
}

void DrillWindow::BasicRun::NextTask(Continuation then) {
  // A free row is sure to be left, since mehet comes here only while TaskCount is below Length().
  // With 5 tasks and TaskCount 4, four keys are used and one remains.
  w_.DrawUnused(s().KeyForms, Length());
  ++s().TaskCount;
  ShowTask();
  then();
}

void DrillWindow::BasicRun::Finish(Continuation then) {
  w_.kesz([this, then = std::move(then)] {
    // The last key was emptied by Record, so the table is filled again here, once the box is
    // closed and before the window's own closing steps.
    kulcslista(s(), L());
    then();
  });
}

void DrillWindow::BasicRun::ShowTask() {
  const lesson::DrillTask& task = At(L().Basic.Tasks, s().TaskIndex);
  f().Text2.Text = task.Front;
  // The space is for display only; Record uses task.Place without it, as AppendRecord puts in its
  // own spaces.
  f().Text3.Text = " " + task.Place;
  oszt();
}

// Hint and person picture of a basic task, as the lesson gives them.
void DrillWindow::BasicRun::oszt() {
  const lesson::DrillTask& task = At(L().Basic.Tasks, s().TaskIndex);
  f().Label3.Description.clear();
  f().Image7.Picture = PictureNamed(task.Picture);
  f().Label3.Caption = HintCaption(task.Hint);
}

// ---- exercise 1, Plus ----

void DrillWindow::PlusRun::Start(Continuation then) {
  f().Image7.Border = true;
  // The first task shows an empty number; NextTask writes the count from the second task on.
  f().Label6.Caption.clear();
  f().Label6.Visible = true;
  // The row has to be drawn first, because feladat looks up both phrases with TaskIndex.
  DrawFrame();
  tars(s(), L().Plus, w_.program_.Random());
  feladat([this, then = std::move(then)] {
    f().Image7.Visible = true;
    then();
  });
}

std::string DrillWindow::PlusRun::Expected() { return s().ExpectedAnswer; }

void DrillWindow::PlusRun::Record() {
  // No row is marked as used, so a sentence frame can come up again, and Plus.Length may be larger
  // than the number of frames.
  const int i = s().TaskIndex;
  w_.AppendRecord(At(s().FrontPhrases, i), s().ExpectedAnswer, At(s().PlacePhrases, i));
}

void DrillWindow::PlusRun::NextTask(Continuation then) {
  DrawFrame();
  ++s().TaskCount;
  f().Label6.Caption = std::to_string(s().TaskCount);
  tars(s(), L().Plus, w_.program_.Random());
  feladat(std::move(then));
}

void DrillWindow::PlusRun::Finish(Continuation then) {
  w_.Ui().Beep();
  w_.kesz(std::move(then));
}

// Any of the lesson's sentence frames.
void DrillWindow::PlusRun::DrawFrame() {
  // Needs at least one frame, or the range would be 0..-1. OfferedOnly and Accomplished keep the
  // Plus button disabled for a lesson without frames.
  randi(s(), w_.program_.Random(), 0, static_cast<int>(L().Plus.Frames.size()) - 1);
}

// Shows a Plus task for TaskIndex, VerbStem and Prefix; ends with the person
// and the expected answer, then `then`.
void DrillWindow::PlusRun::feladat(Continuation then) {
  const int i = s().TaskIndex;
  f().Label3.Caption = HintCaption(s().VerbStem);
  f().Label3.Description.clear();
  f().Text2.Text = At(s().FrontPhrases, i);
  f().Text3.Text = At(s().PlacePhrases, i);
  f().Text1.Text.clear();
  w_.SetFocus(kText1);
  szemely();
  ragok(s(), L().Plus, w_.Ui(), w_.WhileHere(std::move(then)));
}

void DrillWindow::PlusRun::szemely() {
  // Persons count from 1 and the array from 0, so person 4 takes sources[3], which is Image4. The
  // draw is copied to Person because RandValue is overwritten by the next randa.
  randa(s(), w_.program_.Random(), 1, 6);
  s().Person = s().RandValue;
  const Image* sources[] = {&f().Image1, &f().Image2, &f().Image3,
                            &f().Image4, &f().Image5, &f().Image6};
  f().Image7.Picture = At(sources, s().Person - 1)->Picture;
}

// ---- exercise 2a ----

// The used-marks of the basic run are refilled as well, as the program does.
void DrillWindow::QuestionRun::Restart() { kulcslista(s(), L()); }

void DrillWindow::QuestionRun::Start(Continuation then) {
  f().Image7.Border = false;
  f().Plus.Visible = false;
  f().Label1.Visible = false;
  // All four tables are filled at each start, so the run does not depend on what Load or an
  // exercise switch has prepared.
  igenlista(s(), L());
  nemlista(s(), L());
  kerdlista(s(), L());
  veglista(s(), L());
  randi(s(), w_.program_.Random(), 0, Length() - 1);
  ShowQuestion(false);
  then();
}

std::string DrillWindow::QuestionRun::Expected() {
  // Works the answer out afresh from the sign, and also leaves it in ExpectedAnswer, where Record
  // reads it.
  SetExpectedFromSign();
  return s().ExpectedAnswer;
}

void DrillWindow::QuestionRun::Record() {
  const int i = s().TaskIndex;
  // The question can be emptied first, as the record line is made of the sign word, the answer and
  // the ending.
  At(s().Questions, i).clear();
  w_.AppendRecord(s().SignWord, s().ExpectedAnswer, At(s().Endings, i));
}

void DrillWindow::QuestionRun::NextTask(Continuation then) {
  w_.DrawUnused(s().Questions, Length());
  ++s().TaskCount;
  ShowQuestion(true);
  then();
}

void DrillWindow::QuestionRun::Finish(Continuation then) {
  w_.kesz([this, then = std::move(then)] {
    kerdlista(s(), L());
    then();
  });
}

void DrillWindow::QuestionRun::ShowQuestion(bool leadingSpace) {
  const int i = s().TaskIndex;
  f().Label3.Caption = At(s().Questions, i);
  f().Label3.Description = UiText(TextId::QuestionRole);
  f().Text3.Text = (leadingSpace ? " " : "") + At(s().Endings, i);
  ShowSign();
}

void DrillWindow::QuestionRun::ShowSign() {
  // RandValue stands for the sign until the next task: 0 is yes, 1 is no. Another randa call in
  // between would change the expected answer.
  randa(s(), w_.program_.Random(), 0, 1);
  const lesson::Sign& sign = s().RandValue != 0 ? L().Questions.No : L().Questions.Yes;
  f().Image7.Picture = PictureNamed(sign.Picture);
  s().SignWord = sign.Opener;
  f().Text2.Text = s().SignWord;
}

void DrillWindow::QuestionRun::SetExpectedFromSign() {
  const int i = s().TaskIndex;
  // Reads only the answer tables, which are never emptied, so it still works when Moved calls it
  // after the last question.
  if (s().RandValue == 0)
    s().ExpectedAnswer = At(s().YesAnswers, i);
  else if (s().RandValue == 1)
    s().ExpectedAnswer = At(s().NoAnswers, i);
}

}  // namespace zelmo
