#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shared/ErrorTrap.hpp"
#include "shared/Random.hpp"
#include "shared/UiPort.hpp"

namespace zelmo {
class App;
class Window;
struct ControlRef;
}  // namespace zelmo

namespace zelmo::stress {

// The exercises a run can finish, in the order the drivers print them.
enum class Exercise { Basic, Plus, Answers2a, Story3, Story4 };
constexpr int kExercises = 5;
const char* ExerciseName(int exercise);
// The exercise whose window is open, or -1.
int OpenExercise(App& app);

struct DriverStats {
  long Events = 0;
  long Violations = 0;
  long Crashes = 0;   // errors that escaped a handler
  long Caught = 0;    // errors the error trap ended a handler on
  long Restarts = 0;  // the program ended and was started again
  // How deep the events reached.
  long WrongAnswers = 0;
  long Finished = 0;  // exercises accomplished
  long FinishedBy[kExercises] = {};
  long Hints = 0;  // the "-ik" hint of story 4
  long MessageBoxes = 0;
  long Opened[6] = {};  // window loads, by WindowId
  std::vector<std::string> FirstViolations;
};

// Counts the error trap's catches as caught errors and violations, naming
// the event each came in.
class TrapWatch {
 public:
  explicit TrapWatch(DriverStats& stats) : stats_(stats) {}
  // Books what was caught since the last call against `event`.
  void Book(const std::string& event);

 private:
  DriverStats& stats_;
  CaughtErrors caught_;
  long booked_ = 0;
};

// Checks the invariants the program promises, after every event.
class InvariantChecker {
 public:
  void Check(App& app, const std::string& event, DriverStats& stats);
  void Reset();

 private:
  std::vector<int> basicRun_;  // the tasks the basic run being watched has shown
  int lastTaskCount_ = 0;
};

// The answer the open exercise expects now, and the box it goes into (no
// box: no exercise window is open).
std::string RightAnswer(App& app, ControlRef& box);
// An answer story 4 meets with its "-ik" hint rather than a rejection (the
// "-ok" form of person "én" in gaps 2..4), or empty where there is none.
std::string HintAnswer(App& app, ControlRef& box);
// Counts a message box the program showed: wrong answers, finished
// exercises (by the exercise open), hints.
void CountMessage(App& app, const Message& message, DriverStats& stats);
// The reached counts in one line, after "reached:".
std::string ReachedLine(const DriverStats& stats);

void RecordViolation(DriverStats& stats, const std::string& what, const std::string& event);

// Drives the core App with random events of every kind the windows handle,
// checking the program's invariants after each one.
class EventDriver {
 public:
  explicit EventDriver(std::uint64_t seed);
  ~EventDriver();

  void Run(long events);
  const DriverStats& Stats() const { return stats_; }

 private:
  class Ui;
  void Restart();
  void Step();

  std::string RandomText();
  bool DiligentStep(Window& window);

  DriverStats stats_;
  std::mt19937_64 rng_;
  std::unique_ptr<Ui> ui_;
  ClockSeededSource random_;
  std::unique_ptr<App> app_;
  InvariantChecker checker_;
  TrapWatch trap_{stats_};
  // Stretches of events where the learner just works through the exercise.
  int diligent_ = 0;
};

}  // namespace zelmo::stress
