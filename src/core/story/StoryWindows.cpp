#include "StoryWindows.hpp"

#include "StoryMaterial.hpp"
#include "StoryWindow.hpp"

namespace zelmo {

std::unique_ptr<Window> MakeStory3Window(App& app) {
  return std::make_unique<StoryWindow>(app, Story3Material());
}

std::unique_ptr<Window> MakeStory4Window(App& app) {
  return std::make_unique<StoryWindow>(app, Story4Material());
}

}  // namespace zelmo
