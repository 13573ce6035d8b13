// libFuzzer target for the text path: key mapping, space tidying, trimming,
// and judging an arbitrary answer in the drill and story windows, after any
// number of right answers (through the ends of runs and restarts), with an
// oracle: a right answer is accepted, a changed one is not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "UiRecorder.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/ErrorTrap.hpp"
#include "shared/Input.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"
#include "story/StoryMaterial.hpp"
#include "story/StoryWindow.hpp"
#include "Lesson8Material.hpp"

namespace {

using namespace zelmo;

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckTextServices(std::string_view text) {
  const std::string collapsed = CollapsedSpaces(text);
  Require(collapsed.find("  ") == std::string::npos);
  Require(collapsed.size() <= text.size());
  std::string a(text), b(collapsed);
  std::erase(a, ' ');
  std::erase(b, ' ');
  Require(a == b);

  const std::string_view trimmed = TrimSpaces(text);
  Require(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
  Require(text.find(trimmed) != std::string_view::npos);

  Require(FoldTypedText(text).size() <= text.size());
  const std::string program = ProgramText(text);
  Require(ProgramText(program) == program);
  Require(Nfc(program) == program);
  Require(ShownOffset(program, ShownLength(program)) == program.size());
  Require(Utf8Offset(text, Utf8Length(text)) == text.size());

  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    char16_t code = static_cast<char16_t>(static_cast<unsigned char>(text[i]) |
                                          static_cast<unsigned char>(text[i + 1]) << 8);
    const char16_t typed = code;
    MapHungarianKey(code);
    Require(code == typed || code >= 0xC1);
  }
}

// How far the runs went, printed when the fuzzer ends.
struct Reached {
  long DrillEnds = 0, PlusEnds = 0, StoryEnds = 0, Restarts = 0, Solutions = 0;
  long RightAccepted = 0, ChangedRejected = 0, SpecialAccepted = 0, Hints = 0;
  ~Reached() {
    std::fprintf(stderr,
                 "reached: drill runs ended %ld (Plus %ld), stories ended %ld, restarts %ld, "
                 "solutions %ld, right answers accepted %ld, changed answers rejected %ld, "
                 "story 3's special form accepted %ld, hints %ld\n",
                 DrillEnds, PlusEnds, StoryEnds, Restarts, Solutions, RightAccepted,
                 ChangedRejected, SpecialAccepted, Hints);
  }
};
Reached reached;

// What the fuzzer answers after the progress: its text, the right answer,
// the right answer changed by its text, or story 3's special accepted form.
enum class Answer { Text, Right, Changed, Special };

class Run {
 public:
  Run(int kind, int person, std::uint8_t seed)
      : random_(seed * 131u + 7u), kind_(kind), person_(person) {
    if (kind < 3) {
      DrillWindow& drill = app_.ShowDrill(kind == 2 ? 2 : 1);
      if (kind == 1) drill.Click({"Plus"});
      window_ = &drill;
    } else {
      window_ = &app_.Show(kind == 3 ? WindowId::Zelmo08d3 : WindowId::Zelmo08d4);
      window_->Chose({"Combo1"}, person);
    }
    window_->Click({"Command1"});
  }

  bool Drill() const { return kind_ < 3; }
  DrillWindow& DrillW() { return dynamic_cast<DrillWindow&>(*window_); }
  StoryWindow& Story() { return dynamic_cast<StoryWindow&>(*window_); }
  bool Running() {
    return Drill() ? DrillW().Form().Command2.Enabled : Story().Form().Command2.Enabled;
  }

  // The box being answered and the form it expects.
  std::string Expected(ControlRef& box) {
    if (Drill()) {
      box = {"Text1"};
      return DrillW().ExpectedText();
    }
    const auto& s = Story().State();
    box = {"Text1", s.CurrentGap};
    return s.ExpectedForms.at(static_cast<std::size_t>(s.PersonIndex))
        .at(static_cast<std::size_t>(s.CurrentGap));
  }

  // Answers right `steps` times; a finished run is started again.
  void Progress(int steps) {
    for (int k = 0; k < steps; ++k) {
      if (!Running()) {
        window_->Click({"Command1"});  // Restart
        Require(Running());
        ++reached.Restarts;
        continue;
      }
      ControlRef box;
      const std::string right = Expected(box);
      const bool plusBefore = Drill() && DrillW().CurrentRun() == DrillRun::Plus;
      window_->TextEdited(box, right);
      window_->EnterPressed();
      if (!Running()) {
        if (!Drill())
          ++reached.StoryEnds;
        else if (plusBefore)
          ++reached.PlusEnds;
        else
          ++reached.DrillEnds;
      }
    }
  }

