#include "Module1.hpp"

namespace zelmo {

void SetMessages(Module1& shared) {
  shared.AppTitle = kProductTitle;
  shared.MsgWrong = "Sorry, it's wrong. Try again. Pay attention to the spelling too.";
  shared.MsgDone =
      "This exercise has been accomplished. If you want to restart it, click on the "
      "\"Restart\" button.";
}

std::string LessonSuffix(const lesson::Lesson& lesson) {
  return "   ---   " + lesson.Texts.Caption;
}

std::string LessonWindowName(const lesson::Lesson& lesson, std::string_view window) {
  const int n = lesson.Texts.Number;
  return "zelmo" + std::string(n < 10 ? "0" : "") + std::to_string(n) + std::string(window);
}

void FillIconIds(Module1& shared) { shared.IconIds = {11, 12, 13, 14, 15, 16, 17, 18, 21, 22}; }

Message WrongAnswerMessage(const Module1& shared) {
  return {shared.MsgWrong, MessageIcon::Exclamation, shared.AppTitle};
}

Message DoneMessage(const Module1& shared) {
  return {shared.MsgDone, MessageIcon::Exclamation, shared.AppTitle};
}

Message SolutionMessage(const Module1& shared, std::string_view solution) {
  return {"The correct solution is: " + std::string(solution), MessageIcon::Information,
          shared.AppTitle};
}

Position CenteredPosition(ScreenSize screen, float width, float height) {
  return {(screen.Width - width) / 2.0f, (screen.Height - height) / 2.0f};
}

void CenterForm(WindowProps& window, ScreenSize screen) {
  const Position p = CenteredPosition(screen, window.Width, window.Height);
  window.Left = p.Left;
  window.Top = p.Top;
}

void SetTopmost(WindowProps& window, bool topmost) { window.Topmost = topmost; }

}  // namespace zelmo
