// libFuzzer target for lesson files: any text is read, checked and refused
// or loaded, never a crash or a hang; what loads is written out again and
// must read back as the same lesson, and every problem (the checker's too)
// has a place in the file. A lesson the loader takes is then taught: every
// window it offers opened, each run started and its first task answered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "LessonFile.hpp"
#include "ScriptedSource.hpp"
#include "UiRecorder.hpp"
#include "drill/DrillWindow.hpp"
#include "program/App.hpp"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

// Opens the window of an offered exercise, presses Start and answers the
// task it shows as expected.
void Teach(const zelmo::lesson::Lesson& lesson) {
  using namespace zelmo;
  test::UiRecorder ui;
  test::ScriptedSource random;
  App app(ui, random, lesson);
  app.Start();
  app.Show(WindowId::Alap);
  for (Exercise e : {Exercise::One, Exercise::TwoA, Exercise::Three, Exercise::Four}) {
    if (!app.Offers(e)) continue;
    app.OpenExercise(e, WindowId::Alap);
    app.ReleaseUnloaded();
    for (WindowId id : app.LoadedWindows()) {
      if (id == WindowId::Hatter || id == WindowId::Alap) continue;
      Window* w = app.Find(id);
      w->Click({"Command1"});
      if (auto* drill = dynamic_cast<DrillWindow*>(w)) {
        std::string expected;
        try {
          expected = drill->ExpectedText();
        } catch (const std::exception&) {
          continue;  // no run under way: nothing to answer
        }
        w->TextEdited({"Text1"}, expected);
        w->Click({"Command2"});
        w->Click({"Plus"});
        w->Click({"Command1"});
      }
    }
    if (!app.Running()) return;
    app.Show(WindowId::Alap);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmo::lesson;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReadResult read = ReadLesson(text);
  for (const Problem& p : read.Problems) Require(p.Line >= 1 && p.Column >= 1 && !p.Text.empty());
  Require(read.Loaded.has_value() == read.Problems.empty());
  if (!read.Loaded) return 0;
  // The checker on whatever reads, then the writer's round trip.
  const std::vector<Problem> problems = CheckLesson(*read.Loaded);
  for (const Problem& p : problems) Require(!p.Text.empty() && p.Line >= 1 && p.Column >= 1);
  const ReadResult again = ReadLesson(WriteLesson(*read.Loaded));
  Require(again.Loaded.has_value());
  Require(*again.Loaded == *read.Loaded);
  bool errors = false;
  for (const Problem& p : problems) errors = errors || !p.Warning;
  if (!errors) Teach(*read.Loaded);
  return 0;
}
