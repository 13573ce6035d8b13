#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Controls.hpp"
#include "GapLooks.hpp"
#include "Texts.hpp"
#include "UiPort.hpp"

namespace zelmo {

// The values every window shares, alive for the whole run.
struct Module1 {
  int ExerciseMode = 0;  // 1 exercise 1, 2 exercise 2a
  int SplashDone = 0;    // 1 once the start-up window has closed
  const std::string CrLf = "\r\n";
  std::string AppTitle;
  std::string MsgWrong;
  std::string MsgDone;
  std::array<int, 10> IconIds{};
  GapColors FieldColors;  // filled by SetFieldColors
};

// The lesson's own part of the window captions.
inline constexpr std::string_view kLessonCaption = "8. lecke";

// AppTitle back to the bare product title; the two exercise messages.
void SetMessages(Module1& shared);

// AppTitle followed by the lesson's caption, as the catalogue joins them.
void AddLessonCaption(Module1& shared);

// IconIds <- 11..18, 21, 22.
void FillIconIds(Module1& shared);

// The wrong-answer and finished messages of every exercise window.
Message WrongAnswerMessage(const Module1& shared);
Message DoneMessage(const Module1& shared);
Message SolutionMessage(const Module1& shared, std::string_view solution);

struct Position {
  float Left = 0;
  float Top = 0;
};

// Where CenterForm puts a window: single-precision, no rounding; a window
// larger than the screen gets a negative position.
Position CenteredPosition(ScreenSize screen, float width, float height);
void CenterForm(WindowProps& window, ScreenSize screen);

// Keeps a window above all others, or stops doing so. The view applies it.
void SetTopmost(WindowProps& window, bool topmost);

}  // namespace zelmo
