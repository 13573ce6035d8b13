/*
 * Fills the values shared by the windows and builds messages and window positions from them. The
 * message functions copy the texts and title held at the time of the call, so SetMessages has to
 * run first.
 */
#include "Module1.hpp"

namespace zelmo {

void SetMessages(Module1& shared) {
  shared.AppTitle = UiText(TextId::ProductTitle);
  shared.MsgWrong = UiText(TextId::WrongAnswer);
  shared.MsgDone = UiText(TextId::ExerciseDone);
}

// Builds on the title it finds: call SetMessages before it each time, or the caption is joined to
// an already joined title.
void AddLessonCaption(Module1& shared) {
  shared.AppTitle = UiText(TextId::LessonCaption, {shared.AppTitle, kLessonCaption});
}

void FillIconIds(Module1& shared) { shared.IconIds = {11, 12, 13, 14, 15, 16, 17, 18, 21, 22}; }

Message WrongAnswerMessage(const Module1& shared) {
  return {shared.MsgWrong, MessageIcon::Exclamation, shared.AppTitle};
}

Message DoneMessage(const Module1& shared) {
  return {shared.MsgDone, MessageIcon::Exclamation, shared.AppTitle};
}

Message SolutionMessage(const Module1& shared, std::string_view solution) {
  return {UiText(TextId::SolutionIs, {solution}), MessageIcon::Information, shared.AppTitle};
}

Position CenteredPosition(ScreenSize screen, float width, float height) {
  // A 9600 wide window on a 15360 wide screen gets Left 2880.
  return {(screen.Width - width) / 2.0f, (screen.Height - height) / 2.0f};
}

void CenterForm(WindowProps& window, ScreenSize screen) {
  const Position p = CenteredPosition(screen, window.Width, window.Height);
  window.Left = p.Left;
  window.Top = p.Top;
}

void SetTopmost(WindowProps& window, bool topmost) { window.Topmost = topmost; }

}  // namespace zelmo
