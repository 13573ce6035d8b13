#pragma once

#include <string>

#include "shared/Window.hpp"

namespace zelmo::web {

// The loaded window with this id, nullptr if there is none.
Window* Find(int id);

}  // namespace zelmo::web
