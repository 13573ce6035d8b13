#pragma once

#include <memory>

#include "StoryMaterial.hpp"
#include "shared/Program.hpp"
#include "shared/Window.hpp"

namespace zelmo {

// A story window of the lesson (exercise 3 or 4) on its material.
std::unique_ptr<Window> MakeStoryWindow(Program& program, const StoryMaterial& material);

}  // namespace zelmo
