#pragma once

#include <string>

#include "DrillWindow.hpp"

namespace zelmo {

// One of the drill's three runs: how it starts, what the current task
// expects, what goes into the record, how it moves on and how it ends. The
// window's routines call these; everything the three runs share stays in
// the window.
class DrillWindow::Run {
 public:
  explicit Run(DrillWindow& window) : w_(window) {}
  virtual ~Run() = default;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Start, NextTask and Finish may show a message box; what follows them in
  // the window is their `then`, run once the box is closed.
  virtual int Length() const = 0;  // tasks in one run
  // Restart, before the first task.
  virtual void Restart() {}
  // The first task of a run, with the controls this run shows.
  virtual void Start(Continuation then) = 0;
  virtual std::string Expected() = 0;
  // The solved task into the record; marks it used where the run does.
  virtual void Record() = 0;
  virtual void NextTask(Continuation then) = 0;
  // The end of the run.
  virtual void Finish(Continuation then) = 0;
  // After every move on, whether to a task or to the end.
  virtual void Moved() {}

 protected:
  DrillWindow& w_;
  DrillForm& f() { return w_.form_; }
  DrillState& s() { return w_.state_; }
  const lesson::Lesson& L() { return w_.program_.Material(); }
};

// Exercise 1, basic: the lesson's fixed tasks, each once.
class DrillWindow::BasicRun final : public Run {
 public:
  using Run::Run;
  int Length() const override {
    return static_cast<int>(w_.program_.Material().Basic.Tasks.size());
  }
  void Restart() override;
  void Start(Continuation then) override;
  std::string Expected() override;
  void Record() override;
  void NextTask(Continuation then) override;
  void Finish(Continuation then) override;

 private:
  void ShowTask();
  void oszt();
};

// Exercise 1, Plus: tasks from the sentence generator, as many as the lesson says.
class DrillWindow::PlusRun final : public Run {
 public:
  using Run::Run;
  int Length() const override { return w_.program_.Material().Plus.Length; }
  void Start(Continuation then) override;
  std::string Expected() override;
  void Record() override;
  void NextTask(Continuation then) override;
  void Finish(Continuation then) override;

 private:
  void DrawFrame();
  void feladat(Continuation then);
  void szemely();
};

// Exercise 2a: the lesson's questions, answered by the sign.
class DrillWindow::QuestionRun final : public Run {
 public:
  using Run::Run;
  int Length() const override {
    return static_cast<int>(w_.program_.Material().Questions.Items.size());
  }
  void Restart() override;
  void Start(Continuation then) override;
  std::string Expected() override;
  void Record() override;
  void NextTask(Continuation then) override;
  void Finish(Continuation then) override;
  void Moved() override { SetExpectedFromSign(); }

 private:
  void ShowQuestion(bool leadingSpace);
  void ShowSign();
  void SetExpectedFromSign();
};

}  // namespace zelmo
