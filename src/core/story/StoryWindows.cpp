#include "StoryWindows.hpp"

#include "StoryMaterial.hpp"
#include "StoryWindow.hpp"

namespace zelmo {

std::unique_ptr<Window> MakeStory3Window(Program& program) {
  return std::make_unique<StoryWindow>(program, Story3Material());
}

std::unique_ptr<Window> MakeStory4Window(Program& program) {
  return std::make_unique<StoryWindow>(program, Story4Material());
}

}  // namespace zelmo
