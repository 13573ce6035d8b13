#pragma once

#include <memory>

#include "shared/Window.hpp"

namespace zelmo {

class App;

// Exercise 3 (Kati és Péter, with pictures) and exercise 4 (Nagy János).
std::unique_ptr<Window> MakeStory3Window(App& app);
std::unique_ptr<Window> MakeStory4Window(App& app);

}  // namespace zelmo
