/*
 * Feeds random clicks, keys, pastes, ticks and closes straight into the core's windows, with no
 * real view, and checks the program's state after them. Run repeats Step, which picks a loaded
 * window, collects its controls and calls one handler, or lets DiligentStep answer the open
 * exercise. What goes wrong, whether thrown, trapped or found by the checker, ends in
 * RecordViolation and the shared DriverStats. When no window is left, Restart builds a new App and
 * clears the checker, while the counts carry on. The free functions for answers, messages and
 * reached counts also serve the GUI driver.
 */
#include "EventDriver.hpp"

#include "UiRecorder.hpp"
#include "VerbForms.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "drill/DrillWindow.hpp"
#include "generator/Generator.hpp"
#include "program/App.hpp"
#include "story/StoryMaterial.hpp"
#include "story/StoryWindow.hpp"
#include "Lesson8Material.hpp"

namespace zelmo::stress {
namespace {

// Every control of a window, by kind.
struct Controls final : ControlVisitor {
  void Visit(const ControlRef& r, TextBox&) override { texts.push_back(r); }
  void Visit(const ControlRef& r, Button&) override { clicks.push_back(r); }
  void Visit(const ControlRef& r, Label&) override { labels.push_back(r); }
  void Visit(const ControlRef& r, Image&) override { clicks.push_back(r); }
  void Visit(const ControlRef& r, MenuItem&) override { clicks.push_back(r); }
  // The items are copied next to the reference, so comboItems[i] belongs to combos[i].
  void Visit(const ControlRef& r, ComboBox& c) override {
    combos.push_back(r);
    comboItems.push_back(c.Items);
  }
  void Visit(const ControlRef& r, Timer&) override { timers.push_back(r); }
  std::vector<ControlRef> texts, clicks, labels, combos, timers;
  std::vector<std::vector<std::string>> comboItems;
};

const auto& kForms = test::VerbForms();

// The explicit length 9 keeps the zero byte inside the fourth entry; built from the bare literal,
// the string would end after "be".
const std::string kHostile[] = {
    std::string(1 << 20, ' '),
    "\r\n\r\n",
    "\t\t bemegyek \t",
    std::string("be\0megyek", 9),
    "\xF0\x9F\x98\x80\xF0\x9F\x87\xAD\xF0\x9F\x87\xBA",
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
    "\xCC\x8B\xCC\x81",
    "\xFF\xFE invalid \xC3",
    "",
    " ",
};

// The last three are control codes below 0x20, which Step hands to KeyPress but does not append to
// the text as typed characters.
const char16_t kKeys[] = {u'a', u'b', u'e',  u'k', u'm', u'z', u' ', u';', u'\'', u'0',  u'[', u'=',
                          u'-', u']', u'\\', u'`', u'"', u':', u'{', u'1', u'\r', u'\t', u'\b'};

bool IsExerciseOrMenu(WindowId id) { return id != WindowId::Hatter && id != WindowId::Sobre; }

}  // namespace

const char* ExerciseName(int exercise) {
  // Indexed by the value of Exercise, so a new exercise needs its name at the same position and a
  // larger kExercises.
  static const char* const kNames[kExercises] = {"exercise 1", "exercise 1 Plus", "exercise 2a",
                                                 "story 3", "story 4"};
  return exercise >= 0 && exercise < kExercises ? kNames[exercise] : "none";
}

int OpenExercise(App& app) {
  // One drill window serves three exercises. Mode 2 is tested first, so the run kind decides
  // between Basic and Plus only in the other modes.
  if (auto* drill = app.Find<DrillWindow>(WindowId::Zelmo08d1)) {
    if (app.Shared().ExerciseMode == 2) return static_cast<int>(Exercise::Answers2a);
    return static_cast<int>(drill->CurrentRun() == DrillRun::Plus ? Exercise::Plus
                                                                  : Exercise::Basic);
  }
  if (app.Find(WindowId::Zelmo08d3)) return static_cast<int>(Exercise::Story3);
  if (app.Find(WindowId::Zelmo08d4)) return static_cast<int>(Exercise::Story4);
  return -1;
}

void CountMessage(App& app, const Message& m, DriverStats& stats) {
  ++stats.MessageBoxes;
  // Messages are recognised by their text; rfind with position 0 matches only at the start.
  // Rewording them in the program would leave these counts at zero without any error.
  if (m.Text.rfind("Sorry", 0) == 0) ++stats.WrongAnswers;
  if (m.Text == test::Story4HintText()) ++stats.Hints;
  if (m.Text.rfind("This exercise has been accomplished", 0) == 0) {
    ++stats.Finished;
    // The credit goes to the exercise whose window is open at this moment, so this must run before
    // the message's continuation can close or change that window.
    if (const int e = OpenExercise(app); e >= 0) ++stats.FinishedBy[e];
  }
}

std::string ReachedLine(const DriverStats& s) {
  std::string line = std::to_string(s.MessageBoxes) + " message boxes, " +
                     std::to_string(s.WrongAnswers) + " wrong answers, " + std::to_string(s.Hints) +
                     " -ik hints; finished:";
  for (int e = 0; e < kExercises; ++e)
    line += std::string(e ? ", " : " ") + ExerciseName(e) + " " + std::to_string(s.FinishedBy[e]);
  return line;
}

// The shared recorder, keeping counts only, with what the driver counts.
class EventDriver::Ui final : public test::UiRecorder {
 public:
  explicit Ui(DriverStats& stats) : stats_(stats) { keepMessages = false; }
  void ShowMessage(const Message& m, Continuation then) override {
    // The pointer is null until Restart has built the first App, so a message shown from App's
    // constructor would not be counted then.
    if (app) CountMessage(*app, m, stats_);
    UiRecorder::ShowMessage(m, std::move(then));
  }
  void ShowWindow(WindowId id) override {
    UiRecorder::ShowWindow(id);
    ++stats_.Opened[static_cast<int>(id)];
  }
  // Only a note for Run, which checks that a program without windows has also asked to end.
  void EndProgram() override { ended = true; }
  App* app = nullptr;
  bool ended = false;

