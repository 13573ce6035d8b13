#pragma once

#include <memory>
#include <vector>

#include "shared/Module1.hpp"
#include "shared/Random.hpp"
#include "shared/UiPort.hpp"
#include "shared/Window.hpp"

namespace zelmo {

class DrillWindow;

// The program: its shared values and the windows that are loaded. A window is
// loaded by Show (its load handler runs, then the view shows it) and given up
// by Unload; a window unloaded from its own handler stays alive until the
// view calls ReleaseUnloaded after that event.
class App {
 public:
  App(UiPort& ui, UniformSource& random);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Module1& Shared() { return shared_; }
  UiPort& Ui() { return ui_; }
  UniformSource& Random() { return random_; }

  // The program's first window.
  void Start();

  // Loads the window if it is not loaded, and shows it.
  Window& Show(WindowId id);
  // Sets ExerciseMode, then shows the drill window.
  DrillWindow& ShowDrill(int exerciseMode);
  // Shows sobre in its About look.
  void OpenAbout();
  void Unload(WindowId id);
  // The title bar's close button.
  void CloseRequested(WindowId id);
  // Ends the program at once: every window unloads.
  void End();

  Window* Find(WindowId id);
  std::vector<WindowId> LoadedWindows() const;
  bool Running() const { return running_; }

  void ReleaseUnloaded();

 private:
  std::unique_ptr<Window> Create(WindowId id);

  UiPort& ui_;
  UniformSource& random_;
  Module1 shared_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<Window>> unloaded_;
  bool running_ = true;
};

}  // namespace zelmo
