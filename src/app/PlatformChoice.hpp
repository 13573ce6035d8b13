#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zelmo {

// What the environment says about displays.
struct DisplayEnvironment {
  std::string QtPlatform;      // QT_QPA_PLATFORM
  std::string Display;         // DISPLAY
  std::string WaylandDisplay;  // WAYLAND_DISPLAY
  std::string RuntimeDir;      // XDG_RUNTIME_DIR
};

// The questions the choice asks of the machine.
struct DisplayProbe {
  std::function<bool(const std::string& display)> XAnswers;
  std::function<bool(const std::string& socketPath)> WaylandAnswers;
  std::function<bool(const std::string& plugin)> PluginInstalled;
};

struct PlatformChoice {
  std::string Platform;  // for QT_QPA_PLATFORM; empty: no display can be used
  std::string Notice;    // one line for stderr, or empty
};

// The platform plugin Qt is to load, chosen before Qt would abort on one that
// cannot work: a usable QT_QPA_PLATFORM entry as asked; else X11 where its
// display answers (also through XWayland), since placing windows and keeping
// them on top need it; else Wayland, with a notice of what it cannot do.
PlatformChoice ChoosePlatform(const DisplayEnvironment& environment, const DisplayProbe& probe);

// Where an X display is reached: a local socket or a TCP address.
struct XDisplayAddress {
  bool Local = true;
  std::string Host;  // TCP only
  int Port = 0;      // TCP only
  int Number = 0;
};
std::optional<XDisplayAddress> ParseXDisplay(const std::string& display);

// The socket WAYLAND_DISPLAY names: a path, or a name in the runtime folder.
std::string WaylandSocketPath(const std::string& display, const std::string& runtimeDir);

// The file a platform plugin name loads.
std::string PluginFile(const std::string& name);

}  // namespace zelmo
