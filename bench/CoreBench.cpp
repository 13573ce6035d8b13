// Work time of the core's hot paths: judging answers, generating Plus tasks,
// tidying spaces, a story's Next, opening story 3 and every window jump.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "UiRecorder.hpp"
#include "drill/DrillWindow.hpp"
#include "generator/Generator.hpp"
#include "shared/Random.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"
#include "Lesson8Material.hpp"

namespace zelmo::bench {
namespace {

// An App with a counting UI and a fixed seed.
struct Session {
  // The app is built from the two members above it, so they must stay declared first: members are
  // initialised in declaration order and destroyed in reverse.
  test::UiRecorder ui;
  ClockSeededSource random{12345};
  App app{ui, random};

  // From the start-up window to the main menu, as the timer does it.
  void ToMenu() {
    app.Start();
    app.Find(WindowId::Sobre)->Tick({"Timer1"});
    app.ReleaseUnloaded();
    // Checked here so that a failed start-up stops the benchmark before a click is timed against a
    // missing menu.
    if (!app.Find(WindowId::Alap)) throw std::runtime_error("the main menu did not open");
  }
  // Turns a window that is not loaded into an exception, so callers can click on the result
  // without testing for null.
  Window& Require(WindowId id) {
    Window* w = app.Find(id);
    if (!w) throw std::runtime_error("window not loaded");
    return *w;
  }
};

// Goes straight to the drill without the start-up window or the menu; the click on Command1 begins
// the run. The reference is good only while the session lives.
DrillWindow& StartDrill(Session& s, int mode) {
  DrillWindow& w = s.app.ShowDrill(mode);
  w.Click({"Command1"});
  return w;
}

// An iteration times the whole exchange: fetching the expected text, putting it in the box and
// clicking Command2.
void BM_DrillJudgeRightAnswer(benchmark::State& state) {
  Session s;
  DrillWindow* const w = &StartDrill(s, 1);
  int runsDone = 0;
  for (auto _ : state) {
    if (!w->Form().Command2.Enabled) {  // the run is over: restart it, untimed
      state.PauseTiming();
      // Counts a run that ended in an earlier iteration. One that ends in the very last iteration
      // never gets back here, so it is added after the loop.
      ++runsDone;
      w->Click({"Command1"});
      state.ResumeTiming();
    }
    w->TextEdited({"Text1"}, w->ExpectedText());
    w->Click({"Command2"});
    benchmark::DoNotOptimize(w->State().TaskCount);
  }
  // The end of a run beeps once; any other beep is a wrong judgement.
  if (!w->Form().Command2.Enabled) ++runsDone;
  // With three runs finished, the third by the last iteration, the loop counted 2, the line above
  // makes it 3, and exactly 3 beeps must have sounded.
  if (s.ui.beeps != runsDone) state.SkipWithError("a right answer was judged wrong");
}
BENCHMARK(BM_DrillJudgeRightAnswer);

void BM_DrillJudgeWrongAnswer(benchmark::State& state) {
  Session s;
  DrillWindow& w = StartDrill(s, 1);
  for (auto _ : state) {
    w.TextEdited({"Text1"}, "   rossz    valasz   ");
    w.Click({"Command2"});
    benchmark::DoNotOptimize(w.State().TaskCount);
  }
  // A rejection may show as a beep or as a message box, so the two are added; the sum covers all
  // iterations.
  if (s.ui.beeps + s.ui.messageCount == 0) state.SkipWithError("a wrong answer was not rejected");
}
BENCHMARK(BM_DrillJudgeWrongAnswer);

void BM_PlusTask(benchmark::State& state) {
  test::UiRecorder ui;
  ClockSeededSource source(99);
  int task = 0;
  for (auto _ : state) {
    // A fresh state for each task keeps one task's results out of the next; building and
    // destroying it is part of the time.
    DrillState s;
    // The index runs 0 to 71 and the person 1 to 6. As 6 divides 72, an index always meets the
    // same person: tasks 13 and 85 both give index 13, person 2.
    s.TaskIndex = task % 72;
    s.Person = static_cast<std::int16_t>(1 + task % 6);
    // Both calls work on the same state: tars draws on the random source, ragok can report through
    // the UI, and the message count is checked after the loop.
    tars(s, test::Lesson8Plus(), source);
    ragok(s, test::Lesson8Plus(), ui);
    benchmark::DoNotOptimize(s.ExpectedAnswer.data());
    ++task;
  }
  if (ui.messageCount != 0) state.SkipWithError("ragok reported an error");
}
BENCHMARK(BM_PlusTask);

void BM_CollapseSpaces1MiB(benchmark::State& state) {
  const std::string spaces(std::size_t{1} << 20, ' ');
  TextBox box;
  for (auto _ : state) {
    state.PauseTiming();
    // CollapseSpaces changes the box in place, so the text is refilled, untimed; otherwise later
    // iterations would get a single space.
    box.Text = spaces;
    state.ResumeTiming();
    CollapseSpaces(box);
    benchmark::DoNotOptimize(box.Text.data());
  }
  if (box.Text != " ") state.SkipWithError("the spaces did not collapse to one");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(spaces.size()));
}
BENCHMARK(BM_CollapseSpaces1MiB)->Unit(benchmark::kMicrosecond);

void BM_CollapsedSpaces1MiBWords(benchmark::State& state) {
  // Whole 18-byte pieces are added until 1 MiB is reached, which ends at 58255 pieces or 1048590
  // bytes; the throughput below therefore uses the real size.
  std::string text;
  while (text.size() < (std::size_t{1} << 20)) text += "be   megyek  a    ";
  for (auto _ : state) benchmark::DoNotOptimize(CollapsedSpaces(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CollapsedSpaces1MiBWords)->Unit(benchmark::kMicrosecond);

StoryWindow& StartStory(Session& s, WindowId id) {
  auto& w = s.app.Show<StoryWindow>(id);
  w.Click({"Command1"});
  return w;
}

// One Next on the current gap with its expected text, as typed.
void BM_StoryNextRight(benchmark::State& state) {
  Session s;
  StoryWindow& w = StartStory(s, WindowId::Zelmo08d3);
  for (auto _ : state) {
    if (!w.Form().Command2.Enabled) {  // the story is accomplished: restart, untimed
      state.PauseTiming();
      w.Click({"Command1"});
      state.ResumeTiming();
    }
    // Read after a possible restart. The same number picks the Text1 box and the entry in
    // SolutionTable, and at() throws if it is out of range.
    const int gap = w.State().CurrentGap;
    w.TextEdited({"Text1", gap}, w.State().SolutionTable.at(static_cast<std::size_t>(gap)));
    w.Click({"Command2"});
    benchmark::DoNotOptimize(w.State().AnsweredCount);
  }
  // No beep at all is allowed here, not even for a finished story, unlike in the drill.
  if (s.ui.beeps != 0) state.SkipWithError("a right answer was judged wrong");
}
BENCHMARK(BM_StoryNextRight);

void BM_StoryNextWrong(benchmark::State& state) {
  Session s;
  StoryWindow& w = StartStory(s, WindowId::Zelmo08d3);
  for (auto _ : state) {
    const int gap = w.State().CurrentGap;
    w.TextEdited({"Text1", gap}, "rossz");
    w.Click({"Command2"});
    benchmark::DoNotOptimize(w.State().AnsweredCount);
  }
  if (s.ui.beeps + s.ui.messageCount == 0) state.SkipWithError("a wrong answer was not rejected");
}
BENCHMARK(BM_StoryNextWrong);

// Loading story 3 in the core (its material, gaps and twelve sketch ids).
void BM_OpenStory3(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A new session each time, so the story window is opened for the first time in it; start-up
    // and teardown stay outside the timing.
    auto s = std::make_unique<Session>();
    s->ToMenu();
    state.ResumeTiming();
    benchmark::DoNotOptimize(&s->app.Show(WindowId::Zelmo08d3));
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenStory3)->Unit(benchmark::kMicrosecond);

// A window and the button clicked in it; the window is opened untimed first.
struct Jump {
  const char* name;
  const char* opener;  // the menu button that opens the window ("" for the menu itself)
  WindowId from;
  const char* button;
  WindowId to;
};

// Zelmo08d1 stands for both 1 and 2a; the opener tells them apart, AniButton1 for 1 and
// AniPushButton1 for 2a.
const Jump kJumps[] = {
    {"menu->1", "", WindowId::Alap, "AniButton1", WindowId::Zelmo08d1},
    {"menu->2a", "", WindowId::Alap, "AniPushButton1", WindowId::Zelmo08d1},
    {"menu->3", "", WindowId::Alap, "AniButton3", WindowId::Zelmo08d3},
    {"menu->4", "", WindowId::Alap, "AniPushButton3", WindowId::Zelmo08d4},
    {"1->2a", "AniButton1", WindowId::Zelmo08d1, "Command6", WindowId::Zelmo08d1},
    {"2a->1", "AniPushButton1", WindowId::Zelmo08d1, "Command5", WindowId::Zelmo08d1},
    {"1->3", "AniButton1", WindowId::Zelmo08d1, "Command10", WindowId::Zelmo08d3},
    {"1->4", "AniButton1", WindowId::Zelmo08d1, "Command11", WindowId::Zelmo08d4},
    {"1->menu", "AniButton1", WindowId::Zelmo08d1, "Command3", WindowId::Alap},
    {"3->1", "AniButton3", WindowId::Zelmo08d3, "Command5", WindowId::Zelmo08d1},
    {"3->2a", "AniButton3", WindowId::Zelmo08d3, "Command6", WindowId::Zelmo08d1},
    {"3->4", "AniButton3", WindowId::Zelmo08d3, "Command12", WindowId::Zelmo08d4},
    {"3->menu", "AniButton3", WindowId::Zelmo08d3, "Command3", WindowId::Alap},
    {"4->1", "AniPushButton3", WindowId::Zelmo08d4, "Command5", WindowId::Zelmo08d1},
    {"4->2a", "AniPushButton3", WindowId::Zelmo08d4, "Command6", WindowId::Zelmo08d1},
    {"4->3", "AniPushButton3", WindowId::Zelmo08d4, "Command11", WindowId::Zelmo08d3},
    {"4->menu", "AniPushButton3", WindowId::Zelmo08d4, "Command3", WindowId::Alap},
};

// For "3->4" the menu's AniButton3 is clicked untimed, then Command12 in Zelmo08d3 is timed
// together with the release of unloaded windows.
void BM_Jump(benchmark::State& state, const Jump& jump) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>();
    s->ToMenu();
    if (*jump.opener) s->Require(WindowId::Alap).Click({jump.opener});
    s->app.ReleaseUnloaded();
    // Looked up before the timer resumes, and not used after the second ReleaseUnloaded, when the
    // window may be gone.
    Window& from = s->Require(jump.from);
    state.ResumeTiming();
    from.Click({jump.button});
    s->app.ReleaseUnloaded();
    state.PauseTiming();
    // Must be read before the reset, which destroys the app that is asked.
    const bool arrived = s->app.Find(jump.to) != nullptr;
    s.reset();
    state.ResumeTiming();
    if (!arrived) {
      state.SkipWithError("the jump did not reach its window");
      // SkipWithError only marks the benchmark as failed; the loop has to be left explicitly.
      break;
    }
  }
}

// The initialiser runs before main, so the jumps are registered by the time the benchmarks start.
// Each lambda keeps a reference to its table entry, which holds because kJumps has static storage.
const int kRegistered = [] {
  for (const Jump& j : kJumps)
    benchmark::RegisterBenchmark((std::string("BM_Jump/") + j.name).c_str(),
                                 [&j](benchmark::State& st) { BM_Jump(st, j); })
        ->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace
}  // namespace zelmo::bench

BENCHMARK_MAIN();
