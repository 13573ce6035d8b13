// Start-up of programs on an X display, timed by the X server's own events:
// fork and exec to the first top-level window mapped, to its first pixel
// other than black (read back after each Damage event) and, for a program
// given a menu title, to the map of the window with that title. Peak RSS is
// read from /proc just before the program is ended. The programs take turns
// over the rounds; medians, ranges and the ratios of the first program to
// each of the others, round by round, are printed with inter-quartile ranges.
// Usage: zelmo_startup_bench [-n rounds] NAME=PATH[@MENU TITLE] ...
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Stats.hpp"
#include "XWatch.hpp"

namespace {

namespace bench = zelmo::bench;
using zelmo::bench::NowMs;
using zelmo::bench::Stat;
using zelmo::bench::Summary;
using zelmo::bench::XEventSeen;
using zelmo::bench::XWatch;

constexpr double kTimeoutMs = 10000;
// Quiet time after the last awaited event before the peak RSS is read.
constexpr double kSettleMs = 400;

struct Program {
  std::string name, path, menuTitle;
};

struct Run {
  double mapped = 0, pixel = 0, menu = -1, rssMiB = 0, cpuMs = 0;
};

double PeakRssMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

std::optional<Run> RunOnce(XWatch& x, const Program& p) {
  Run run;
  std::set<::Window> created;
  ::Window first = None;
  bool menuSeen = p.menuTitle.empty(), pixelSeen = false;

  const double t0 = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    // Where /dev/null cannot be opened, the output stays where it was.
    const bool quiet =
        std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr);
    static_cast<void>(quiet);
    execl(p.path.c_str(), p.path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  double lastAwaited = t0;
  bool failed = false;
  auto onEvent = [&](const XEventSeen& e) {
    if (e.kind == XEventSeen::Created) created.insert(e.window);
    if (!created.count(e.window)) return;  // left over from an earlier program
    if (e.kind == XEventSeen::Mapped) {
      if (first == None) {
        first = e.window;
        run.mapped = e.ms - t0;
        lastAwaited = e.ms;
      }
      if (!menuSeen && x.Title(e.window).rfind(p.menuTitle, 0) == 0) {
        menuSeen = true;
        run.menu = e.ms - t0;
        lastAwaited = e.ms;
      }
    }
    if (!pixelSeen && first != None && (e.window == first) &&
        (e.kind == XEventSeen::Mapped || e.kind == XEventSeen::Damaged) && x.NonBlack(first)) {
      pixelSeen = true;
      run.pixel = e.ms - t0;
      lastAwaited = e.ms;
    }
  };
  for (;;) {
    const double now = NowMs();
    const bool done = first != None && pixelSeen && menuSeen;
    if (done && now - lastAwaited >= kSettleMs) break;
    if (now - t0 > kTimeoutMs) {
      failed = true;
      break;
    }
    x.Wait(done ? lastAwaited + kSettleMs - now : 50, onEvent);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "%s: ended before it had shown its windows\n", p.name.c_str());
      return std::nullopt;
    }
  }
  run.rssMiB = PeakRssMiB(pid);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  for (int i = 0; i < 200 && wait4(pid, &status, WNOHANG, &usage) != pid; ++i) usleep(10000);
  if (kill(pid, 0) == 0) {
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
  }
  run.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  // Let its windows go before the next program starts.
  while (x.Wait(100, [](const XEventSeen&) {})) {
  }
  if (failed) {
    std::fprintf(stderr, "%s: no %s within %.0f s\n", p.name.c_str(),
                 first == None ? "window"
                 : !pixelSeen  ? "painted pixel"
                               : "menu window",
                 kTimeoutMs / 1e3);
    return std::nullopt;
  }
  return run;
}

}  // namespace

int main(int argc, char* argv[]) {
  int rounds = 15;
  std::vector<Program> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-n" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "usage: %s [-n rounds] NAME=PATH[@MENU TITLE] ...\n", argv[0]);
      return 2;
    }
    Program p{arg.substr(0, eq), arg.substr(eq + 1), ""};
    if (const size_t at = p.path.find('@'); at != std::string::npos) {
      p.menuTitle = p.path.substr(at + 1);
      p.path.resize(at);
    }
    programs.push_back(p);
  }
  if (programs.empty()) {
    std::fprintf(stderr, "usage: %s [-n rounds] NAME=PATH[@MENU TITLE] ...\n", argv[0]);
    return 2;
  }

  XWatch x;
  std::vector<std::vector<Run>> runs(programs.size());
  // One warm-up run each (disk and font caches), then the rounds; the order
  // turns each round so that no program always follows the same one.
  for (int round = -1; round < rounds; ++round) {
    for (size_t k = 0; k < programs.size(); ++k) {
      const size_t i = (k + static_cast<size_t>(std::max(round, 0))) % programs.size();
      const auto run = RunOnce(x, programs[i]);
      if (!run) return 1;
      if (round >= 0) runs[i].push_back(*run);
    }
    std::fprintf(stderr, ".");
  }
  std::fprintf(stderr, "\n");

  using Field = double Run::*;
  const struct {
    const char* label;
    Field field;
    const char* unit;
  } columns[] = {{"window mapped", &Run::mapped, "ms"},
                 {"first pixels", &Run::pixel, "ms"},
                 {"menu mapped", &Run::menu, "ms"},
                 {"peak RSS", &Run::rssMiB, "MiB"},
                 {"CPU", &Run::cpuMs, "ms"}};
  std::printf("Start-up, exec to each event, %d rounds: median (inter-quartile range)\n", rounds);
  std::printf("%-10s", "");
  for (const auto& c : columns)
    std::printf(" %22s", (std::string(c.label) + " (" + c.unit + ")").c_str());
  std::printf("\n");
  std::vector<std::vector<Stat>> stats(programs.size());
  for (size_t i = 0; i < programs.size(); ++i) {
    std::printf("%-10s", programs[i].name.c_str());
    for (const auto& c : columns) {
      std::vector<double> v;
      for (const Run& r : runs[i]) v.push_back(r.*c.field);
      const Stat s = Summary(v);
      stats[i].push_back(s);
      char cell[64];
      if (s.median < 0)
        std::snprintf(cell, sizeof cell, "-");
      else
        std::snprintf(cell, sizeof cell, "%.1f (%.1f-%.1f)", s.median, s.lo, s.hi);
      std::printf(" %22s", cell);
    }
    std::printf("\n");
  }
  // The ratios round by round (each round runs every program once, so the
  // pairs share the machine's state), then their median and quartiles.
  std::printf("\nRatios, round by round: median (inter-quartile range)\n");
  for (size_t i = 1; i < programs.size(); ++i) {
    std::printf("%s / %s:", programs[0].name.c_str(), programs[i].name.c_str());
    for (const auto& c : columns) {
      std::vector<double> a, b;
      for (size_t r = 0; r < runs[0].size(); ++r) {
        a.push_back(runs[0][r].*c.field);
        b.push_back(runs[i][r].*c.field);
      }
      const std::vector<double> ratios = bench::Ratios(a, b);
      if (ratios.empty()) continue;
      const Stat st = Summary(ratios);
      std::printf("  %s %.2fx (%.2f-%.2f)", c.label, st.median, st.lo, st.hi);
    }
    std::printf("\n");
  }
  return 0;
}
