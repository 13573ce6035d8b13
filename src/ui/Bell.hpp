#pragma once

#include <functional>
#include <memory>

namespace zelmo::ui {

// Where the program's beep is heard.
class Bell {
 public:
  virtual ~Bell() = default;
  virtual void Ring() = 0;
};

// The desktop sound theme's "bell" event through the sound server; where no
// sound theme or sound server plays it, `fallback` (the X bell).
std::unique_ptr<Bell> MakeDesktopBell(std::function<void()> fallback = {});

}  // namespace zelmo::ui
