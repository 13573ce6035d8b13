#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lesson/DefaultLesson.hpp"
#include "shared/Module1.hpp"
#include "shared/Program.hpp"
#include "shared/Random.hpp"
#include "shared/UiPort.hpp"
#include "shared/Window.hpp"
#include "story/StoryMaterial.hpp"

namespace zelmo {

class DrillWindow;

// The program: its shared values and the windows that are loaded. A window is
// loaded by Show (its load handler runs, then the view shows it) and given up
// by Unload; a window unloaded from its own handler stays alive until the
// view calls ReleaseUnloaded after that event. Windows reach one another only
// through its Program side. It teaches one lesson, lesson 8 unless given
// another (a lesson that loaded: see LoadLesson), which must outlive it.
class App final : public Program {
 public:
  App(UiPort& ui, UniformSource& random, const lesson::Lesson& taught = lesson::DefaultLesson());
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Module1& Shared() override { return shared_; }
  UiPort& Ui() override { return ui_; }
  UniformSource& Random() override { return random_; }
  const lesson::Lesson& Material() const override { return lesson_; }
  bool Offers(Exercise exercise) const override;

  // The program's first window.
  void Start();

  // Loads the window if it is not loaded, and shows it.
  Window& Show(WindowId id);
  // The same for a window of kind T (a DrillWindow, say).
  template <class T>
  T& Show(WindowId id) {
    return dynamic_cast<T&>(Show(id));
  }
  void Open(WindowId id) override { Show(id); }
  // Sets ExerciseMode, then shows the drill window.
  DrillWindow& ShowDrill(int exerciseMode);
  void OpenExercise(Exercise exercise, WindowId from) override;
  void OpenAbout() override;
  void Unload(WindowId id) override;
  // The title bar's close button.
  void CloseRequested(WindowId id);
  void End() override;

  Window* Find(WindowId id);
  // The loaded window of that kind, or nullptr.
  template <class T>
  T* Find(WindowId id) {
    return dynamic_cast<T*>(Find(id));
  }
  template <class T>
  T* Find() {
    return Find<T>(T::kWindow);
  }
  std::vector<WindowId> LoadedWindows() const;
  bool Running() const { return running_; }
  // A loaded window holds work the learner would lose if the program ended now.
  bool HoldsWork() const;

  void ReleaseUnloaded();

 private:
  std::unique_ptr<Window> Create(WindowId id);

  UiPort& ui_;
  UniformSource& random_;
  const lesson::Lesson& lesson_;
  // A story's material, built when its window first opens.
  std::optional<StoryMaterial> story3_;
  std::optional<StoryMaterial> story4_;
  const StoryMaterial& Story(std::optional<StoryMaterial>& built, int number);
  bool HasStory(int number) const;
  Module1 shared_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<Window>> unloaded_;
  bool running_ = true;
};

}  // namespace zelmo
