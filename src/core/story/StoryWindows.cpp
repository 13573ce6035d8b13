/*
 * Hands out a StoryWindow as a Window, hiding the concrete class.
 */
#include "StoryWindows.hpp"

#include "StoryWindow.hpp"

namespace zelmo {

std::unique_ptr<Window> MakeStoryWindow(Program& program, const StoryMaterial& material) {
  return std::make_unique<StoryWindow>(program, material);
}

}  // namespace zelmo
