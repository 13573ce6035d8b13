#pragma once

#include <memory>

#include "shared/Program.hpp"
#include "shared/Window.hpp"

namespace zelmo {

// Exercise 3 (Kati és Péter, with pictures) and exercise 4 (Nagy János).
std::unique_ptr<Window> MakeStory3Window(Program& program);
std::unique_ptr<Window> MakeStory4Window(Program& program);

}  // namespace zelmo
