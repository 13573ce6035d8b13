/*
 * Keeps the loaded windows in windows_ and carries control between them. Show finds a window or
 * creates, loads and shows it; Unload takes it out, runs its unload handler and parks it in
 * unloaded_ until ReleaseUnloaded. When the last window goes, the program ends. OpenExercise and
 * ShowDrill build on these two, and the story windows get material that is built once from the
 * lesson.
 */
#include "App.hpp"

#include <algorithm>
#include <stdexcept>

#include "drill/DrillWindow.hpp"
#include "shared/ErrorTrap.hpp"
#include "shell/ShellWindows.hpp"
#include "story/StoryWindows.hpp"

namespace zelmo {

App::App(UiPort& ui, UniformSource& random, const lesson::Lesson& taught)
    : ui_(ui), random_(random), lesson_(taught) {}

App::~App() = default;

void App::Start() { Show(WindowId::Sobre); }

DrillWindow& App::ShowDrill(int exerciseMode) {
  // Set before Show, which may run the window's load handler before it returns.
  shared_.ExerciseMode = exerciseMode;
  return dynamic_cast<DrillWindow&>(Show(WindowId::Zelmo08d1));
}

void App::OpenExercise(Exercise exercise, WindowId from) {
  switch (exercise) {
    case Exercise::One: ShowDrill(1).Opened(exercise, from); break;
    case Exercise::TwoA: ShowDrill(2).Opened(exercise, from); break;
    case Exercise::Three: Show(WindowId::Zelmo08d3); break;
    case Exercise::Four: Show(WindowId::Zelmo08d4); break;
  }
  // Unloaded last: if `from` were the only window and went first, windows_ would be empty and
  // Unload would end the program.
  Unload(from);
}

bool App::Offers(Exercise exercise) const {
  switch (exercise) {
    case Exercise::One: return !lesson_.Basic.Tasks.empty();
    case Exercise::TwoA: return !lesson_.Questions.Items.empty();
    case Exercise::Three: return HasStory(3);
    case Exercise::Four: return HasStory(4);
  }
  return false;
}

bool App::HasStory(int number) const {
  return std::any_of(lesson_.Stories.begin(), lesson_.Stories.end(),
                     [number](const lesson::Story& s) { return s.Number == number; });
}

const StoryMaterial& App::Story(std::optional<StoryMaterial>& built, int number) {
  if (!built) built = MakeStoryMaterial(lesson_, number);
  if (!built) throw std::invalid_argument("window not available");
  return *built;
}

void App::OpenAbout() { dynamic_cast<SobreWindow&>(Show(WindowId::Sobre)).ShowAboutLook(); }

std::unique_ptr<Window> App::Create(WindowId id) {
  switch (id) {
    case WindowId::Sobre: return std::make_unique<SobreWindow>(*this);
    case WindowId::Alap: return std::make_unique<AlapWindow>(*this);
    case WindowId::Hatter: return std::make_unique<HatterWindow>(*this);
    case WindowId::Zelmo08d1: return std::make_unique<DrillWindow>(*this);
    case WindowId::Zelmo08d3: return MakeStoryWindow(*this, Story(story3_, 3));
    case WindowId::Zelmo08d4: return MakeStoryWindow(*this, Story(story4_, 4));
    default: break;
  }
  throw std::invalid_argument("window not available");
}

Window& App::Show(WindowId id) {
  if (Window* open = Find(id)) {
    ui_.ShowWindow(id);
    return *open;
  }
  // Added before Load runs, so that Find sees the window from within its own load handler. If
  // Create throws, windows_ is unchanged.
  windows_.push_back(Create(id));
  // Refers to the window itself, not to its slot in windows_, so it stays valid when the load
  // handler opens further windows and the vector grows.
  Window& window = *windows_.back();
  EndsQuietly([&] { window.Load(); });
  ui_.ShowWindow(id);
  return window;
}

void App::Unload(WindowId id) {
  auto it =
      std::find_if(windows_.begin(), windows_.end(), [id](const auto& w) { return w->Id() == id; });
  if (it == windows_.end()) return;
  std::unique_ptr<Window> window = std::move(*it);
  // Erased before the unload handler runs, so a second Unload of the same id from that handler
  // finds nothing and returns.
  windows_.erase(it);
  EndsQuietly([&] { window->Unload(); });
  ui_.UnloadWindow(id);
  unloaded_.push_back(std::move(window));
  // Tested after the handler, which may have opened another window. The running_ flag lets
  // EndProgram be called only once.
  if (windows_.empty() && running_) {
    running_ = false;
    ui_.EndProgram();
  }
}

void App::CloseRequested(WindowId id) {
  Window* window = Find(id);
  if (window && window->MayClose()) Unload(id);
}

// Looks up the last window afresh each round, because unload handlers may change windows_. Unlike
// CloseRequested, it does not ask MayClose.
void App::End() {
  while (!windows_.empty()) Unload(windows_.back()->Id());
}

Window* App::Find(WindowId id) {
  for (auto& w : windows_)
    if (w->Id() == id) return w.get();
  return nullptr;
}

std::vector<WindowId> App::LoadedWindows() const {
  std::vector<WindowId> ids;
  for (const auto& w : windows_) ids.push_back(w->Id());
  return ids;
}

bool App::HoldsWork() const {
  for (const auto& w : windows_)
    if (w->HoldsWork()) return true;
  return false;
}

void App::ReleaseUnloaded() { unloaded_.clear(); }

}  // namespace zelmo
