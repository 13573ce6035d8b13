/*
 * Checks how a Qt platform is chosen from the environment, without opening a display. Machine
 * answers the probes from sets of strings, so every row of the table describes a complete
 * environment and the machine it meets. ChoosePlatform is compared on both the platform and the
 * notice to the user; the later tests cover the parts that read an X display, build a Wayland
 * socket path and name a plugin file.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PlatformChoice.hpp"

namespace zelmo {
namespace {

// Notices are compared as whole strings, so a change of wording in the program must be made here
// too.
const char kNoDisplay[] = "zelmo: no display to open a window on (is DISPLAY set?)";
const char kWayland[] =
    "zelmo: on Wayland the windows cannot be placed in the middle of the screen or kept on top";

// A machine with these X displays and Wayland sockets answering.
struct Machine {
  // Matched by exact string: a display counts as answering only if the probe is asked for it just
  // as written here.
  std::set<std::string> xDisplays;
  std::set<std::string> waylandSockets;
  // Full-screen and windowless plugins are installed by default, so when the table expects eglfs
  // or vkkhrdisplay to be turned down, a missing plugin cannot be the reason.
  std::set<std::string> plugins{"xcb",   "wayland", "offscreen",  "minimal",
                                "eglfs", "linuxfb", "minimalegl", "vkkhrdisplay"};
  // The three functions hold a pointer to this Machine, which must therefore outlive the probe.
  DisplayProbe Probe() const {
    return {[this](const std::string& d) { return xDisplays.count(d) > 0; },
            [this](const std::string& s) { return waylandSockets.count(s) > 0; },
            [this](const std::string& p) { return plugins.count(p) > 0; }};
  }
};

// The four strings of an environment are the requested platform, the X display, the Wayland
// display and the runtime folder. An empty expected platform means that no window can be opened,
// and it goes with kNoDisplay.
TEST(ChoosePlatform, ATableOfEnvironments) {
  struct Case {
    const char* what;
    DisplayEnvironment env;
    Machine machine;
    std::string platform;
    std::string notice;
  };
  // Only the two sets of displays are given, so these machines keep the default plugins; the copy
  // below loses just one.
  const Machine x{{":0"}, {}};
  const Machine tcpX{{"localhost:0"}, {}};
  const Machine wayland{{}, {"/run/user/1000/wayland-0"}};
  const Machine both{{":0"}, {"/run/user/1000/wayland-0"}};
  const Machine nothing{};
  Machine waylandWithoutPlugin = wayland;
  waylandWithoutPlugin.plugins.erase("wayland");
  // Worked row, "only Wayland": the machine answers only for /run/user/1000/wayland-0, so the name
  // wayland-0 has to be joined to the folder before the probe can say yes. Without the folder the
  // same machine gives no platform. An unusable request such as bogus is named in the notice when
  // X takes over, but when nothing answers the notice is kNoDisplay instead.
  const Case cases[] = {
      {"local X", {"", ":0", "", ""}, x, "xcb", ""},
      {"X over TCP", {"", "localhost:0", "", ""}, tcpX, "xcb", ""},
      {"TCP display that does not answer", {"", "localhost:0", "", ""}, nothing, "", kNoDisplay},
      {"local display that does not answer", {"", ":7", "", ""}, x, "", kNoDisplay},
      {"only Wayland", {"", "", "wayland-0", "/run/user/1000"}, wayland, "wayland", kWayland},
      {"Wayland by path", {"", "", "/run/user/1000/wayland-0", ""}, wayland, "wayland", kWayland},
      {"Wayland without the runtime folder", {"", "", "wayland-0", ""}, wayland, "", kNoDisplay},
      {"XWayland is preferred", {"", ":0", "wayland-0", "/run/user/1000"}, both, "xcb", ""},
      {"Wayland when X is dead",
       {"", ":0", "wayland-0", "/run/user/1000"},
       wayland,
       "wayland",
       kWayland},
      {"Wayland socket not answering",
       {"", "", "wayland-0", "/run/user/1000"},
       nothing,
       "",
       kNoDisplay},
      {"Wayland plugin not installed",
       {"", "", "wayland-0", "/run/user/1000"},
       waylandWithoutPlugin,
       "",
       kNoDisplay},
      {"nothing at all", {"", "", "", ""}, nothing, "", kNoDisplay},
      {"asked for offscreen", {"offscreen", "", "", ""}, nothing, "offscreen", ""},
      {"asked with options",
       {"offscreen:fontengine=freetype", "", "", ""},
       nothing,
       "offscreen:fontengine=freetype",
       ""},
      {"asked for X, which answers", {"xcb", ":0", "", ""}, x, "xcb", ""},
      {"asked for Wayland, which answers",
       {"wayland", ":0", "wayland-0", "/run/user/1000"},
       both,
       "wayland",
       kWayland},
      {"a list: the first usable entry", {"wayland;xcb", ":0", "", ""}, x, "xcb", ""},
      {"bogus, X answers",
       {"bogus", ":0", "", ""},
       x,
       "xcb",
       "zelmo: QT_QPA_PLATFORM=bogus cannot be used here; ignoring it"},
      {"bogus, nothing answers", {"bogus", "", "", ""}, nothing, "", kNoDisplay},
      {"a path is no plugin name",
       {"../../tmp/evil", ":0", "", ""},
       x,
       "xcb",
       "zelmo: QT_QPA_PLATFORM=../../tmp/evil cannot be used here; ignoring it"},
      {"asked for X, which is dead", {"xcb", ":0", "", ""}, nothing, "", kNoDisplay},
      {"a full-screen platform, X answers",
       {"eglfs", ":0", "", ""},
       x,
       "xcb",
       "zelmo: QT_QPA_PLATFORM=eglfs cannot be used here; ignoring it"},
      {"a full-screen platform first in a list", {"eglfs;xcb", ":0", "", ""}, x, "xcb", ""},
      {"a platform without windows, nothing answers",
       {"vkkhrdisplay", "", "", ""},
       nothing,
       "",
       kNoDisplay},
      {"asked for X, only Wayland",
       {"xcb", "", "wayland-0", "/run/user/1000"},
       wayland,
       "wayland",
       kWayland},
  };
  // All rows share the same two checks, so the row's name is printed to tell which one failed;
  // EXPECT lets the remaining rows run.
  for (const Case& c : cases) {
    const PlatformChoice choice = ChoosePlatform(c.env, c.machine.Probe());
    EXPECT_EQ(choice.Platform, c.platform) << c.what;
    EXPECT_EQ(choice.Notice, c.notice) << c.what;
  }
}

// A TCP display listens on port 6000 plus its number: localhost:10.0 gives 6010, and the screen
// after the dot does not count. The tcp/ prefix and the brackets around an IPv6 address are not
// part of the host. Local displays carry no host and port 0.
TEST(ParseXDisplay, LocalAndTcpDisplays) {
  struct Case {
    const char* display;
    bool valid;
    bool local;
    std::string host;
    int port;
  };
  // The refused rows include a number too large for a port: 6000 + 99999 is above 65535.
  const Case cases[] = {
      {":0", true, true, "", 0},
      {":1.0", true, true, "", 0},
      {"unix:2", true, true, "", 0},
      {"localhost:0", true, false, "localhost", 6000},
      {"localhost:10.0", true, false, "localhost", 6010},
      {"tcp/example.org:3", true, false, "example.org", 6003},
      {"[::1]:0", true, false, "::1", 6000},
      {"", false, false, "", 0},
      {"0", false, false, "", 0},
      {":", false, false, "", 0},
      {":x", false, false, "", 0},
      {":-1", false, false, "", 0},
      {":99999", false, false, "", 0},
      {":0x", false, false, "", 0},
  };
  for (const Case& c : cases) {
    const auto address = ParseXDisplay(c.display);
    // Stops the test on a mismatch, before the address is read. The last three columns of an
    // invalid row are not looked at.
    ASSERT_EQ(address.has_value(), c.valid) << c.display;
    if (!address) continue;
    EXPECT_EQ(address->Local, c.local) << c.display;
    EXPECT_EQ(address->Host, c.host) << c.display;
    EXPECT_EQ(address->Port, c.port) << c.display;
  }
}

// An absolute path is taken as it is and the folder ignored; a bare name needs the folder, and an
// empty name or a missing folder gives an empty path.
TEST(WaylandSocketPath, ANameLivesInTheRuntimeFolder) {
  EXPECT_EQ(WaylandSocketPath("wayland-1", "/run/user/5"), "/run/user/5/wayland-1");
  EXPECT_EQ(WaylandSocketPath("/tmp/w", "/run/user/5"), "/tmp/w");
  EXPECT_EQ(WaylandSocketPath("wayland-1", ""), "");
  EXPECT_EQ(WaylandSocketPath("", "/run/user/5"), "");
  // Wayland's file does not follow the plain pattern that turns xcb into libqxcb.so; it carries
  // "-generic" as well.
  EXPECT_EQ(PluginFile("wayland"), "libqwayland-generic.so");
  EXPECT_EQ(PluginFile("xcb"), "libqxcb.so");
}

}  // namespace
}  // namespace zelmo
