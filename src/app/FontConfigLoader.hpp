#pragma once

#include <thread>

namespace zelmo {

// Loads the system's font configuration on a thread of its own while the
// toolkit connects to the display, so that the first text drawn finds it
// loaded. Wait() before anything lays out text.
class FontConfigLoader {
 public:
  FontConfigLoader();
  ~FontConfigLoader() { Wait(); }
  FontConfigLoader(const FontConfigLoader&) = delete;
  FontConfigLoader& operator=(const FontConfigLoader&) = delete;

  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace zelmo