 private:
  DriverStats& stats_;
};

// The driver's choices and the program's own random source start from different seeds, so the two
// do not run in step. Restart comes last because it needs the members built.
EventDriver::EventDriver(std::uint64_t seed)
    : rng_(seed), ui_(std::make_unique<Ui>(stats_)), random_(seed ^ 0x9E3779B97F4A7C15ull) {
  Restart();
}

// Defined here, where Ui and App are complete types; the header only declares them, and unique_ptr
// cannot delete an incomplete type.
EventDriver::~EventDriver() = default;

void EventDriver::Restart() {
  app_.reset();
  ui_->ended = false;
  app_ = std::make_unique<App>(*ui_, random_);
  // Set before Start, so that messages shown while the program starts are already counted.
  ui_->app = app_.get();
  app_->Start();
  checker_.Reset();
}

void EventDriver::Run(long events) {
  for (long i = 0; i < events; ++i) {
    Step();
    ++stats_.Events;
    // Runs between events, when no handler of a window is on the stack any more.
    app_->ReleaseUnloaded();
    // Step relies on this: with an empty window list its range for picking a window would wrap
    // around at size() - 1.
    if (app_->LoadedWindows().empty()) {
      if (!ui_->ended) RecordViolation(stats_, "no window left but the program did not end", "");
      ++stats_.Restarts;
      Restart();
      // Errors caught during the start are booked under their own name here, or they would be
      // blamed on the next event.
      trap_.Book("start again");
    }
  }
}

// The answer the open exercise expects now, and the box it goes into.
std::string RightAnswer(App& app, ControlRef& box) {
  if (auto* drill = app.Find<DrillWindow>(WindowId::Zelmo08d1)) {
    // The box is named before the answer is asked for. If ExpectedText throws, the caller still
    // learns that an exercise is open and gets an empty answer.
    box = {"Text1"};
    try {
      return drill->ExpectedText();
    } catch (...) {
      return {};
    }
  }
  for (WindowId id : {WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    if (auto* story = app.Find<StoryWindow>(id)) {
      const auto& s = story->State();
      const auto& forms = s.ExpectedForms.at(static_cast<std::size_t>(s.PersonIndex));
      box = {"Text1", s.CurrentGap};
      // With no current gap the answer stays empty, but the box keeps its name, so callers can
      // tell this from having no exercise window.
      if (s.CurrentGap >= 0 && static_cast<std::size_t>(s.CurrentGap) < forms.size())
        return forms[static_cast<std::size_t>(s.CurrentGap)];
    }
  }
  return {};
}

std::string HintAnswer(App& app, ControlRef& box) {
  auto* story = app.Find<StoryWindow>(WindowId::Zelmo08d4);
  if (!story || story->State().PersonIndex != 1) return {};
  const int gap = story->State().CurrentGap;
  if (gap < 2 || gap > 4) return {};
  std::string right = RightAnswer(app, box);
  // Works on the last two bytes: "dolgozom" keeps "dolgoz" and becomes "dolgozok". An answer with
  // another ending has no such near miss and gives an empty string.
  if (right.size() < 2 || right.substr(right.size() - 2) != "om") return {};
  return right.substr(0, right.size() - 2) + "ok";
}

bool EventDriver::DiligentStep(Window& window) {
  ControlRef box;
  const std::string right = RightAnswer(*app_, box);
  // False sends Step on to an ordinary random event, though the stretch has already been shortened
  // by one.
  if (box.Name.empty()) return false;
  // Seven of ten steps give the right answer, which is what carries a run to its end; the other
  // three press start, enter random text or press another button of the window.
  switch (rng_() % 10) {
    case 0: window.Click({"Command1"}); break;  // Start / Restart
    case 1:
      window.TextEdited(box, RandomText());
      window.EnterPressed();
      break;
    case 2: window.Click({window.Id() == WindowId::Zelmo08d1 ? "Command8" : "Command4"}); break;
    default: window.TextEdited(box, right); window.EnterPressed();
  }
  return true;
}

std::string EventDriver::RandomText() {
  std::uniform_int_distribution<int> pick(0, 9);
  const int kind = pick(rng_);
  // Right answers and near misses of what is on screen, or a hostile input.
  ControlRef box;
  const std::string right = RightAnswer(*app_, box);
  // Of ten equally likely kinds, three are the right answer, three are variations of it and four
  // come from the hostile list.
  switch (kind) {
    case 0:
    case 1:
    case 2: return right;
    case 3: return "  " + right + " ";
    // Drops one byte, not one letter: an answer starting with "é", two bytes in UTF-8, is left
    // starting with a lone continuation byte.
    case 4: return right.empty() ? right : right.substr(1);
    case 5: {
      const std::string hint = HintAnswer(*app_, box);
      return hint.empty() ? right + right : hint;
    }
    default: {
      std::uniform_int_distribution<std::size_t> h(0, std::size(kHostile) - 1);
      return kHostile[h(rng_)];
    }
  }
}

void EventDriver::Step() {
  const std::vector<WindowId> windows = app_->LoadedWindows();
  std::uniform_int_distribution<std::size_t> pickWindow(0, windows.size() - 1);
  // Prefer the window a learner works in: the last one opened.
  const WindowId id = (rng_() % 4 == 0) ? windows[pickWindow(rng_)] : windows.back();
  Window* window = app_->Find(id);
  Controls c;
  window->VisitControls(c);

  // Returns null for an empty list, so a window without that kind of control lets the event pass
  // with an empty name. The pointer refers into the lists of c, which live until Step returns.
  auto any = [this](const std::vector<ControlRef>& refs) -> const ControlRef* {
    if (refs.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> p(0, refs.size() - 1);
    return &refs[p(rng_)];
  };

  std::string event;
  // A stretch starts on about one event in 300 and lasts 400 steps. Purely random events would
  // seldom answer enough tasks in a row to finish an exercise.
  if (diligent_ == 0 && rng_() % 300 == 0) diligent_ = 400;
  try {
    if (diligent_ > 0) {
      --diligent_;
      if (DiligentStep(*window)) {
        trap_.Book("working through the exercise");
        checker_.Check(*app_, "working through the exercise", stats_);
        return;
      }
    }
    switch (std::uniform_int_distribution<int>(0, 11)(rng_)) {
      case 0:
      case 1:
      case 2:
        if (const ControlRef* r = any(c.clicks)) {
          event = "click " + r->Name;
          window->Click(*r);
        }
        break;
      case 3:
        if (const ControlRef* r = any(c.texts)) {
          event = "focus " + r->Name;
          window->GotFocus(*r);
        }
        break;
      case 4:
      case 5:
        if (const ControlRef* r = any(c.texts)) {
          // A typed key: the handler maps it, the box takes it at its end.
          std::uniform_int_distribution<std::size_t> k(0, std::size(kKeys) - 1);
          // Not const, because the handler may replace the code. What is appended below is the
          // code as it stands after KeyPress, and a result below 0x20 adds no character.
          char16_t code = kKeys[k(rng_)];
          event = "key in " + r->Name;
          window->GotFocus(*r);
          window->KeyPress(*r, code);
          if (TextBox* box = window->FindTextBox(*r); box && code >= 0x20) {
            std::string text = box->Text;
            AppendUtf8(text, code);
            window->TextEdited(*r, text);
          } else if (code == u'\r') {
            window->EnterPressed();
          }
        }
        break;
      case 6:
      case 7:
        if (const ControlRef* r = any(c.texts)) {
          event = "paste into " + r->Name;
          window->GotFocus(*r);
          window->TextEdited(*r, RandomText());
        }
        break;
      case 8:
        event = "enter";
        window->EnterPressed();
        break;
      case 9:
        if (!c.combos.empty()) {
          const auto& items = c.comboItems.front();
          // The check for empty items also keeps the modulo below from dividing by zero.
          if (ComboBox* box = window->FindComboBox(c.combos.front()); box && !items.empty()) {
            window->Chose(c.combos.front(), static_cast<int>(rng_() % items.size()));
            event = "person " + box->Text;
          }
        } else if (const ControlRef* r = any(c.labels)) {
          event = "click at " + r->Name;
          // Gives positions from -2 to 87, so clicks just left of the label are tried too.
          window->ClickAt(*r, static_cast<int>(rng_() % 90) - 2);
        }
        break;
      case 10:
        if (const ControlRef* r = any(c.timers)) {
          event = "tick " + r->Name;
          window->Tick(*r);
        } else if (const ControlRef* t = any(c.texts)) {
          event = "caret in " + t->Name;
          // Positions 0 to 39 are chosen without looking at the text, so the caret may be reported
          // past its end.
          window->CaretMoved(*t, static_cast<int>(rng_() % 40));
        }
        break;
      case 11:
        // Together with the twelve cases, about one random event in 96 closes a window, which
        // leaves sessions long enough to get somewhere.
        if (rng_() % 8 == 0) {
          event = "close";
          app_->CloseRequested(id);
        }
        break;
    }
  } catch (const std::exception& e) {
    ++stats_.Crashes;
    RecordViolation(stats_, std::string("escaped: ") + e.what(), event);
  } catch (...) {
    ++stats_.Crashes;
    RecordViolation(stats_, "escaped an unknown error", event);
  }
  // Also reached after an escaped error, so the state a failed handler left behind is checked as
  // well.
  trap_.Book(event);
  checker_.Check(*app_, event, stats_);
}

void TrapWatch::Book(const std::string& event) {
  if (caught_.Count() == booked_) return;
  // The trap's count only has to be compared with what was booked before. With 3 booked and 5
  // caught, 2 are fresh and first[3] is quoted, in a single violation.
  const long fresh = caught_.Count() - booked_;
  stats_.Caught += fresh;
  const auto& first = caught_.First();
  // The list of texts may be shorter than the count: with 12 booked and 10 texts, at becomes 10
  // and the message goes without a text.
  const std::size_t at =
      static_cast<std::size_t>(std::min<long>(booked_, static_cast<long>(first.size())));
  RecordViolation(stats_,
                  "the error trap caught " + std::to_string(fresh) +
                      (at < first.size() ? ": " + first[at] : std::string()),
                  event);
  booked_ = caught_.Count();
}

void RecordViolation(DriverStats& stats, const std::string& what, const std::string& event) {
  ++stats.Violations;
  // The total keeps counting, but only ten texts are stored, so a long failing run does not fill
  // the memory. The event number is stats.Events at the time of the call: the core driver raises
  // it after Step, the GUI driver before its step.
  if (stats.FirstViolations.size() < 10)
    stats.FirstViolations.push_back("event " + std::to_string(stats.Events) + " (" + event +
                                    "): " + what);
}

void InvariantChecker::Reset() {
  // Tasks of the previous session must not count as repeats in the new one.
  basicRun_.clear();
  lastTaskCount_ = 0;
}

void InvariantChecker::Check(App& app, const std::string& event, DriverStats& stats) {
  auto Violation = [&](const std::string& what, const std::string& e) {
    RecordViolation(stats, what, e);
  };
  const auto windows = app.LoadedWindows();
  if (std::count_if(windows.begin(), windows.end(), IsExerciseOrMenu) > 1)
    Violation("more than one exercise or menu window", event);

  if (auto* d = app.Find<DrillWindow>(WindowId::Zelmo08d1)) {
    const DrillForm& f = d->Form();
    const DrillState& s = d->State();
    const int mode = app.Shared().ExerciseMode;
    const bool plus = d->CurrentRun() == DrillRun::Plus;
    if (f.Command2.Enabled && (f.Label3.Caption.empty() || !f.Image7.Visible))
      Violation("Next enabled without a task on screen", event);
    if (f.Command2.Enabled && mode == 1 && plus) {
      const std::string& hint = f.Label3.Caption;
      // Cuts three bytes from both ends of the caption: of 10 bytes, bytes 3 to 6 remain. A
      // caption of six bytes or fewer gives an empty verb.
      const std::string verb = hint.size() > 6 ? hint.substr(3, hint.size() - 6) : "";
      const auto forms = kForms.find(verb);
      // The order of the tests matters: the forms are read only once the verb is found and Person
      // is within 1 to 6, which maps to index 0 to 5.
      if (forms == kForms.end() || s.Person < 1 || s.Person > 6 ||
          s.ExpectedAnswer != std::string(PrefixForTask(test::Lesson8Plus(), s.TaskIndex)) +
                                  forms->second[static_cast<std::size_t>(s.Person - 1)])
        Violation("Plus answer " + s.ExpectedAnswer + " is no form of " + verb, event);
    }
    if (f.Command2.Enabled && mode == 1 && !plus) {
      // A basic run never repeats a task.
      if (s.TaskCount == 1 && lastTaskCount_ != 1) basicRun_.clear();
      // Many events pass on one task, so a task is noted only when the count changes. Counts 1, 1,
      // 2 with tasks 4, 4, 7 note 4 and 7; task 4 at count 3 is then a repeat.
      if (s.TaskCount != lastTaskCount_) {
        if (std::find(basicRun_.begin(), basicRun_.end(), s.TaskIndex) != basicRun_.end())
          Violation("basic task " + std::to_string(s.TaskIndex) + " shown twice in a run", event);
        basicRun_.push_back(s.TaskIndex);
      }
      lastTaskCount_ = s.TaskCount;
    } else if (!f.Command2.Enabled || mode != 1 || plus) {
      // Zero makes the next task with count 1 look like the start of a run, which empties the
      // list.
      lastTaskCount_ = 0;
    }
  } else {
    lastTaskCount_ = 0;
  }

  for (WindowId id : {WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    auto* story = app.Find<StoryWindow>(id);
    if (!story) continue;
    // A locked gap is an answered one. Counting them anew checks the story's own AnsweredCount
    // against what the form shows.
    const auto& gaps = story->Form().Text1;
    const long answered =
        std::count_if(gaps.begin(), gaps.end(), [](const TextBox& g) { return g.Locked; });
    if (answered != story->State().AnsweredCount)
      Violation("AnsweredCount " + std::to_string(story->State().AnsweredCount) + " but " +
                    std::to_string(answered) + " gaps answered",
                event);
    if (story->Form().Command2.Enabled && answered == static_cast<long>(gaps.size()))
      Violation("Next enabled with no open gap", event);
  }
}

}  // namespace zelmo::stress
