/*
 * Decides which Qt platform plugin can work here, from the environment strings and a set of probe
 * callbacks, so the decision itself touches no display or file. ChoosePlatform first asks whether
 * X and Wayland answer, then tries the requested entries in order, and then falls back to xcb and
 * wayland. The smaller functions turn display strings into addresses, socket paths and plugin file
 * names.
 */
#include "PlatformChoice.hpp"

#include <charconv>
#include <string_view>
#include <vector>

namespace zelmo {
namespace {

std::vector<std::string> Entries(const std::string& list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    // The end of the list closes the last entry: "wayland;;xcb" gives "wayland" and "xcb", the
    // empty one dropped.
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

bool Starts(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<XDisplayAddress> ParseXDisplay(const std::string& display) {
  // The last colon, since an IPv6 host has its own: "[::1]:0" splits into "[::1]" and "0".
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string host = display.substr(0, colon);
  const std::string_view rest = std::string_view(display).substr(colon + 1);
  int number = -1;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // TCP displays listen on 6000 plus the number, so 59535 is the highest that still gives a valid
  // port.
  if (error != std::errc() || number < 0 || number > 65535 - 6000) return std::nullopt;
  // Only a screen suffix may follow: "localhost:10.0" gives number 10 and port 6010, while ":1x"
  // is refused.
  if (end != rest.data() + rest.size() && *end != '.') return std::nullopt;
  XDisplayAddress address;
  address.Number = number;
  if (Starts(host, "tcp/")) host = host.substr(4);
  if (host.empty() || host == "unix" || Starts(host, "unix/")) return address;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  address.Local = false;
  address.Host = host;
  address.Port = 6000 + number;
  return address;
}

std::string WaylandSocketPath(const std::string& display, const std::string& runtimeDir) {
  if (display.empty()) return {};
  if (display.front() == '/') return display;
  if (runtimeDir.empty()) return {};
  return runtimeDir + "/" + display;
}

std::string PluginFile(const std::string& name) {
  if (name == "wayland") return "libqwayland-generic.so";
  return "libq" + name + ".so";
}

PlatformChoice ChoosePlatform(const DisplayEnvironment& env, const DisplayProbe& probe) {
  const bool xAnswers = !env.Display.empty() && probe.XAnswers(env.Display);
  const std::string waylandSocket = WaylandSocketPath(env.WaylandDisplay, env.RuntimeDir);
  const bool waylandAnswers = !waylandSocket.empty() && probe.WaylandAnswers(waylandSocket);
  // Only the desktop platforms and offscreen: the others (eglfs, linuxfb,
  // vkkhrdisplay, ...) take the whole screen or abort on a desktop.
  auto usable = [&](const std::string& name) {
    // A prefix test for wayland, so variants such as "wayland-egl" pass too.
    if (name != "xcb" && name != "offscreen" && !Starts(name, "wayland")) return false;
    if (name.find('/') != std::string::npos || !probe.PluginInstalled(name)) return false;
    if (name == "xcb") return xAnswers;
    if (Starts(name, "wayland")) return waylandAnswers;
    return true;  // offscreen, as asked
  };
  const char* kWayland =
      "zelmo: on Wayland the windows cannot be placed in the middle of the screen or kept on top";

  PlatformChoice choice;
  for (const std::string& entry : Entries(env.QtPlatform)) {
    // Options after the colon are cut off for the checks only; the chosen platform keeps the whole
    // entry.
    const std::string name = entry.substr(0, entry.find(':'));
    if (!usable(name)) continue;
    choice.Platform = entry;
    if (Starts(name, "wayland")) choice.Notice = kWayland;
    return choice;
  }
  // Stays only if xcb is picked below; the other two branches replace it with their own notice.
  if (!env.QtPlatform.empty())
    choice.Notice =
        "zelmo: QT_QPA_PLATFORM=" + env.QtPlatform + " cannot be used here; ignoring it";
  if (xAnswers && probe.PluginInstalled("xcb")) {
    choice.Platform = "xcb";
  } else if (waylandAnswers && probe.PluginInstalled("wayland")) {
    choice.Platform = "wayland";
    choice.Notice = kWayland;
  } else {
    choice.Notice = "zelmo: no display to open a window on (is DISPLAY set?)";
  }
  return choice;
}

}  // namespace zelmo