  void Solution() {
    if (!Running()) return;
    ControlRef box;
    const std::string want = Expected(box);
    const std::string before = window_->FindTextBox(box)->Text;
    const std::size_t messages = ui_.messageCount;
    window_->Click({Drill() ? "Command8" : "Command4"});
    Require(ui_.messageCount == messages + 1);
    Require(ui_.lastMessage.Text == "The correct solution is: " + want);
    Require(window_->FindTextBox(box)->Text == before);
    ++reached.Solutions;
  }

  void Judge(Answer kind, const std::string& text) {
    if (!Running()) return;
    ControlRef box;
    const std::string want = Expected(box);
    const bool special = kind_ == 3 && person_ == 0 && box.Index == 1;
    // Story 4 meets the "-ok" form of an "-ik" verb for "én" with a hint.
    const bool hinted = kind_ == 4 && person_ == 1 && box.Index >= 2 && box.Index <= 4 &&
                        want.size() > 2 && want.substr(want.size() - 2) == "om";
    std::string answer = text;
    if (kind == Answer::Right) answer = want;
    if (kind == Answer::Changed) answer = Changed(want, text);
    if (kind == Answer::Special) {
      if (special) answer = "kilépnek";
      if (hinted) answer = want.substr(0, want.size() - 2) + "ok";
    }
    // What the box holds: the answer through the one intake of learner text.
    InputReader intake(kTextBoxMaxLength);
    intake.Feed(std::string_view(answer));
    const std::string kept = intake.Finish();
    const std::string tidy(TrimSpaces(CollapsedSpaces(kept)));
    const bool right = tidy == want || (special && CollapsedSpaces(kept) == "kilépnek");
    const int answered = Drill() ? DrillW().State().TaskCount : Story().State().AnsweredCount;
    const std::size_t messages = ui_.messageCount;

    window_->TextEdited(box, answer);
    window_->EnterPressed();

    if (Drill()) {
      const bool moved = DrillW().State().TaskCount != answered || !Running();
      Require(moved == right);
      // A wrong answer stays in the box, tidied.
      if (!right) Require(DrillW().Form().Text1.Text == CollapsedSpaces(kept));
    } else {
      const bool locked = window_->FindTextBox(box)->Locked;
      Require(locked == right);
      Require(Story().State().AnsweredCount == answered + (right ? 1 : 0));
      if (!right) {
        Require(ui_.messageCount == messages + 1);  // the wrong-answer box, or the hint
        const bool hint = ui_.lastMessage.Text == test::Story4HintText();
        if (hinted && kind == Answer::Special) Require(hint);
        if (hint) ++reached.Hints;
      }
    }
    if (right && kind == Answer::Right) ++reached.RightAccepted;
    if (!right && kind == Answer::Changed) ++reached.ChangedRejected;
    if (right && special && kind == Answer::Special) ++reached.SpecialAccepted;
  }

 private:
  // The right answer with the text put in at a place the text chooses; the
  // result differs from the right answer once tidied, unless the text is
  // only spaces at an end.
  static std::string Changed(const std::string& right, const std::string& text) {
    if (text.empty()) return right + "x";
    const std::size_t at = static_cast<unsigned char>(text[0]) % (right.size() + 1);
    return right.substr(0, at) + text.substr(1) + "x" + right.substr(at);
  }

  // Keeps counts only: a fuzzing run shows millions of boxes.
  struct QuietRecorder : test::UiRecorder {
    QuietRecorder() { keepMessages = false; }
  } ui_;
  ClockSeededSource random_;
  App app_{ui_, random_};
  Window* window_ = nullptr;
  int kind_;
  int person_;
};

// Any error the handlers end on is a finding.
struct AbortOnCaught final : TrapObserver {
  AbortOnCaught() { previous = detail::trapObserver, detail::trapObserver = this; }
  void Caught(const char* what) noexcept override {
    std::fprintf(stderr, "the error trap caught: %s\n", what);
    std::abort();
  }
  TrapObserver* previous;
};

}  // namespace

// Input: a selector (exercise and person), the number of right answers that
// come first, a choice (bit 0: Solution first; bits 1-2: the answer), then
// the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AbortOnCaught watch;
  if (size < 3) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  CheckTextServices(text);
  Run run(data[0] % 5, data[0] / 5 % 3, data[0]);
  run.Progress(data[1]);
  if (data[2] & 1) run.Solution();
  run.Judge(static_cast<Answer>(data[2] >> 1 & 3), text);
  return 0;
}
